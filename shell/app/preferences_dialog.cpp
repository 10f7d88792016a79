/*
 * Builds the preferences dialog row by row and collects the user's choices into a Preferences
 * value. Each add function creates its widgets from the current preferences and appends a writer
 * to writers_, a small function that copies the widget's value back into its field. Asking for the
 * result runs all writers over a copy of the preferences the dialog was opened with. Nothing is
 * stored or applied here; that is left to the caller, which also has to look at whether the dialog
 * was accepted.
 */
#include "shell/app/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include "board/instrument_follower.h"
#include "board/play_triggers.h"
#include "harmony/notation.h"
#include "midi/general_midi.h"
#include "midi/strum.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

// A drop-down list of a choice's items, at the current one.
template <class Choice, std::size_t N>
QComboBox* ChoiceBox(QWidget* parent, const std::array<std::string_view, N>& items, Choice current,
                     bool translated = true) {
  auto* box = new QComboBox(parent);
  for (std::string_view item : items) box->addItem(translated ? RoomText(item) : ToQString(item));
  // The enum value is used as the list position, so the items must stand in the order of the enum,
  // counted from 0.
  box->setCurrentIndex(static_cast<int>(current));
  return box;
}

template <class Choice>
Choice ChoiceOf(const QComboBox* box) {
  // currentIndex is -1 when nothing is selected; that becomes the first choice instead of a value
  // outside the enum.
  return static_cast<Choice>(std::max(0, box->currentIndex()));
}

}  // namespace

PreferencesDialog::PreferencesDialog(const Preferences& current, const QStringList& inputSources,
                                     QWidget* parent)
    : QDialog(parent), current_(current), rows_(new QFormLayout) {
  setWindowTitle(tr("Einstellungen"));
  // The order of these calls is the order of the rows, and of the Tab key too, since the widgets
  // are created in it.
  addTriggerNoteRow();
  addInputSourceRow(inputSources);
  addNoteNamesRow();
  addStrumRow();
  addPressVelocityRow();
  addInstrumentRow();
  addMidiClockRow();
  addLanguageRow();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  // rows_ is made without a parent; the outer layout takes ownership of it here.
  layout->addLayout(rows_);
  layout->addWidget(buttons);
}

Preferences PreferencesDialog::preferences() const {
  // Starting from the current values keeps fields that have no row in the dialog.
  Preferences chosen = current_;
  for (const Writer& write : writers_) write(chosen);
  return chosen;
}

void PreferencesDialog::addTriggerNoteRow() {
  triggerNote_ = new QSpinBox(this);
  triggerNote_->setRange(0, MaxLowestTrigger);
  triggerNote_->setValue(ValidLowestTrigger(current_.triggerNote));
  triggerNote_->setToolTip(
      tr("Die sieben MIDI-Noten ab dieser spielen die Akkordbilder der Tasten 1 bis 7."));
  triggerRange_ = new QLabel(this);
  // Called by hand because the signal is connected afterwards, so setting the first value does not
  // fill the label.
  showTriggerRange(triggerNote_->value());
  connect(triggerNote_, &QSpinBox::valueChanged, this, &PreferencesDialog::showTriggerRange);

  auto* row = new QHBoxLayout;
  row->addWidget(triggerNote_);
  row->addWidget(triggerRange_, 1);
  auto* label = new QLabel(tr("Tiefste &Auslösenote:"), this);
  // The field is a layout, for which the form sets no buddy; without this line the access key in
  // the label would not reach the spin box.
  label->setBuddy(triggerNote_);
  rows_->addRow(label, row);
  // Captures the widget pointer by value. The widget is a child of the dialog, so it lives as long
  // as the writers are used.
  writers_.push_back([box = triggerNote_](Preferences& p) { p.triggerNote = box->value(); });
}

void PreferencesDialog::showTriggerRange(int lowest) {
  // Both ends are included, hence the -1: with seven panels a lowest note of 60 gives 60 + 7 - 1 =
  // 66. The names follow the naming the dialog was opened with, not a new choice made in the note
  // names row.
  const int highest = lowest + static_cast<int>(TriggerPanels.size()) - 1;
  triggerRange_->setText(tr("%1 bis %2")
                             .arg(ToQString(TriggerNoteName(lowest, current_.noteNames)),
                                  ToQString(TriggerNoteName(highest, current_.noteNames))));
}

// The first item connects nothing; a chosen source that is not there now stays listed, so that
// OK does not lose it.
void PreferencesDialog::addInputSourceRow(const QStringList& inputSources) {
  inputSource_ = new QComboBox(this);
  inputSource_->addItem(tr("Keine"), QString());
  for (const QString& source : inputSources) inputSource_->addItem(source, source);
  const QString chosen = ToQString(current_.midiInput);
  if (!chosen.isEmpty()) {
    // Searches the item data, which holds the bare source name. With "Pads" present and "Keys"
    // chosen but missing, findData gives -1, "Keys (nicht vorhanden)" is added as the third item
    // and at becomes 3 - 1 = 2.
    int at = inputSource_->findData(chosen);
    if (at < 0) {
      inputSource_->addItem(tr("%1 (nicht vorhanden)").arg(chosen), chosen);
      at = inputSource_->count() - 1;
    }
    inputSource_->setCurrentIndex(at);
  }
  inputSource_->setToolTip(tr("Diese MIDI-Quelle verbindet Kiravo beim Start mit seinem Eingang."));
  auto* label = new QLabel(tr("MIDI-&Eingang verbinden:"), this);
  label->setBuddy(inputSource_);
  rows_->addRow(label, inputSource_);
  writers_.push_back([box = inputSource_](Preferences& p) {
    // Saves the data and not the text, so the note about a missing source stays out of the
    // preferences; "Keine" gives an empty name.
    p.midiInput = box->currentData().toString().toStdString();
  });
}

