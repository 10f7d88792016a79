/*
 * Joins the form's controls to the chord board, the chord player and the MIDI port. Mouse, keys,
 * selectors and MIDI input go to the board or the live player; the board's refresh handler and the
 * player's change handler carry the results back to lights, information line, accessible texts and
 * signals. The constructor wires this up, startBoard then sets the initial selections and either
 * opens the devices or holds presses until startMidi. The first show and startBoard may come in
 * either order, and the later one draws the board.
 */
#include "shell/form/kiravo_view.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>

#include "board/chord_board.h"
#include "board/board_midi_file.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "board/heard_function.h"
#include "board/heard_notes.h"
#include "board/live_player.h"
#include "board/play_triggers.h"
#include "board/instrument_follower.h"
#include "board/storage/preferences.h"
#include "harmony/key_estimate.h"
#include "midi/chord_player.h"
#include "midi/midi_device_watch.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"
#include "shell/form/accessible_texts.h"
#include "shell/form/back_arrow.h"
#include "shell/form/chord_drag.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/form_widgets.h"
#include "shell/form/heard_field.h"
#include "shell/form/digit_keys.h"
#include "shell/form/form_canvas.h"
#include "shell/form/form_controls.h"
#include "shell/form/information_line.h"
#include "shell/form/panel_light.h"
#include "shell/start/kiravo_log.h"
#include "shell/app/midi_group_controls.h"
#include "shell/app/preferences_holder.h"
#include "shell/form/qt_text.h"
#include "shell/form/stay_on_top.h"
#include "shell/start/translations.h"
#include "shell/form/voicing_menu.h"

namespace kiravo {

namespace {

// The selectors whose user choices change the board value.
constexpr std::array<int, 13> BoardSelectors = {
    ids::ScaleKind,
    ids::TonicChordType,
    ids::SubdominantLeftChordType,
    ids::DominantLeftChordType,
    ids::ParallelChordType,
    ids::SubdominantRightChordType,
    ids::DominantRightChordType,
    ids::SubdominantLeftVariant,
    ids::DominantLeftVariant,
    ids::SubdominantRightVariant,
    ids::DominantRightVariant,
    ids::MidiChannel,
    ids::MidiOctave,
};

constexpr std::array<int, 5> ModulationButtons = {
    ids::SubdominantLeftButton,  ids::DominantLeftButton,  ids::ParallelButton,
    ids::SubdominantRightButton, ids::DominantRightButton,
};

// Tab goes row by row as the form reads: each group from its selectors to its panels, left before
// right, the "Midi" group after the tonic's.
constexpr std::array<int, 34> TabOrder = {
    ids::KeyList,
    ids::ScaleKind,
    ids::TonicMajorPanel,
    ids::TonicMinorPanel,
    ids::TonicChordType,
    ids::MidiDevice,
    ids::MidiChannel,
    ids::MidiOctave,
    ids::AllOff,
    ids::SubdominantLeftVariant,
    ids::SubdominantLeftButton,
    ids::SubdominantLeftArrow,
    ids::SubdominantLeftPanel,
    ids::SubdominantLeftChordType,
    ids::SubdominantRightVariant,
    ids::SubdominantRightButton,
    ids::SubdominantRightArrow,
    ids::SubdominantRightPanel,
    ids::SubdominantRightChordType,
    ids::DominantLeftVariant,
    ids::DominantLeftButton,
    ids::DominantLeftArrow,
    ids::DominantLeftPanel,
    ids::DominantLeftChordType,
    ids::DominantRightVariant,
    ids::DominantRightButton,
    ids::DominantRightArrow,
    ids::DominantRightPanel,
    ids::DominantRightChordType,
    ids::ParallelButton,
    ids::ParallelArrow,
    ids::ParallelPanel,
    ids::ParallelChordType,
    ids::StayOnTop,
};

}  // namespace

// The members are built in the order they are declared, and that order matters: the controls need
// the canvas, the MIDI group, board and information line need the controls, and the live player
// needs the board. Moving a member above one it takes in the constructor would hand it an object
// not yet built.
struct KiravoView::Parts {
  Parts(QWidget& form, KeyHistory& history, ChordPlayer& player, MidiOutPort& port)
      : canvas(KiravoView::formSize(), form.palette().color(QPalette::Window)),
        controls(form, canvas),
        midi(controls, form),
        board(controls, history),
        info(*controls.InformationLabel()),
        live(board, player, port),
        heard(form) {
    clock.start();
  }

