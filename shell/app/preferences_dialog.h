// "Einstellungen": the musician's preferences, edited on a copy that OK hands back.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "board/storage/preferences.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;

namespace kiravo {

class PreferencesDialog final : public QDialog {
  Q_OBJECT

 public:
  // inputSources: the MIDI sources that can be connected now, by name.
  PreferencesDialog(const Preferences& current, const QStringList& inputSources,
                    QWidget* parent = nullptr);

  // The preferences as the rows show them now; fields without a row keep their current value.
  Preferences preferences() const;

  QSpinBox* triggerNoteBox() const { return triggerNote_; }
  QComboBox* inputSourceBox() const { return inputSource_; }
  QComboBox* noteNamesBox() const { return noteNames_; }
  QComboBox* strumBox() const { return strum_; }
  QSpinBox* strumGapBox() const { return strumGap_; }
  QComboBox* languageBox() const { return language_; }
  QSpinBox* pressVelocityBox() const { return pressVelocity_; }
  QComboBox* instrumentBox() const { return instrument_; }
  QCheckBox* midiClockBox() const { return midiClock_; }

 private:
  // A row shows one field of the preferences; its writer puts the row's value back.
  using Writer = std::function<void(Preferences&)>;

  void addTriggerNoteRow();
  void addInputSourceRow(const QStringList& inputSources);
  void addNoteNamesRow();
  void addStrumRow();
  void addLanguageRow();
  void addPressVelocityRow();
  void addInstrumentRow();
  void addMidiClockRow();
  void showTriggerRange(int lowest);

  Preferences current_;
  QFormLayout* rows_;
  std::vector<Writer> writers_;
  QSpinBox* triggerNote_ = nullptr;
  QLabel* triggerRange_ = nullptr;
  QComboBox* inputSource_ = nullptr;
  QComboBox* noteNames_ = nullptr;
  QComboBox* strum_ = nullptr;
  QSpinBox* strumGap_ = nullptr;
  QComboBox* language_ = nullptr;
  QSpinBox* pressVelocity_ = nullptr;
  QComboBox* instrument_ = nullptr;
  QCheckBox* midiClock_ = nullptr;
};

}  // namespace kiravo