void PreferencesDialog::addNoteNamesRow() {
  noteNames_ = ChoiceBox(this, NoteNamingItems, current_.noteNames);
  noteNames_->setToolTip(
      tr("So heißen die Noten und Tonarten auf dem ganzen Brett; gespielt wird "
         "dasselbe."));
  auto* label = new QLabel(tr("&Notennamen:"), this);
  label->setBuddy(noteNames_);
  rows_->addRow(label, noteNames_);
  writers_.push_back(
      [box = noteNames_](Preferences& p) { p.noteNames = ChoiceOf<NoteNaming>(box); });
}

// The gap between the notes means nothing while they all start together.
void PreferencesDialog::addStrumRow() {
  strum_ = ChoiceBox(this, StrumStyleItems, current_.strum);
  strum_->setToolTip(tr("Wie ein Akkord angeschlagen wird: alle Töne zugleich oder nacheinander."));
  strumGap_ = new QSpinBox(this);
  strumGap_->setRange(0, static_cast<int>(LongestStrumGap.count()));
  strumGap_->setValue(
      std::clamp(current_.strumGapMs, 0, static_cast<int>(LongestStrumGap.count())));
  strumGap_->setSuffix(tr(" ms"));
  strumGap_->setToolTip(tr("Abstand zwischen zwei Tönen des Anschlags"));
  // Item positions are StrumStyle values here as well. Called once directly, since the signal
  // reports later changes and not the index already set.
  const auto together = [box = strumGap_](int item) {
    box->setEnabled(static_cast<StrumStyle>(item) != StrumStyle::Together);
  };
  together(strum_->currentIndex());
  connect(strum_, &QComboBox::currentIndexChanged, this, together);

  auto* row = new QHBoxLayout;
  row->addWidget(strum_);
  row->addWidget(strumGap_);
  row->addStretch(1);
  auto* label = new QLabel(tr("An&schlag:"), this);
  label->setBuddy(strum_);
  rows_->addRow(label, row);
  writers_.push_back([box = strum_, gap = strumGap_](Preferences& p) {
    p.strum = ChoiceOf<StrumStyle>(box);
    // Saved even while the box is disabled, so the gap is still there when another style is chosen
    // later.
    p.strumGapMs = gap->value();
  });
}

void PreferencesDialog::addPressVelocityRow() {
  pressVelocity_ = new QSpinBox(this);
  // Starts at 1 because a MIDI note-on with velocity 0 counts as a note-off.
  pressVelocity_->setRange(1, 127);
  pressVelocity_->setValue(std::clamp(current_.pressVelocity, 1, 127));
  pressVelocity_->setToolTip(tr(
      "So stark klingen die Akkorde der Zifferntasten, der Leertaste und der Maus (1 bis 127)."));
  auto* label = new QLabel(tr("Anschlag der &Tasten:"), this);
  label->setBuddy(pressVelocity_);
  rows_->addRow(label, pressVelocity_);
  writers_.push_back([box = pressVelocity_](Preferences& p) { p.pressVelocity = box->value(); });
}

// "keines" first, then the General MIDI programs by their numbers; the item's data is the number.
void PreferencesDialog::addInstrumentRow() {
  instrument_ = new QComboBox(this);
  instrument_->addItem(tr("keines"), NoInstrument);
  for (std::size_t i = 0; i < GeneralMidiPrograms.size(); ++i) {
    // Numbers count from 1 while the array counts from 0: entry 0 is shown and stored as program
    // 1.
    const int program = static_cast<int>(i) + 1;
    instrument_->addItem(QStringLiteral("%1 %2").arg(program).arg(RoomText(GeneralMidiPrograms[i])),
                         program);
  }
  // A stored number that is not in the list gives -1 from findData, which becomes 0, the item
  // "keines".
  instrument_->setCurrentIndex(std::max(0, instrument_->findData(current_.instrument)));
  instrument_->setToolTip(
      tr("Dieses General-MIDI-Instrument stellt Kiravo auf dem Kanal des Bretts ein; bei "
         "„keines“ bleibt das Instrument des Geräts."));
  auto* label = new QLabel(tr("&Instrument:"), this);
  label->setBuddy(instrument_);
  rows_->addRow(label, instrument_);
  writers_.push_back(
      [box = instrument_](Preferences& p) { p.instrument = box->currentData().toInt(); });
}

void PreferencesDialog::addMidiClockRow() {
  midiClock_ = new QCheckBox(tr("MIDI-&Clock senden"), this);
  midiClock_->setChecked(current_.midiClock);
  midiClock_->setToolTip(
      tr("Während die Akkordfolge spielt, sendet Kiravo auf Kiravo:out den MIDI-Takt (24 je "
         "Viertel) mit Start und Stopp."));
  // The check box carries its own text and access key, so the label column stays empty.
  rows_->addRow(QString(), midiClock_);
  writers_.push_back([box = midiClock_](Preferences& p) { p.midiClock = box->isChecked(); });
}

// Each language is named in itself; the interface changes at the next start.
void PreferencesDialog::addLanguageRow() {
  // The false skips the translation, so a language's name reads the same whatever language the
  // interface is in.
  language_ = ChoiceBox(this, UiLanguageItems, current_.language, false);
  auto* note = new QLabel(tr("Gilt ab dem nächsten Start."), this);
  auto* row = new QHBoxLayout;
  row->addWidget(language_);
  row->addWidget(note, 1);
  auto* label = new QLabel(tr("S&prache:"), this);
  label->setBuddy(language_);
  rows_->addRow(label, row);
  writers_.push_back([box = language_](Preferences& p) { p.language = ChoiceOf<UiLanguage>(box); });
}

}  // namespace kiravo
