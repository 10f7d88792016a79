// Files by their system names: the reasons a file cannot be read, names that are no UTF-8, and
// whole writes that leave the old file as it was when they fail.
#include "shell/app/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "frame_test_support.h"
#include "shell/app/file_name.h"

using kiravo::FileName;

namespace {

mode_t Mode(const QByteArray& path) {
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace

class FileIoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void readProblems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a plain file") << "lied.txt"
                                  << "";
    QTest::newRow("missing") << "fehlt.txt"
                             << "Sie existiert nicht.";
    QTest::newRow("below a file") << "lied.txt/mehr"
                                  << "Sie existiert nicht.";
    QTest::newRow("empty name") << ""
                                << "Sie existiert nicht.";
    QTest::newRow("a folder") << "ordner"
                              << "Das ist ein Ordner.";
    QTest::newRow("a pipe") << "rohr"
                            << "Das ist keine gewöhnliche Datei.";
    QTest::newRow("a device") << "/dev/null"
                              << "Das ist keine gewöhnliche Datei.";
    QTest::newRow("a link to a file") << "verweis"
                                      << "";
  }
  void readProblems() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(kiravo::test::WriteFile(path("lied.txt"), "Noten"));
    QDir(folder_->path()).mkdir(QStringLiteral("ordner"));
    ::mkfifo(QFile::encodeName(path("rohr")).constData(), 0600);
    QFile::link(path("lied.txt"), path("verweis"));
    const FileName file =
        FileName::FromText(name.isEmpty() || name.startsWith('/') ? name : path(name));
    QCOMPARE(kiravo::ReadProblem(file), reason);
    QFile opened;
    QString why;
    QCOMPARE(kiravo::OpenForReading(file, opened, &why), reason.isEmpty());
    QCOMPARE(why, reason);
    if (reason.isEmpty()) QCOMPARE(opened.readAll(), QByteArray("Noten"));
  }

  // A name the system gives as bytes that are no UTF-8 is read and written under exactly them.
  void namesThatAreNoUtf8() {
    const QByteArray raw = QFile::encodeName(folder_->path()) + "/\xff\xfe-lied.kiravo";
    const FileName name = FileName::FromSystem(raw);
    QCOMPARE(name.BaseText(), QStringLiteral("\uFFFD\uFFFD-lied.kiravo"));
    QCOMPARE(kiravo::ReadProblem(name), QStringLiteral("Sie existiert nicht."));
    QString reason;
    QVERIFY2(kiravo::WriteWholeFile(name, "Noten", &reason), qPrintable(reason));
    QVERIFY(::access(raw.constData(), F_OK) == 0);
    QVERIFY(!QFile::exists(name.Text()));  // the text names another file
    QCOMPARE(kiravo::ReadProblem(name), QString());
    QFile file;
    QVERIFY(kiravo::OpenForReading(name, file, &reason));
    QCOMPARE(file.readAll(), QByteArray("Noten"));
    ::unlink(raw.constData());  // Qt cannot remove it by its text
  }

  void writesNewFilesWithTheUsualPermissionsAndKeepsThoseOfOldOnes() {
    const QByteArray fresh = QFile::encodeName(path("neu.mid"));
    QVERIFY(kiravo::WriteWholeFile(FileName::FromSystem(fresh), "eins", nullptr));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(Mode(fresh), mode_t(0666 & ~mask));
    QCOMPARE(kiravo::test::FileContents(path("neu.mid")), QByteArray("eins"));

    QVERIFY(::chmod(fresh.constData(), 0640) == 0);
    QVERIFY(kiravo::WriteWholeFile(FileName::FromSystem(fresh), "zwei", nullptr));
    QCOMPARE(Mode(fresh), mode_t(0640));
    QCOMPARE(kiravo::test::FileContents(path("neu.mid")), QByteArray("zwei"));
    QCOMPARE(entries(), QStringList{"neu.mid"});
  }

  void aLinkIsFollowedToItsFile() {
    QVERIFY(kiravo::test::WriteFile(path("ziel.mid"), "alt"));
    QVERIFY(QFile::link(path("ziel.mid"), path("verweis.mid")));
    QVERIFY(kiravo::WriteWholeFile(FileName::FromText(path("verweis.mid")), "neu", nullptr));
    QVERIFY(QFileInfo(path("verweis.mid")).isSymLink());
    QCOMPARE(kiravo::test::FileContents(path("ziel.mid")), QByteArray("neu"));
  }

  void refusedWritesChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "ordner"
                              << "Das ist ein Ordner.";
    QTest::newRow("a pipe, which would block") << "rohr"
                                               << "Das ist keine gewöhnliche Datei.";
    QTest::newRow("a device") << "/dev/null"
                              << "Das ist keine gewöhnliche Datei.";
    QTest::newRow("no such folder") << "fehlt/x.mid"
                                    << "Den Ordner gibt es nicht.";
    QTest::newRow("below a file") << "alt.mid/x.mid"
                                  << "Den Ordner gibt es nicht.";
    QTest::newRow("empty name") << ""
                                << "Den Ordner gibt es nicht.";
  }
  void refusedWritesChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(folder_->path()).mkdir(QStringLiteral("ordner"));
    ::mkfifo(QFile::encodeName(path("rohr")).constData(), 0600);
    QVERIFY(kiravo::test::WriteFile(path("alt.mid"), "alt"));
    const QStringList before = entries();
    QString why;
    const QString target = name.isEmpty() || name.startsWith('/') ? name : path(name);
    QVERIFY(!kiravo::WriteWholeFile(FileName::FromText(target), "neu", &why));
    QCOMPARE(why, reason);
    QCOMPARE(entries(), before);
    QCOMPARE(kiravo::test::FileContents(path("alt.mid")), QByteArray("alt"));
  }

  // A folder the user may not enter: its files are there, but not for them.
  void aLockedFolderSaysAccessIsDenied() {
    if (::geteuid() == 0)
      QSKIP("root enters every folder; the command-line test runs this as another user");
    QDir(folder_->path()).mkdir(QStringLiteral("gesperrt"));
    QVERIFY(kiravo::test::WriteFile(path("gesperrt/lied.txt"), "Noten"));
    QVERIFY(::chmod(QFile::encodeName(path("gesperrt")).constData(), 0) == 0);
    const FileName inside = FileName::FromText(path("gesperrt/lied.txt"));
    QCOMPARE(kiravo::ReadProblem(inside), QStringLiteral("Der Zugriff ist nicht erlaubt."));
    QString why;
    QVERIFY(!kiravo::WriteWholeFile(FileName::FromText(path("gesperrt/neu.mid")), "x", &why));
    QCOMPARE(why, QStringLiteral("Der Zugriff ist nicht erlaubt."));
    ::chmod(QFile::encodeName(path("gesperrt")).constData(), 0700);
  }

  void cleanup() {
    ::chmod(QFile::encodeName(path("gesperrt")).constData(), 0700);
    folder_.reset();
  }

 private:
  QString path(const QString& name) const { return folder_->filePath(name); }
  QStringList entries() const {
    return QDir(folder_->path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
  }

  std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_GUILESS_MAIN(FileIoTest)
#include "file_io_test.moc"
