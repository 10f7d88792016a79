// The "Gehört:" field of the information row: the chord last played at the MIDI input, its other
// readings and the chords before it, and the key the playing suggests.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;
class QWidget;

namespace kiravo {

class HeardField {
 public:
  // The field is a label of the form in the information row, hidden until a chord is heard.
  explicit HeardField(QWidget& form);
  HeardField(const HeardField&) = delete;
  HeardField& operator=(const HeardField&) = delete;

  // A new chord: its text ("A moll (T(p))") and its other readings. The field keeps it until
  // the next one.
  void Show(const QString& text, const QStringList& otherReadings);
  // The key the playing suggests, "G dur" with its correlation; empty text for none.
  void SetKey(const QString& key, double correlation);

  // "Gehört: A moll (T(p))"; empty before the first chord.
  QString Text() const;
  QLabel& Label() { return *label_; }
  // The right edge of the field while it shows, else none (-1).
  int RightEdge() const;

  // How often the screen reader hears a change while notes keep changing.
  static constexpr int AnnounceGapMs = 300;

 private:
  void UpdateTip();
  void Announce();

  QLabel* label_;  // a child of the form
  QString chord_;
  QStringList recent_;  // the chords named before, newest first
  QStringList others_;
  QString key_;
  QTimer announceTimer_;
  QElapsedTimer sinceAnnounce_;
};

}  // namespace kiravo