  FormCanvas canvas;
  FormWidgets controls;
  MidiGroupControls midi;
  ChordBoard board;
  InformationLine info;
  LivePlayer live;
  MidiDeviceWatch devices;
  // What the input plays besides the trigger notes, named in the "Gehört:" field.
  HeardField heard;
  std::optional<KeyContext> heardKey;  // the key the playing suggests, while it does
  HeardNotes heardNotes;
  // The notes that sounded after the last input change, compared with the new ones to find what
  // was struck or let go. They must stay sorted, because hearMidiInput searches them by bisection.
  std::vector<int16_t> heardBefore;
  KeyListener keys;
  QElapsedTimer clock;
  // The panel framed for the chord heard at the input; NoId while none is.
  int heardPanel = NoId;
  InstrumentFollower instrument;
};

KiravoView::KiravoView(MidiOutPort& port, ChordPlayer& player, KeyHistory& history,
                       PreferencesHolder& preferences, QWidget* parent)
    : QWidget(parent), port_(port), player_(player), preferences_(preferences) {
  setFixedSize(formSize());
  // Set before the controls are built, because FormWidgets measures the widest chord-type item in
  // the form's font while it is constructed.
  setFont(FormFont());
  parts_ = std::make_unique<Parts>(*this, history, player_, port_);
  parts_->board.SetWords(TranslatedBoardWords());
  parts_->heard.OnTakeKey([this] {
    if (!parts_->heardKey) return;
    parts_->board.TakeKey(*parts_->heardKey);
    emit boardEdited();
  });
  // The MIDI start-up step's channel and octave are the board's.
  parts_->midi.SetSelectionHandler([this](int id, int position) {
    parts_->board.Select(id, position);
    followInstrument();
  });
  new DigitKeys(*this, parts_->live, presses_);
  orderTabs();
  connectControls();
  for (int id : ChordPanelIds) {
    if (QWidget* panel = parts_->controls.Control(id)) lights_[id] = new PanelLight(*panel);
  }
  InstallPanelAccessibility();
  NamePanels(parts_->controls);
  // Runs after a board refresh, whatever caused it, so callers of refreshBoard need not update the
  // descriptions or announce the change themselves.
  parts_->board.OnRefresh([this] {
    DescribeBoard(parts_->controls, parts_->board, noteNaming());
    followInstrument();
    emit boardRefreshed();
  });
  // A newly opened device has not been told the chosen instrument, so the follower is asked again
  // as soon as the port opens.
  port_.SetOpenedHandler([this](MidiHandle) { followInstrument(); });
  updatePlayTips();
  // The current values are applied by hand here, since the signal connected below reports only
  // later changes.
  applyPreferences(preferences_.value());
  connect(&preferences_, &PreferencesHolder::changed, this, [this](const Preferences& changed) {
    applyPreferences(changed);
    updatePlayTips();
    DescribeBoard(parts_->controls, parts_->board, noteNaming());
  });
  // followPlayer starts this timer anew for the next strummed note, so one shot at a time is
  // enough. Qt's default coarse timer may miss its time by several percent, which would make the
  // strum uneven.
  strumTimer_.setSingleShot(true);
  strumTimer_.setTimerType(Qt::PreciseTimer);
  connect(&strumTimer_, &QTimer::timeout, this, [this] { player_.StrumTick(); });
  player_.SetChangeHandler([this] { followPlayer(); });
  qCDebug(kiravoLog, "starting up....");
}

// The port and the player are references used here for the last time, so both must outlive the
// view. Their handlers capture this and are therefore removed before the port closes.
KiravoView::~KiravoView() {
  // Closing the port ends what sounds; the form is no longer there to follow it.
  player_.SetChangeHandler({});
  port_.SetOpenedHandler({});
  port_.Close();
}

QSize KiravoView::formSize() {
  const Rect form = DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits);
  return {form.Width(), form.Height()};
}

void KiravoView::setPreferredMidiDevice(const QString& name) {
  preferredDevice_ = name.toStdString();
}

