// The "Gehört:" field of the information row: the chord last played at the MIDI input, its other
// readings and the chords before it, and the key the playing suggests.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <functional>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace kiravo {

// The field's label: while a key is suggested, a double click, or Enter or Space with the focus on
// it, takes that key.
class HeardLabel : public QLabel {
  Q_OBJECT

 public:
  explicit HeardLabel(QWidget* form) : QLabel(form) {}

 signals:
  void activated();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class HeardField {
 public:
  // The field is a label of the form in the information row, hidden until a chord is heard.
  explicit HeardField(QWidget& form);
  HeardField(const HeardField&) = delete;
  HeardField& operator=(const HeardField&) = delete;

  // A new chord: its text ("A moll (T(p))") and its other readings. The field keeps it until
  // the next one.
  void Show(const QString& text, const QStringList& otherReadings);
  // The key the playing suggests, "G dur" with its correlation; empty text for none. While one is
  // suggested the field is reached with Tab and its action takes it.
  void SetKey(const QString& key, double correlation);
  // Called when the user takes the suggested key.
  void OnTakeKey(std::function<void()> take) { take_ = std::move(take); }
  bool HasKey() const { return !key_.isEmpty(); }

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

  HeardLabel* label_;  // a child of the form
  std::function<void()> take_;
  QString chord_;
  QStringList recent_;  // the chords named before, newest first
  QStringList others_;
  QString key_;
  QTimer announceTimer_;
  QElapsedTimer sinceAnnounce_;
};

}  // namespace kiravo
