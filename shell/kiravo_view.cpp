/*
 * Runs the form: it connects the controls to the chord board, the player and the MIDI port. User
 * input arrives as Qt signals; selectors and the key list redraw the board, while a pressed panel
 * plays through the board on the port's current handle. The board is first drawn once the initial
 * update has run and the window has been shown, whichever comes second. The port, the player and
 * the key history belong to the caller and must outlive the form.
 */
#include "shell/kiravo_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "midi/chord_player.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"
#include "shell/back_arrow.h"
#include "shell/chord_panel_widget.h"
#include "shell/control_registry.h"
#include "shell/form_canvas.h"
#include "shell/form_controls.h"
#include "shell/information_line.h"
#include "shell/kiravo_log.h"
#include "shell/midi_group_adapter.h"
#include "shell/qt_text.h"
#include "shell/stay_on_top.h"

namespace kiravo {

namespace {

// The selectors whose every user choice redraws the board.
constexpr std::array<int, 11> BoardSelectors = {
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
};

// Each button's id is passed on to Modulate, which tells from it which modulation is meant.
constexpr std::array<int, 5> ModulationButtons = {
    ids::SubdominantLeftButton,  ids::DominantLeftButton,  ids::ParallelButton,
    ids::SubdominantRightButton, ids::DominantRightButton,
};

// The order in which the initial update arms the chord panels' release.
constexpr std::array<int, 7> ReleaseArmingOrder = {
    ids::TonicMajorPanel,       ids::ParallelPanel,      ids::SubdominantLeftPanel,
    ids::SubdominantRightPanel, ids::DominantRightPanel, ids::TonicMinorPanel,
    ids::DominantLeftPanel,
};

}  // namespace

struct KiravoView::Parts {
  // The information label is dereferenced unchecked, so the registry must have created it by the
  // time info is built.
  Parts(QWidget& form, KeyHistory& history)
      : canvas(KiravoView::formSize(), form.palette().color(QPalette::Window)),
        controls(form, canvas),
        midi(controls, form),
        board(controls, history),
        info(*controls.InformationLabel()) {}

  // Members are initialised in this order and destroyed in reverse: controls needs the canvas, and
  // the parts below it need the controls.
  FormCanvas canvas;
  ControlRegistry controls;
  MidiGroupAdapter midi;
  ChordBoard board;
  InformationLine info;
};

KiravoView::KiravoView(MidiOutPort& port, ChordPlayer& player, KeyHistory& history, QWidget* parent)
    : QWidget(parent), port_(port), player_(player) {
  // Size and font are set before Parts puts the controls on the form; the connections come after
  // it because they look the controls up in parts_.
  setFixedSize(formSize());
  setFont(FormFont());
  parts_ = std::make_unique<Parts>(*this, history);
  connectControls();
  qCDebug(kiravoLog, "starting up....");
}

KiravoView::~KiravoView() { port_.Close(); }

// Static, so that the frame and the canvas can be sized without a finished view.
QSize KiravoView::formSize() {
  const Rect form = DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits);
  return {form.Width(), form.Height()};
}

void KiravoView::setPreferredMidiDevice(const QString& name) {
  preferredDevice_ = name.toStdString();
}

// Runs at start-up and again for each new or opened document. The selections are reset first, then
// the MIDI output is started with the preferred device, then the panels' release is armed.
void KiravoView::onInitialUpdate() {
  // Remembered before the flag is set below. On a first run ahead of the first show, neither
  // condition at the end holds and showEvent draws the board instead.
  const bool rerun = initialUpdateDone_;
  emit fitFrameRequested();
  parts_->board.InitialSelections();
  if (!MidiStartUp(port_, parts_->midi, preferredDevice_)) {
    emit preferredMidiDeviceMissing(ToQString(preferredDevice_));
  }
  for (int id : ReleaseArmingOrder) {
    if (auto* panel = parts_->controls.ControlAs<ChordPanelWidget>(id)) {
      panel->setReleaseOnButtonUp(1);
    }
  }
  initialUpdateDone_ = true;
  // A new or opened document: the panels and what a press plays follow the reset selectors now.
  if (rerun || shown_) refreshBoard();
}

InformationLine& KiravoView::informationLine() { return parts_->info; }

void KiravoView::returnToLastKey() { parts_->board.ReturnToLastKey(); }

void KiravoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later show events, such as after the window was hidden, must not redraw the board or bring up
  // the waiting error again.
  if (shown_) return;
  shown_ = true;
  if (initialUpdateDone_) refreshBoard();
  // An open error of the start-up step comes over the window, once it is on screen.
  QTimer::singleShot(0, this, [this] { parts_->midi.ShowWaitingError(); });
}

// The key list is filled whenever it gains the focus. The event is only observed, so the list
// still handles it itself.
bool KiravoView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == parts_->controls.Control(ids::KeyList)) {
    parts_->board.FillKeyList();
  }
  return QWidget::eventFilter(watched, event);
}

void KiravoView::connectControls() {
  const ControlRegistry& controls = parts_->controls;
  if (auto* keys = controls.ControlAs<QListWidget>(ids::KeyList)) {
    keys->installEventFilter(this);
    // Unlike activated and clicked used below, itemSelectionChanged also fires when code changes
    // the selection, so filling or resetting the list can lead to a redraw too.
    connect(keys, &QListWidget::itemSelectionChanged, this, &KiravoView::refreshBoard);
  }
  for (int id : BoardSelectors) {
    if (auto* combo = controls.ControlAs<QComboBox>(id)) {
      connect(combo, &QComboBox::activated, this, &KiravoView::refreshBoard);
    }
  }
  for (int id : ModulationButtons) {
    if (auto* button = controls.ControlAs<QPushButton>(id)) {
      connect(button, &QPushButton::clicked, this, [this, id] { parts_->board.Modulate(id); });
    }
  }
  // Arrows and panels are found by their widget type, so one placed on the form under a new id is
  // connected without a table entry here.
  for (const auto& [id, widget] : controls.Controls()) {
    if (auto* arrow = qobject_cast<BackArrow*>(widget)) {
      connect(arrow, &BackArrow::clicked, this, &KiravoView::returnToLastKey);
    } else if (auto* panel = qobject_cast<ChordPanelWidget*>(widget)) {
      // The port's handle is fetched at each press, so a panel plays on the device chosen last.
      connect(panel, &ChordPanelWidget::pressed, this,
              [this, id = id] { parts_->board.PlayPanel(id, player_, port_.Handle()); });
      // Releasing lets go of all the player's notes, whichever panel was pressed.
      connect(panel, &ChordPanelWidget::released, this, [this] { player_.ReleaseAll(); });
    }
  }
  if (auto* devices = controls.ControlAs<QComboBox>(ids::MidiDevice)) {
    connect(devices, &QComboBox::activated, this, [this] { SelectDevice(port_, parts_->midi); });
  }
  if (auto* allOff = controls.ControlAs<QPushButton>(ids::AllOff)) {
    connect(allOff, &QPushButton::clicked, this, [this] { port_.AllOffSweep(); });
  }
  if (auto* onTop = controls.ControlAs<QCheckBox>(ids::StayOnTop)) {
    // window() is asked at the click, because the form has not yet been put into its frame when
    // this connection is made.
    connect(onTop, &QCheckBox::clicked, this, [this](bool on) { SetStaysOnTop(*window(), on); });
  }
}

// Takes no arguments, so signals that carry an index can be connected to it directly.
void KiravoView::refreshBoard() { parts_->board.RefreshBoard(); }

}  // namespace kiravo