void KiravoView::setRememberedMidiDevice(const QString& name) {
  rememberedDevice_ = name.toStdString();
}

// Empty when the position lies outside the device list, as with -1 for no selection.
QString KiravoView::midiDeviceName() const {
  const int position = parts_->midi.DevicePosition();
  if (position < 0 || position >= parts_->midi.DeviceCount()) return {};
  return ToQString(parts_->midi.DeviceText(position));
}

BoardValue KiravoView::board() const { return parts_->board.Board(); }

// Before the first show only the values are stored; showEvent draws them once startBoard has run.
void KiravoView::showBoard(const BoardValue& board) {
  parts_->board.ShowBoard(board);
  if (shown_) refreshBoard();
}

bool KiravoView::staysOnTop() const {
  const auto* onTop = parts_->controls.ControlAs<QCheckBox>(ids::StayOnTop);
  return onTop && onTop->isChecked();
}

void KiravoView::setStaysOnTop(bool onTop) {
  if (auto* box = parts_->controls.ControlAs<QCheckBox>(ids::StayOnTop)) box->setChecked(onTop);
  // setChecked emits no clicked signal, and clicked is what connectControls listens to, so the
  // window itself has to be changed here.
  SetStaysOnTop(*window(), onTop);
}

// Reports at most one missing device. A failed start-up names the preferred one; the remembered
// one is reported only if no device was preferred and another one is now selected. With nothing
// preferred, "A" remembered and "B" selected, the signal carries "A" and "B". An empty remembered
// name skips that report.
void KiravoView::startMidiDevices(const std::string& remembered) {
  if (!parts_->devices.StartUp(port_, parts_->midi, preferredDevice_, remembered)) {
    emit preferredMidiDeviceMissing(ToQString(preferredDevice_));
  } else if (!remembered.empty() && preferredDevice_.empty() &&
             midiDeviceName() != ToQString(remembered)) {
    emit rememberedMidiDeviceMissing(ToQString(remembered), midiDeviceName());
  }
}

void KiravoView::startMidi() {
  // Channel and octave are read before the devices start, because the start-up passes its own
  // choice to the board through the selection handler. Both are put back afterwards.
  const int channel = parts_->board.Board().channel;
  const int octave = parts_->board.Board().octave;
  startMidiDevices(rememberedDevice_);
  parts_->board.Select(ids::MidiChannel, channel);
  parts_->board.Select(ids::MidiOctave, octave);
  // Comes last, so that held presses play on the device just started and on the restored channel
  // and octave.
  presses_.Ready();
}

// Has three cases. A first run with MIDI starts the devices with the remembered name; a first run
// without it holds presses until startMidi calls Ready; a rerun for another document starts the
// devices again with an empty remembered name, so that device is not reported missing a second
// time. Only the rerun puts channel and octave back after the start-up.
void KiravoView::startBoard(bool withMidi) {
  const bool rerun = initialUpdateDone_;
  emit fitFrameRequested();
  parts_->board.InitialSelections();
  // A new or opened document keeps the channel and octave the musician plays on.
  const int channel = parts_->board.Board().channel;
  const int octave = parts_->board.Board().octave;
  if (withMidi || rerun) {
    startMidiDevices(rerun ? std::string() : rememberedDevice_);
  } else {
    presses_.HoldUntilReady();
  }
  if (rerun) {
    parts_->board.Select(ids::MidiChannel, channel);
    parts_->board.Select(ids::MidiOctave, octave);
  }
  for (int id : ChordPanelIds) {
    if (auto* panel = parts_->controls.ControlAs<ChordPanelWidget>(id)) {
      panel->setReleaseOnButtonUp(1);
    }
  }
  // Works as a pair with shown_: if the window is not on screen yet, showEvent finds this flag set
  // and makes the first refresh; if it is, the refresh follows below.
  initialUpdateDone_ = true;
  // A new or opened document: the panels and what a press plays follow the reset selectors now.
  if (rerun || shown_) refreshBoard();
}

InformationLine& KiravoView::informationLine() { return parts_->info; }

std::vector<int> KiravoView::litPanels() const {
  std::vector<int> lit;
  for (int id : ChordPanelIds) {
    if (auto it = lights_.find(id); it != lights_.end() && it->second->isLit()) lit.push_back(id);
  }
  return lit;
}

