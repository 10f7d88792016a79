// The Ctrl-drag of a chord panel or of the progression strip: its chord or progression as a MIDI
// file in a temporary folder, offered as a file URL and as audio/midi, so that a DAW or a file
// manager takes it. Such a press plays nothing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMimeData;
class QWidget;

namespace kiravo {

// One chord as a file: its name and its bytes.
struct DraggedChord {
  QString fileName;
  QByteArray bytes;
};

// The MIME type the chord's bytes are offered under, beside the file's URL.
inline constexpr char MidiMimeType[] = "audio/midi";

// A file name for a chord's marker ("T: C maj7/#5" gives "T - C maj7_#5.mid"): characters that
// cannot stand in a file name on some system become '_'.
QString ChordFileName(const QString& marker);

// The drag's data: the file written into the folder, offered as its URL and as audio/midi. Null,
// with the German reason, when the file cannot be written.
std::unique_ptr<QMimeData> ChordDragData(const DraggedChord& chord, const QString& folder,
                                         QString* reason);

class ChordDragStarter : public QObject {
  Q_OBJECT

 public:
  // What a panel's drag carries; none when the panel plays nothing now.
  using ChordOf = std::function<std::optional<DraggedChord>(int panelId)>;
  // What the drag of any other watched widget carries; none when there is nothing to drag.
  using Carried = std::function<std::optional<DraggedChord>()>;
  // Runs the drag from the panel; QDrag by default, tests put their own in place.
  using DragRunner = std::function<void(QWidget* panel, std::unique_ptr<QMimeData> data)>;

  ChordDragStarter(ChordOf chordOf, QObject* parent);

  // Takes Ctrl-presses on the panel from now on.
  void watch(QWidget* panel, int panelId);
  // Takes Ctrl-presses on the widget from now on; a drag that cannot begin says `failure` with
  // the reason as its %1.
  void watch(QWidget* source, Carried carried, const QString& failure);
  void setDragRunner(DragRunner runner) { runDrag_ = std::move(runner); }

 signals:
  // The drag could not begin; the German reason.
  void dragFailed(const QString& reason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What a watched widget's drag carries, and what its failure says.
  struct Source {
    Carried carried;
    QString failure;
  };
  void startDrag(QWidget* widget, const Source& source);
  // A folder of its own for each drag, so that a file a program still reads is never replaced.
  QString nextFolder(QString* reason);

  ChordOf chordOf_;
  DragRunner runDrag_;
  std::map<QObject*, Source> sources_;
  QObject* pressed_ = nullptr;  // the widget of a Ctrl-press not yet dragged or released
  QPoint pressedAt_;
  std::unique_ptr<QTemporaryDir> folder_;  // made at the first drag, removed with the starter
  int drags_ = 0;
};

}  // namespace kiravo
