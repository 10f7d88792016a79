// The information line at the bottom of the form: the newest message of any source, or its fixed
// text when no source has anything to say.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QLabel;

namespace kiravo {

// Who speaks on the line; each source has at most one message at a time.
enum class InfoSource {
  MidiDevice,  // the MIDI output and its devices
  Soundfont,   // the built-in synthesizer's soundfont
  MidiInput,   // the MIDI input and the source chosen for it
  MidiInputLoad,  // input dropped because it came faster than it could be played
  Document,    // board files and the remembered board
  Session,     // the session manager
  Export,      // the MIDI file of the board and the drag of a chord
  Chord,       // the chord that sounds
  Settings,    // the user's settings files
};

class InformationLine {
 public:
  // The label's text and place at this moment are the fixed text and its place.
  explicit InformationLine(QLabel& label);
  InformationLine(const InformationLine&) = delete;
  InformationLine& operator=(const InformationLine&) = delete;

  // The source's message replaces its earlier one and shows at once.
  void Show(InfoSource source, const QString& text);
  // The source's message goes; the newest remaining one, or the fixed text, shows again.
  void Clear(InfoSource source);

  // The whole text shown now (the label may elide it).
  QString Text() const;

  // Messages start right of this x (pixels of the form), where another field shares the row;
  // -1 gives them the whole row.
  void SetLeftLimit(int x);

 private:
  struct Message {
    InfoSource source;
    QString text;
  };

  void Update();

  QLabel& label_;
  QString fixedText_;
  QRect fixedPlace_;
  int leftLimit_ = -1;
  std::vector<Message> messages_;  // oldest first
};

}  // namespace kiravo