// The message about a lost device stays through later calls that find no change; it goes when the
// device is back or when the user chooses a device in the list.
void KiravoView::refreshMidiDevices() {
  const DeviceChange change = parts_->devices.Refresh(port_, parts_->midi);
  switch (change.kind) {
    case DeviceChange::Kind::None:
      break;
    case DeviceChange::Kind::Lost:
      parts_->info.Show(InfoSource::MidiDevice,
                        tr("MIDI-Gerät „%1“ getrennt").arg(ToQString(change.device)));
      break;
    case DeviceChange::Kind::Back:
      parts_->info.Clear(InfoSource::MidiDevice);
      break;
  }
}

NoteNaming KiravoView::noteNaming() const { return parts_->board.Naming(); }

// Empty until the board has refreshed once, as there is no computed chord before that. With steps
// the file holds the progression, worked out from the board value and its naming and words;
// without steps it holds the board's computed chord.
std::vector<uint8_t> KiravoView::boardMidiFile() const {
  const ChordBoard& board = parts_->board;
  if (!board.HasRefreshed()) return {};
  if (!progression_.steps.empty()) {
    BoardLook look;
    look.naming = board.Naming();
    look.words = board.Words();
    return ProgressionFile(board.Board(), look, progression_, FileStrumOf(preferences_.value()));
  }
  return BoardChordFile(board.Computed(), board.Board().channel,
                        FileStrumOf(preferences_.value()));
}

// Differs from editProgression only in the signal: this one reports a redrawn board, the other an
// edit by the user. Callers must pick the right one, or a progression that is merely shown would
// count as a change.
void KiravoView::showProgression(const Progression& progression) {
  progression_ = progression;
  if (progression_.steps.empty()) setProgressionPlaying(false);
  emit boardRefreshed();
}

void KiravoView::editProgression(const Progression& progression) {
  progression_ = progression;
  // Nothing left to play: it stops rather than run on without a chord.
  if (progression_.steps.empty()) setProgressionPlaying(false);
  emit boardEdited();
}

void KiravoView::setCountIn(bool on) {
  if (on == countIn_) return;
  countIn_ = on;
  emit progressionSoundChanged();
}

void KiravoView::setClick(bool on) {
  if (on == click_) return;
  click_ = on;
  emit progressionSoundChanged();
}

// Without steps there is nothing to drag, although boardMidiFile would still return the board's
// chord; the test on the steps keeps that chord from going out under a progression's name.
std::optional<DraggedChord> KiravoView::draggedProgression() const {
  if (progression_.steps.empty()) return std::nullopt;
  const std::vector<uint8_t> bytes = boardMidiFile();
  if (bytes.empty()) return std::nullopt;
  // The functions name the file while they fit a file name; a long progression by its length.
  constexpr qsizetype LongestSteps = 120;
  QStringList functions;
  for (const ProgressionStep& step : progression_.steps) {
    functions << ToQString(StepToken(step, false));
  }
  QString steps = functions.join(QLatin1Char('-'));
  // The limit counts characters, not steps, and leaves out the board title. Forty two-letter
  // functions with 39 hyphens make 119 characters and stay; forty-one make 122 and become "41
  // Schritte".
  if (steps.size() > LongestSteps) {
    steps = tr("%1 Schritte").arg(progression_.steps.size());
  }
  // This QByteArray constructor copies the bytes, so the result does not depend on the local
  // vector.
  return DraggedChord{ChordFileName(boardTitle() + QStringLiteral(": ") + steps),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size()))};
}

// A start without steps is turned into a stop, and a call that changes nothing emits nothing. That
// lets showProgression, editProgression and the all-off button ask for a stop without checking
// whether anything plays.
void KiravoView::setProgressionPlaying(bool playing) {
  if (playing && progression_.steps.empty()) playing = false;
  if (playing == progressionPlaying_) return;
  progressionPlaying_ = playing;
  emit progressionPlayingChanged(playing);
  // Step -1 stands for no step and follows the stop signal, so that a listener can take its mark
  // off the step last shown.
  if (!playing) showPlayingStep(-1);
}

void KiravoView::showPlayingStep(int step) { emit playingStepChanged(step); }

