// The chord board's form: a fixed-size widget with the board's controls, wired to the board's
// rules and to the MIDI port through the "Midi" group.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/board_value.h"
#include "board/progression.h"
#include "harmony/notation.h"
#include "shell/form/chord_drag.h"
#include "shell/form/held_presses.h"

namespace kiravo {

class ChordPlayer;
struct ShortMessage;
class InformationLine;
class KeyHistory;
class MidiOutPort;
class PanelLight;
class PreferencesHolder;
struct Preferences;

class KiravoView : public QWidget {
  Q_OBJECT

 public:
  KiravoView(MidiOutPort& port, ChordPlayer& player, KeyHistory& history,
             PreferencesHolder& preferences, QWidget* parent = nullptr);
  ~KiravoView() override;  // closes the MIDI port

  // The name --midi-out asked for; read by the MIDI start-up step.
  void setPreferredMidiDevice(const QString& name);
  // The device of an earlier run by its whole name; the start-up step takes it while it is listed
  // and --midi-out names none.
  void setRememberedMidiDevice(const QString& name);
  // The name of the device the selector shows; empty without one.
  QString midiDeviceName() const;

  // The board the form shows, and showing one: redrawn at once once the form is on screen.
  BoardValue board() const;
  void showBoard(const BoardValue& board);
  // The progression of the board's chords that a board file keeps and the export writes.
  const Progression& progression() const { return progression_; }
  void showProgression(const Progression& progression);
  // A user's change of the progression (the strip's): kept, and the board counts as changed.
  void editProgression(const Progression& progression);
  // Each step as the board names its chord now, "T: C dur".
  QStringList progressionTexts() const;
  // Play and Stop of the progression (the strip's button, F5): asked of whoever plays it in time.
  void setProgressionPlaying(bool playing);
  bool progressionPlaying() const { return progressionPlaying_; }
  // A bar of clicks before the first step, and the click on every beat; for the next play, the
  // click also while one plays. Not part of the board.
  bool countIn() const { return countIn_; }
  void setCountIn(bool on);
  bool click() const { return click_; }
  void setClick(bool on);
  // The step that sounds, -1 for none: the strip marks it.
  void showPlayingStep(int step);

  // "Immer im Vorderung": the check box and the window's place above the others.
  bool staysOnTop() const;
  void setStaysOnTop(bool onTop);

  // Start-up of the form; runs again for a new or opened document (and then ends with a refresh).
  // Without `withMidi` the first run leaves the MIDI device alone: startMidi opens it later.
  void startBoard(bool withMidi = true);
  // The MIDI start-up step of the first run, after the window is on screen: the device list, the
  // device opened; the board keeps its channel and octave. Presses, digit keys and Space since
  // the start play now, in their order with their releases.
  void startMidi();
  // The device list afresh after the MIDI system changed: the chosen entry kept, a vanished
  // device marked "(getrennt)" and named in the information line, and reopened when it returns.
  void refreshMidiDevices();
  // The toolbar's back button, which the main frame routes to the form.
  void returnToLastKey();

  // The chord panels lit now, because their chord sounds; in the order of the trigger digits.
  std::vector<int> litPanels() const;

  // The line at the bottom of the form on which every part of the program tells the user things.
  InformationLine& informationLine();

  // The MIDI file of the progression when it has steps, else of every chord the board plays now;
  // empty before the first refresh.
  std::vector<uint8_t> boardMidiFile() const;
  // The key the board shows, "C dur", for the name of that file.
  QString boardTitle() const;
  // The Ctrl-drag of a chord panel or of the progression, which tests drive without a real drag.
  ChordDragStarter& chordDrag() { return *drag_; }
  // What a Ctrl-drag of the progression carries: the file Ctrl+E writes of it, named after the
  // key and the steps ("C dur - T-S-D-T.mid"); none without steps.
  std::optional<DraggedChord> draggedProgression() const;
  // One whole message of the MIDI input, on the GUI thread: trigger notes, the sustain pedal and
  // everything that passes on to the output.
  void playMidiInput(const kiravo::ShortMessage& message);
  // One message the MIDI input played elsewhere (in the JACK process callback): only named in
  // the "Gehört:" field.
  void hearMidiInput(const kiravo::ShortMessage& message);
  // The chord of the trigger panel 1..7 that the MIDI input plays elsewhere, with its notes, for
  // the information line; 0 when none sounds there.
  void showInputChord(int slot, std::span<const int16_t> notes);
  // The "Gehört:" field's whole text: the chord last played at the input besides the trigger
  // notes; empty before the first.
  QString heardText() const;

