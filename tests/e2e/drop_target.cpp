// A window that takes drops, as a DAW or a file manager would, for the end-to-end test: it writes
// what a drop offered into a folder, then ends.
//
//   kiravo_drop_target FOLDER
//
// FOLDER/formats lists the MIME types offered, FOLDER/urls the URLs, FOLDER/audio-midi the bytes
// offered as audio/midi and FOLDER/file the bytes of the first local file, read at the drop.
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class DropTarget : public QWidget {
 public:
  explicit DropTarget(QString folder) : folder_(std::move(folder)) {
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("kiravo-drop-target"));
    setFixedSize(300, 200);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
  void dropEvent(QDropEvent* event) override {
    const QMimeData* data = event->mimeData();
    const QDir folder(folder_);
    QByteArray urls;
    for (const QUrl& url : data->urls()) urls += url.toString().toUtf8() + '\n';
    QByteArray file;
    if (!data->urls().isEmpty() && data->urls().first().isLocalFile()) {
      QFile dropped(data->urls().first().toLocalFile());
      if (dropped.open(QIODevice::ReadOnly)) file = dropped.readAll();
    }
    WriteFile(folder.filePath(QStringLiteral("urls")), urls);
    WriteFile(folder.filePath(QStringLiteral("audio-midi")),
              data->data(QStringLiteral("audio/midi")));
    WriteFile(folder.filePath(QStringLiteral("file")), file);
    // The list last: the test waits for it.
    WriteFile(folder.filePath(QStringLiteral("formats")),
              data->formats().join('\n').toUtf8() + '\n');
    event->acceptProposedAction();
    // Once the drop has been answered.
    QTimer::singleShot(200, qApp, &QApplication::quit);
  }

 private:
  QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  DropTarget target(QString::fromLocal8Bit(argv[1]));
  target.move(700, 100);
  target.show();
  return application.exec();
}