QStringList KiravoView::progressionTexts() const {
  const ChordBoard& board = parts_->board;
  BoardLook look;
  look.naming = board.Naming();
  look.words = board.Words();
  QStringList texts;
  for (const MarkedChord& chord : ProgressionChords(board.Board(), look, progression_.steps)) {
    texts << ToQString(chord.marker);
  }
  return texts;
}

QString KiravoView::boardTitle() const {
  const ChordBoard& board = parts_->board;
  // The display is dereferenced only once the board has refreshed; before that the title is empty.
  return board.HasRefreshed() ? ToQString(board.Display()->keyTitle) : QString();
}

// Gives nothing before the first refresh or for a panel without a chord to write. The chord's
// marker names the file, and one copy of the computed display serves both the name and the bytes,
// so they belong together.
std::optional<DraggedChord> KiravoView::draggedChord(int panelId) const {
  const ChordBoard& board = parts_->board;
  if (!board.HasRefreshed()) return std::nullopt;
  const BoardDisplay shown = board.Computed();
  const std::optional<MarkedChord> chord = PanelFileChord(shown, board.Board().channel, panelId);
  if (!chord) return std::nullopt;
  const std::vector<uint8_t> bytes = PanelChordFile(shown, board.Board().channel, panelId,
                                                    FileStrumOf(preferences_.value()));
  return DraggedChord{ChordFileName(ToQString(chord->marker)),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size()))};
}

// Both receivers get the same message and the same trigger note: the live player plays the trigger
// notes, and the listening side names what is played besides them.
void KiravoView::playMidiInput(const ShortMessage& message) {
  parts_->live.Input(message, preferences_.value().triggerNote);
  hearMidiInput(message);
}

// Slots count from 1, so slot 3 means TriggerPanels[2]. Slot 0 or one past the end means that no
// input chord sounds, which clears the panel and its text.
void KiravoView::showInputChord(int slot, std::span<const int16_t> notes) {
  const bool valid = slot >= 1 && slot <= static_cast<int>(TriggerPanels.size());
  const int panel = valid ? TriggerPanels[static_cast<std::size_t>(slot - 1)] : NoId;
  inputChordLine_ = valid ? parts_->board.SoundingText(panel, notes) : std::string();
  // Compared with the panel of the previous call, which must happen before that is overwritten. A
  // repeated call for the same panel updates the text but does not announce a new start; the
  // signal goes out after followPlayer has set the lights.
  const bool started = panel != NoId && panel != inputChordPanel_;
  inputChordPanel_ = panel;
  followPlayer();
  if (started) emit chordStarted(panel);
}

void KiravoView::hearMidiInput(const ShortMessage& message) {
  const ChordBoard& board = parts_->board;
  const std::optional<int16_t> channel = board.Channel();
  if (!channel || !parts_->heardNotes.Input(message, preferences_.value().triggerNote, *channel)) {
    return;
  }
  const std::vector<int16_t> notes = parts_->heardNotes.Sounding();
  // Seconds since the view's parts were built. One reading serves the note-offs, the note-ons and
  // the key estimate of a message, so they share one time.
  const double now = static_cast<double>(parts_->clock.elapsed()) / 1000.0;
  // Compares the old and new sets of notes. From 60, 64, 67 to 60, 65, 67 the key listener is told
  // that 64 ended and then that 65 began, and struck becomes true; the two held notes are not
  // reported again.
  for (int16_t note : parts_->heardBefore) {
    if (!std::binary_search(notes.begin(), notes.end(), note)) parts_->keys.NoteOff(note, now);
  }
  bool struck = false;
  for (int16_t note : notes) {
    const auto& before = parts_->heardBefore;
    if (!std::binary_search(before.begin(), before.end(), note)) {
      parts_->keys.NoteOn(note, now);
      struck = true;
    }
  }
  parts_->heardBefore = notes;
  // Placed after the bookkeeping, so the key listener also counts notes played before the first
  // refresh; only the naming below needs the board's display.
  if (!board.HasRefreshed()) return;
  // Counts pitch classes, not notes: 60 and 72 are one note in two octaves and make no chord,
  // while 60 and 67 do.
  const bool chord = PitchClassCount(PitchClassesOf(notes)) >= 2;
  // Letting go names nothing new: the field keeps the chord, the frame goes with its notes.
  if (!chord) showHeardPanel(NoId);
  if (!chord || !struck) return;
  const HeardOnBoard heard =
      HearOnBoard(notes, *board.Display(), board.Board(), board.Naming(), board.Words().chords);
  QStringList others;
  for (const std::string& reading : heard.otherReadings) others << ToQString(reading);
  parts_->heard.Show(ToQString(heard.Text()), others);
  // The heard field shares the row with the information line, so messages have to start right of
  // it as soon as it shows.
  parts_->info.SetLeftLimit(parts_->heard.RightEdge());
  showHeardPanel(heard.panelId);
  // The text in the field and heardKey are set or cleared together, because taking the key uses
  // heardKey while the user goes by the text.
  if (const std::optional<KeyEstimate> key = parts_->keys.Estimate(now)) {
    const std::string name =
        KeyName(key->key.pitchClass, key->key.mode, board.Naming()) + " " +
        (key->key.mode == KeyMode::Major ? board.Words().chords.major : board.Words().chords.minor);
    parts_->heard.SetKey(ToQString(name), key->correlation);
    parts_->heardKey = key->key;
  } else {
    parts_->heard.SetKey({}, 0);
    parts_->heardKey.reset();
  }
}

