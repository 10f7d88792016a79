// What `cmake --install` put into a prefix: program, desktop entry with its board file type and
// session keys, the type's description, and a MIME database that knows board files.
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The stage macro has to expand to a string literal, because it is joined to the slash at compile
// time. Paths are given relative to the prefix, so "bin/kiravo" becomes the stage directory
// followed by "/bin/kiravo".
QString Staged(const QString& path) { return QStringLiteral(KIRAVO_STAGE "/") + path; }
const QString AppId = QStringLiteral(KIRAVO_APP_ID);

}  // namespace

class InstalledFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void filesAreInPlace() {
    for (const QString& path :
         {QStringLiteral("bin/kiravo"), "share/applications/" + AppId + ".desktop",
          "share/mime/packages/" + AppId + ".xml", "share/metainfo/" + AppId + ".metainfo.xml",
          "share/icons/hicolor/scalable/apps/" + AppId + ".svg"}) {
      // QVERIFY2 leaves the test function at the first missing file, so its message names one path
      // and the later ones stay unchecked.
      QVERIFY2(QFileInfo::exists(Staged(path)), qPrintable(path));
    }
    QVERIFY2(QFileInfo::exists(Staged("share/mime/mime.cache")), "the MIME database was not made");
  }

  void desktopEntryIsValidAndNamesTheTypeAndTheSession() {
    const QString entry = Staged("share/applications/" + AppId + ".desktop");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    // Also false when the validator could not be started, so the tool must be installed where the
    // test runs.
    QVERIFY(validate.waitForFinished());
    // Anything on standard output fails the test, even a remark that leaves the exit code at 0.
    QCOMPARE(validate.readAll(), QByteArray());
    QCOMPARE(validate.exitCode(), 0);
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line :
         {QByteArray("Exec=kiravo %f"), QByteArray("MimeType=application/x-kiravo-board;"),
          QByteArray("X-NSM-Capable=true"), QByteArray("X-NSM-Exec=kiravo")}) {
      // Whole lines are compared, so an added argument after "%f" counts as a missing line.
      QVERIFY2(lines.contains(line), line.constData());
    }
  }

  // Known by its name, and by its first line where the name says nothing.
  void boardFilesHaveTheirType() {
    QTemporaryDir folder;
    const QString named = folder.filePath("lied.kiravo");
    const QString bare = folder.filePath("lied");
    for (const QString& path : {named, bare}) {
      // The file object ends with each pass, which flushes and closes the file before the type
      // lookup reads it.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("kiravo-board 1\nkey = C\n");
    }
    const QMimeDatabase types;
    QCOMPARE(types.mimeTypeForFile(named).name(), QStringLiteral("application/x-kiravo-board"));
    QCOMPARE(types.mimeTypeForFile(bare).name(), QStringLiteral("application/x-kiravo-board"));
    // An unknown name gives an invalid type with an empty comment.
    QCOMPARE(types.mimeTypeForName("application/x-kiravo-board").comment().isEmpty(), false);
  }
};

QTEST_GUILESS_MAIN(InstalledFilesTest)
#include "installed_files_test.moc"