  // The form's fixed size, 617 x 434 at 96 dpi.
  static QSize formSize();

 signals:
  // Emitted where the initial update fits the main frame to the form.
  void fitFrameRequested();
  // Emitted once the MIDI start-up step found no device matching the preferred name.
  void preferredMidiDeviceMissing(const QString& name);
  // Emitted when the remembered device is not listed; `chosen` plays instead (empty: none).
  void rememberedMidiDeviceMissing(const QString& name, const QString& chosen);
  // The user changed the board: a selection, a modulation, a return, the channel or the octave.
  void boardEdited();
  // After every refresh of the board, and when a progression is shown: whatever shows or plays
  // the board elsewhere takes the new value.
  void boardRefreshed();
  // A chord panel's chord started (pointer, digit, Space, trigger note).
  void chordStarted(int panelId);
  // The progression is to play or stop; the step that sounds changed.
  void progressionPlayingChanged(bool playing);
  void playingStepChanged(int step);
  // The count-in or the click was switched.
  void progressionSoundChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The picture, the controls, the "Midi" group and the board's rules over them.
  struct Parts;

  void startMidiDevices(const std::string& remembered);
  void orderTabs();
  void connectControls();
  void refreshBoard();
  // The chord panels' tooltips name the digit key and the trigger note that play them.
  void updatePlayTips();
  // What a Ctrl-drag of the panel carries; none where a press plays nothing.
  std::optional<DraggedChord> draggedChord(int panelId) const;
  // The naming system the board's names are shown in.
  NoteNaming noteNaming() const;
  // What the form takes from the preferences: the naming system (the board is renamed at once)
  // and how a press strikes its chord.
  void applyPreferences(const Preferences& preferences);
  // A press of the pointer on a chord panel, and its release over one.
  void playPanel(int panelId);
  void followInstrument();
  void releaseChords();
  // After every change of what sounds: the strum timer set for the next note, the information
  // line naming the chord, the pictures at Nah an der vorigen redrawn after a new chord.
  void followPlayer();
  // The notes held at the input besides the trigger notes: named in the "Gehört:" field, their
  // panel framed, their key estimated (hearMidiInput).
  void showHeardPanel(int panelId);
  // The "Lage" menu of a chord panel, at a point of the screen.
  void showVoicingMenu(int panelId, const QPoint& globalPosition);

  MidiOutPort& port_;
  ChordPlayer& player_;
  PreferencesHolder& preferences_;
  std::unique_ptr<Parts> parts_;
  // Until the first run's MIDI start-up step, what the user plays waits for the output.
  HeldPresses presses_;
  ChordDragStarter* drag_ = nullptr;  // a child of the form
  std::string preferredDevice_;
  std::string rememberedDevice_;
  QTimer strumTimer_;
  std::map<int, PanelLight*> lights_;  // children of the form, by chord panel
  Progression progression_;
  bool progressionPlaying_ = false;
  bool countIn_ = false;
  bool click_ = false;
  std::string inputChordLine_;  // what the input plays elsewhere, for the information line
  int inputChordPanel_ = -1;    // its panel, none (-1) when it sounds no chord
  int playsDrawn_ = 0;  // the chords played when the pictures last followed them
  bool initialUpdateDone_ = false;
  bool shown_ = false;
};

}  // namespace kiravo