void KiravoView::showHeardPanel(int panelId) {
  if (panelId == parts_->heardPanel) return;
  // NoId needs no test of its own: FormWidgets stores no control under it, so the lookup yields
  // null here and for the new panel below.
  if (auto* old = parts_->controls.ControlAs<ChordPanelWidget>(parts_->heardPanel)) {
    old->setHeard(false);
  }
  parts_->heardPanel = panelId;
  if (auto* panel = parts_->controls.ControlAs<ChordPanelWidget>(panelId)) panel->setHeard(true);
}

QString KiravoView::heardText() const { return parts_->heard.Text(); }

void KiravoView::returnToLastKey() {
  parts_->board.ReturnToLastKey();
  emit boardEdited();
}

void KiravoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show counts; hiding the window and showing it again does not refresh the board.
  if (shown_) return;
  shown_ = true;
  if (initialUpdateDone_) refreshBoard();
  // An open error of the start-up step comes over the window, once it is on screen.
  QTimer::singleShot(0, this, [this] { parts_->midi.ShowWaitingError(); });
}

// Has the board fill the key list when the list gets the focus. The event is passed on rather than
// consumed, so the list still handles its own focus change.
bool KiravoView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == parts_->controls.Control(ids::KeyList)) {
    parts_->board.FillKeyList();
  }
  return QWidget::eventFilter(watched, event);
}

