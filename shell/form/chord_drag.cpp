/*
 * An event filter turns a left press with Ctrl held, followed by enough movement, into a drag. The
 * press is remembered in pressed_, the move past the drag distance asks the widget's source what
 * it carries, the bytes go into a fresh numbered folder, and the runner starts the drag. Events of
 * widgets not registered with watch pass through. A folder or file that cannot be made ends in
 * dragFailed; a source with nothing to carry ends the attempt silently.
 */
#include "shell/form/chord_drag.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include "shell/app/file_io.h"

namespace kiravo {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ChordDrag", text); }

void RunQDrag(QWidget* panel, std::unique_ptr<QMimeData> data) {
  auto* drag = new QDrag(panel);  // Qt deletes it when the drag ends
  drag->setMimeData(data.release());
  // Copy is the only action offered, so a target is not told that it may move the file out of the
  // folder.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

}  // namespace

QString ChordFileName(const QString& marker) {
  QString name = marker;
  // This must come before the loop, which would turn the colon into '_' and give "T_ C" instead of
  // "T - C".
  name.replace(QStringLiteral(": "), QStringLiteral(" - "));
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  return name + QStringLiteral(".mid");
}

std::unique_ptr<QMimeData> ChordDragData(const DraggedChord& chord, const QString& folder,
                                         QString* reason) {
  const QString path = QDir(folder).filePath(chord.fileName);
  if (!WriteWholeFile(FileName::FromText(path), chord.bytes, reason)) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromLocalFile(path)});
  data->setData(QString::fromLatin1(MidiMimeType), chord.bytes);
  return data;
}

ChordDragStarter::ChordDragStarter(ChordOf chordOf, QObject* parent)
    : QObject(parent), chordOf_(std::move(chordOf)), runDrag_(RunQDrag) {}

void ChordDragStarter::watch(QWidget* panel, int panelId) {
  watch(
      panel, [this, panelId] { return chordOf_(panelId); },
      Tr(QT_TRANSLATE_NOOP("ChordDrag", "Der Akkord kann nicht gezogen werden: %1")));
}

void ChordDragStarter::watch(QWidget* source, Carried carried, const QString& failure) {
  // Watching a widget again replaces what it carries.
  sources_[source] = Source{std::move(carried), failure};
  source->installEventFilter(this);
  // A widget that goes before the starter takes its drag with it.
  connect(source, &QObject::destroyed, this, [this, source] {
    sources_.erase(source);
    if (pressed_ == source) pressed_ = nullptr;
  });
}

bool ChordDragStarter::eventFilter(QObject* watched, QEvent* event) {
  const auto source = sources_.find(watched);
  if (source == sources_.end()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
        return false;
      pressed_ = watched;
      pressedAt_ = mouse->position().toPoint();
      return true;  // a Ctrl-press plays nothing
    }
    case QEvent::MouseMove: {
      if (pressed_ != watched) return false;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) return false;
      // The distance is the sum of both axes: with a drag distance of 10, a move by 6 and 3 is
      // still swallowed, one by 6 and 4 starts the drag.
      if ((mouse->position().toPoint() - pressedAt_).manhattanLength() <
          QApplication::startDragDistance()) {
        return true;
      }
      // Cleared before the drag, which may take the button's release for itself; otherwise a later
      // move could start a second drag from the same press.
      pressed_ = nullptr;
      startDrag(static_cast<QWidget*>(watched), source->second);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (pressed_ != watched) return false;
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      pressed_ = nullptr;
      return true;  // nor does its release end anything
    }
    default:
      return false;
  }
}

void ChordDragStarter::startDrag(QWidget* widget, const Source& source) {
  // Asked now, not at the press, so the drag carries what the source gives when it starts.
  const std::optional<DraggedChord> chord = source.carried();
  if (!chord) return;
  QString reason;
  const QString folder = nextFolder(&reason);
  std::unique_ptr<QMimeData> data;
  if (!folder.isEmpty()) data = ChordDragData(*chord, folder, &reason);
  if (!data) {
    emit dragFailed(source.failure.arg(reason));
    return;
  }
  runDrag_(widget, std::move(data));
}

QString ChordDragStarter::nextFolder(QString* reason) {
  if (!folder_) {
    folder_ = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("kiravo-XXXXXX")));
    if (!folder_->isValid()) {
      *reason = Tr(QT_TRANSLATE_NOOP(
                       "ChordDrag",
                       "Im Ordner für vorläufige Dateien „%1“ lässt sich kein Ordner anlegen."))
                    .arg(QDir::tempPath());
      // Without the reset the invalid folder would be kept; this way the next drag tries again.
      folder_.reset();
      return {};
    }
  }
  // The count goes up even when mkpath then fails, so no number is tried twice: the first drag
  // gets "1", the next "2".
  const QString folder = folder_->filePath(QString::number(++drags_));
  if (!QDir().mkpath(folder)) {
    *reason =
        Tr(QT_TRANSLATE_NOOP("ChordDrag", "Der Ordner „%1“ lässt sich nicht anlegen.")).arg(folder);
    return {};
  }
  return folder;
}

}  // namespace kiravo
