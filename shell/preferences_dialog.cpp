/*
 * Builds the preferences dialog row by row and hands back the edited settings. Each row adds its
 * widgets to rows_ and a function to writers_ that copies its widget's value into a Preferences
 * object. The settings passed in stay unchanged in current_; preferences() applies the writers to
 * a copy, so the caller decides whether to use the result after OK or Cancel.
 */
#include "shell/preferences_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "board/play_triggers.h"
#include "shell/qt_text.h"

namespace kiravo {

PreferencesDialog::PreferencesDialog(const Preferences& current, const QStringList& inputSources,
                                     QWidget* parent)
    : QDialog(parent), current_(current), rows_(new QFormLayout) {
  setWindowTitle(tr("Einstellungen"));
  addTriggerNoteRow();
  addInputSourceRow(inputSources);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  // From here the dialog's layout owns rows_, which was created without a parent.
  layout->addLayout(rows_);
  layout->addWidget(buttons);
}

Preferences PreferencesDialog::preferences() const {
  // Starting from the old settings keeps the fields that no row edits. The widgets are read at
  // this moment, so the dialog must still exist.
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
  // Called by hand for the first text: the value was set before the signal was connected.
  showTriggerRange(triggerNote_->value());
  connect(triggerNote_, &QSpinBox::valueChanged, this, &PreferencesDialog::showTriggerRange);

  auto* row = new QHBoxLayout;
  row->addWidget(triggerNote_);
  row->addWidget(triggerRange_, 1);
  auto* label = new QLabel(tr("Tiefste &Auslösenote:"), this);
  // The "&" in the label gives an Alt shortcut, which moves the focus to the buddy.
  label->setBuddy(triggerNote_);
  rows_->addRow(label, row);
  // A new row needs its own writer, or its edits are lost. The captured pointer is a child of the
  // dialog and lives as long as it does.
  writers_.push_back([box = triggerNote_](Preferences& p) { p.triggerNote = box->value(); });
}

void PreferencesDialog::showTriggerRange(int lowest) {
  // Both ends count: with seven panels, a lowest note of 48 gives 48 + 7 - 1 = 54.
  const int highest = lowest + static_cast<int>(TriggerPanels.size()) - 1;
  triggerRange_->setText(tr("%1 bis %2")
                             .arg(ToQString(TriggerNoteName(lowest, current_.noteNames)),
                                  ToQString(TriggerNoteName(highest, current_.noteNames))));
}

// The first item connects nothing; a chosen source that is not there now stays listed, so that
// OK does not lose it.
void PreferencesDialog::addInputSourceRow(const QStringList& inputSources) {
  inputSource_ = new QComboBox(this);
  // Every item carries the name to be saved as its data, apart from the text shown. This first one
  // has no name and stays current when no source is chosen.
  inputSource_->addItem(tr("Keine"), QString());
  for (const QString& source : inputSources) inputSource_->addItem(source, source);
  const QString chosen = ToQString(current_.midiInput);
  if (!chosen.isEmpty()) {
    int at = inputSource_->findData(chosen);
    if (at < 0) {
      // Only the shown text gets the remark; the data stays the bare name, which findData matches
      // and the writer saves.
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
    p.midiInput = box->currentData().toString().toStdString();
  });
}

}  // namespace kiravo