void KiravoView::connectControls() {
  const FormWidgets& controls = parts_->controls;
  drag_ = new ChordDragStarter([this](int panelId) { return draggedChord(panelId); }, this);
  connect(drag_, &ChordDragStarter::dragFailed, this,
          [this](const QString& reason) { parts_->info.Show(InfoSource::Export, reason); });
  if (auto* keys = controls.ControlAs<QListWidget>(ids::KeyList)) {
    keys->installEventFilter(this);
    // FormWidgets::Select blocks the list's signals, so a key selected by the board does not come
    // back here as an edit by the user.
    connect(keys, &QListWidget::itemSelectionChanged, this, [this] {
      parts_->board.Select(ids::KeyList, parts_->controls.Selection(ids::KeyList));
      emit boardEdited();
    });
  }
  for (int id : BoardSelectors) {
    if (auto* combo = controls.ControlAs<QComboBox>(id)) {
      // Qt emits activated for a choice by the user, not for an index set in code, so selections
      // made by the board start no edit here. It also comes when the same item is chosen again.
      connect(combo, &QComboBox::activated, this, [this, id](int position) {
        parts_->board.Select(id, position);
        followInstrument();
        emit boardEdited();
      });
    }
  }
  for (int id : ModulationButtons) {
    if (auto* button = controls.ControlAs<QPushButton>(id)) {
      connect(button, &QPushButton::clicked, this, [this, id] {
        parts_->board.Modulate(id);
        emit boardEdited();
      });
    }
  }
  for (const auto& [id, widget] : controls.Controls()) {
    if (auto* arrow = qobject_cast<BackArrow*>(widget)) {
      connect(arrow, &BackArrow::clicked, this, &KiravoView::returnToLastKey);
    } else if (auto* panel = qobject_cast<ChordPanelWidget*>(widget)) {
      drag_->watch(panel, id);
      // The id is copied into the lambda, since the loop's binding is gone by the time the signal
      // arrives.
      connect(panel, &ChordPanelWidget::pressed, this, [this, id = id] { playPanel(id); });
      connect(panel, &ChordPanelWidget::released, this, &KiravoView::releaseChords);
      panel->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(panel, &QWidget::customContextMenuRequested, this,
              [this, id = id, panel](const QPoint& at) {
                showVoicingMenu(id, panel->mapToGlobal(at));
              });
      // Keys go to the live player with the panel's id on the way down and up, whereas a mouse
      // release goes to releaseChords, which names no panel. Both paths pass through presses_, so
      // their order survives while the output is not ready.
      connect(panel, &ChordPanelWidget::keyPressed, this, [this, id = id] {
        presses_.Press([this, id] { parts_->live.PanelKeyDown(id); });
      });
      connect(panel, &ChordPanelWidget::keyReleased, this, [this, id = id] {
        presses_.Release([this, id] { parts_->live.PanelKeyUp(id); });
      });
      connect(panel, &ChordPanelWidget::menuKeyPressed, this, [this, id = id, panel] {
        showVoicingMenu(id, panel->mapToGlobal(panel->rect().center()));
      });
    }
  }
  if (auto* devices = controls.ControlAs<QComboBox>(ids::MidiDevice)) {
    connect(devices, &QComboBox::activated, this, [this] {
      parts_->devices.Choose(port_, parts_->midi);
      parts_->info.Clear(InfoSource::MidiDevice);
    });
  }
  if (auto* allOff = controls.ControlAs<QPushButton>(ids::AllOff)) {
    connect(allOff, &QPushButton::clicked, this, [this] {
      // Strumming stops before the sweep; otherwise a note still waiting for its turn could sound
      // after everything was silenced.
      player_.StopStrumming();
      port_.AllOffSweep();
      // The device is silent: no chord counts as sounding, however its keys are held, and a
      // playing progression stops.
      parts_->board.ForgetStartedChords();
      setProgressionPlaying(false);
      followPlayer();
    });
  }
  if (auto* onTop = controls.ControlAs<QCheckBox>(ids::StayOnTop)) {
    connect(onTop, &QCheckBox::clicked, this, [this](bool on) { SetStaysOnTop(*window(), on); });
  }
}

void KiravoView::refreshBoard() { parts_->board.RefreshBoard(); }

void KiravoView::applyPreferences(const Preferences& preferences) {
  player_.SetStrum(preferences.strum, std::chrono::milliseconds(preferences.strumGapMs));
  parts_->live.SetPressVelocity(preferences.pressVelocity);
  followInstrument();
  // Unchanged note names end the work here and spare a refresh. A new naming is drawn at once only
  // if the board has been drawn before; otherwise the first refresh uses it.
  if (preferences.noteNames == parts_->board.Naming()) return;
  parts_->board.SetNoteNaming(preferences.noteNames);
  if (parts_->board.HasRefreshed()) refreshBoard();
}

void KiravoView::playPanel(int panelId) {
  // Handle and velocity are read inside the callback, so a held press uses the device open when it
  // finally plays, not the state at the moment of the press.
  presses_.Press([this, panelId] {
    parts_->board.PlayPanel(panelId, player_, port_.Handle(), {}, parts_->live.PressVelocity());
  });
}

// The chosen instrument on the board's channel, whenever the device, channel or instrument is new.
void KiravoView::followInstrument() {
  // The handle is read once, so the follower decides about the same opening of the port that the
  // message is then sent to.
  const MidiHandle opening = port_.Handle();
  const std::optional<ShortMessage> change =
      parts_->instrument.Due(opening, parts_->board.Channel(), preferences_.value().instrument);
  if (change) port_.SendTo(opening, *change);
}

void KiravoView::releaseChords() {
  presses_.Release([this] { player_.ReleaseAll(); });
}

