// The "Akkordfolge" strip: the progression's steps named as the panels name their chords, and the
// ways to build it: record what is played, delete the last step, clear, a step's length, moving a
// step, the common cadences, the tempo, the loop, the count-in and the click; by mouse and by
// keyboard. A Ctrl-drag of the steps drags the whole progression as a MIDI file.
#pragma once

#include <QWidget>
#include <functional>

#include "board/progression.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kiravo {

class KiravoView;

class ProgressionStrip : public QWidget {
  Q_OBJECT

 public:
  ProgressionStrip(KiravoView& view, QWidget* parent = nullptr);

  // "Aufnehmen": every chord played from a panel is appended as a step.
  bool recording() const;
  // The steps as the list shows them, "T: C dur".
  QStringList stepTexts() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list and the controls anew from the view's progression and board.
  void showSteps();
  // A change of the progression, handed to the view, which keeps it and marks the board changed.
  void change(const std::function<bool(Progression&)>& edit);
  void chordPlayed(int panelId);
  int selectedStep() const;  // -1 without a selection

  KiravoView& view_;
  QListWidget* steps_;
  QPushButton* play_;
  QPushButton* record_;
  QPushButton* removeLast_;
  QPushButton* clear_;
  QSpinBox* beats_;
  QPushButton* left_;
  QPushButton* right_;
  QToolButton* cadences_;
  QSpinBox* tempo_;
  QCheckBox* loop_;
  QCheckBox* countIn_;
  QCheckBox* click_;
};

}  // namespace kiravo