// Brings the form in line with the player: it sets the timer for the next strummed note, then the
// lights, then the information line, and announces a new play last. It runs on changes in the
// player and also for input chords and the all-off button, so it must give the same result when
// nothing has changed.
void KiravoView::followPlayer() {
  if (const auto due = player_.NextStrumDue()) {
    // Rounded up, because a timer that fires early would find the note not yet due: 4.3 ms become
    // 5, not 4. A note already overdue gives a negative wait, which the next line raises to 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Strum::Clock::now());
    strumTimer_.start(std::max(wait, std::chrono::milliseconds{0}));
  } else {
    strumTimer_.stop();
  }
  ChordBoard& board = parts_->board;
  // With the port closed no panel counts as sounding, even if the player still holds chords.
  std::vector<int> sounding = port_.IsOpen() ? board.SoundingPanels(player_) : std::vector<int>{};
  // The chord a trigger note plays inside the audio callback is lit as one played here.
  if (inputChordPanel_ != NoId) sounding.push_back(inputChordPanel_);
  for (auto& [id, light] : lights_) {
    light->setLit(std::find(sounding.begin(), sounding.end(), id) != sounding.end());
  }
  std::string line = board.SoundingLine(player_);
  // A chord from the player goes before one from the trigger notes; the input's text shows only
  // when the player has none.
  if (line.empty()) line = inputChordLine_;
  if (line.empty()) {
    parts_->info.Clear(InfoSource::Chord);
  } else if (!port_.IsOpen()) {
    // A gone or closed device plays nothing: the line must not name a chord as if it sounded.
    parts_->info.Show(InfoSource::Chord, tr("Kein Ton: kein MIDI-Gerät verbunden"));
  } else {
    parts_->info.Show(InfoSource::Chord, ToQString(line));
  }
  // Redrawn after the play, not inside it.
  if (board.Plays() != playsDrawn_) {
    // Stored before the signal, so that a receiver which leads back into this method does not
    // announce the same play twice. Comparing the count keeps strum ticks and releases from
    // looking like new chords.
    playsDrawn_ = board.Plays();
    emit chordStarted(board.LastPlayedPanel());
    if (board.FollowsThePlayedChord()) {
      QMetaObject::invokeMethod(this, &KiravoView::refreshBoard, Qt::QueuedConnection);
    }
  }
}

void KiravoView::showVoicingMenu(int panelId, const QPoint& globalPosition) {
  ChordBoard& board = parts_->board;
  const std::optional<Voicing> current = board.VoicingOf(panelId);
  // A menu opened while the left button plays would take its release: the notes would hang.
  if (!current || QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) return;
  QMenu* menu =
      CreateVoicingMenu(*this, *current, board.ChordSize(panelId), [this, panelId](Voicing chosen) {
        parts_->board.SetVoicing(panelId, chosen);
        refreshBoard();
      });
  // popup returns at once, unlike exec, and the choice arrives later through the callback, which
  // is why that captures the panel's id by value.
  menu->popup(globalPosition);
}

void KiravoView::orderTabs() {
  QList<QWidget*> order;
  // Widgets that take no focus are left out before the pairs are formed. For A, B and C the loop
  // below links A to B and then B to C, so the pairs must be set from front to back.
  for (int id : TabOrder) {
    QWidget* widget = parts_->controls.Control(id);
    if (widget && widget->focusPolicy() != Qt::NoFocus) order << widget;
  }
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void KiravoView::updatePlayTips() {
  const Preferences& preferences = preferences_.value();
  const int lowest = ValidLowestTrigger(preferences.triggerNote);
  for (std::size_t i = 0; i < TriggerPanels.size(); ++i) {
    auto* panel = parts_->controls.ControlAs<ChordPanelWidget>(TriggerPanels[i]);
    if (panel == nullptr) continue;
    // The trigger notes follow one another by semitones from the lowest: with 48 as the lowest,
    // the third panel's tip names key 3 and note 50.
    const int note = lowest + static_cast<int>(i);
    panel->setToolTip(tr("Taste %1 oder MIDI-Note %2 (%3)")
                          .arg(i + 1)
                          .arg(ToQString(TriggerNoteName(note, preferences.noteNames)))
                          .arg(note));
  }
}

}  // namespace kiravo
