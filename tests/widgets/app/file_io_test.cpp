// Files by their system names: the reasons a file cannot be read, names that are no UTF-8, and
// whole writes that leave the old file as it was when they fail.
#include "shell/app/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "frame_test_support.h"
#include "shell/app/app_settings.h"
#include "shell/app/file_name.h"

using kiravo::FileName;

namespace {

// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type: a plain
// file with st_mode 0100640 gives 0640. stat follows links, so a link yields the mode of its
// target. 0 also stands for a failed stat, so use it only where a nonzero mode is expected.
mode_t Mode(const QByteArray& path) {
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The edges of the file writer and the settings reader.
enum class Edge {
  SettingsPipe,   // a pipe where the settings file belongs
  ReadOnly,       // a target of mode 0444 in a folder the user may write
  DanglingLink,   // a link to a file that is not there yet
  Leftover,       // temporary files of saves before, one of them still being written
  OwnerKept,      // a target of another owner and group
};

// Whoever holds the other end of a pipe learns when a reader opens it: a thread that waits to
// open it for writing.
class PipeWatch {
 public:
  // The thread starts here and blocks in open until someone opens the pipe for reading. The pipe
  // must exist before: on a missing one, open fails at once and the watch would report a reader
  // that never came.
  explicit PipeWatch(QByteArray pipe)
      : pipe_(std::move(pipe)), writer_([this] {
          const int fd = ::open(pipe_.constData(), O_WRONLY);
          if (!released_) opened_ = true;
          if (fd >= 0) ::close(fd);
        }) {}
  // Whether anyone but the watch itself opened the pipe for reading.
  bool OpenedForReading() {
    // Set first, so that the reader opened on the next line is not counted as a foreign one.
    released_ = true;
    // If the thread still waits, this read end lets it go. O_NONBLOCK keeps this call itself from
    // waiting for a writer.
    const int fd = ::open(pipe_.constData(), O_RDONLY | O_NONBLOCK);
    // Call this method exactly once in the life of a watch. Destroying a thread that was not
    // joined ends the program, and joining it twice throws. After the join opened_ no longer
    // changes.
    writer_.join();
    if (fd >= 0) ::close(fd);
    return opened_;
  }

 private:
  QByteArray pipe_;
  std::atomic<bool> released_{false};
  std::atomic<bool> opened_{false};
  // Must stay the last member: members are initialised in the order of declaration, and the thread
  // uses the path and both flags as soon as it runs.
  std::thread writer_;
};

}  // namespace

// Lets QTest carry an Edge in a data column. It stands outside the unnamed namespace because the
// macro must be used at global scope.
Q_DECLARE_METATYPE(Edge)

class FileIoTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls init before each test and, where a test has data, before each row, so every row
  // starts with an empty folder of its own.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  // An empty reason means that the file can be read. A link is judged by what it points to, and a
  // path that goes on below a plain file counts as missing.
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
    // Empty and absolute names are passed on unchanged. Put through path(), the empty name would
    // become the test folder itself and the row would test something else.
    const FileName file =
        FileName::FromText(name.isEmpty() || name.startsWith('/') ? name : path(name));
    QCOMPARE(kiravo::ReadProblem(file), reason);
    QFile opened;
    QString why;
    // Both functions must agree: OpenForReading succeeds exactly when ReadProblem has nothing to
    // say, and gives the same reason otherwise. The pipe row also shows that neither of them waits
    // for a writer.
    QCOMPARE(kiravo::OpenForReading(file, opened, &why), reason.isEmpty());
    QCOMPARE(why, reason);
    if (reason.isEmpty()) QCOMPARE(opened.readAll(), QByteArray("Noten"));
  }

  // A name the system gives as bytes that are no UTF-8 is read and written under exactly them.
  void namesThatAreNoUtf8() {
    // The bytes FF and FE never occur in UTF-8, so this name cannot survive a round trip through
    // QString.
    const QByteArray raw = QFile::encodeName(folder_->path()) + "/\xff\xfe-lied.kiravo";
    const FileName name = FileName::FromSystem(raw);
    // Each of the two bytes becomes one replacement character, which is for display only.
    QCOMPARE(name.BaseText(), QStringLiteral("\uFFFD\uFFFD-lied.kiravo"));
    QCOMPARE(kiravo::ReadProblem(name), QStringLiteral("Sie existiert nicht."));
    QString reason;
    QVERIFY2(kiravo::WriteWholeFile(name, "Noten", &reason), qPrintable(reason));
    // Asks the system with the raw bytes, because a QString could not express this name.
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
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(Mode(fresh), mode_t(0666 & ~mask));
    QCOMPARE(kiravo::test::FileContents(path("neu.mid")), QByteArray("eins"));

    // 0640 differs from what a new file gets under the common mask 022, so a writer that replaces
    // the file without carrying over its mode is noticed.
    QVERIFY(::chmod(fresh.constData(), 0640) == 0);
    QVERIFY(kiravo::WriteWholeFile(FileName::FromSystem(fresh), "zwei", nullptr));
    QCOMPARE(Mode(fresh), mode_t(0640));
    QCOMPARE(kiravo::test::FileContents(path("neu.mid")), QByteArray("zwei"));
    // The list includes hidden files, so a temporary file left by either save would show up here.
    QCOMPARE(entries(), QStringList{"neu.mid"});
  }

  void aLinkIsFollowedToItsFile() {
    QVERIFY(kiravo::test::WriteFile(path("ziel.mid"), "alt"));
    QVERIFY(QFile::link(path("ziel.mid"), path("verweis.mid")));
    QVERIFY(kiravo::WriteWholeFile(FileName::FromText(path("verweis.mid")), "neu", nullptr));
    // A writer that renamed its new file over the link would leave a plain file here and the old
    // text in ziel.mid.
    QVERIFY(QFileInfo(path("verweis.mid")).isSymLink());
    QCOMPARE(kiravo::test::FileContents(path("ziel.mid")), QByteArray("neu"));
  }

  // For the writer a missing name is no fault, only a missing folder is. So the empty name and a
  // path below a plain file give the folder's reason here, while reading reports a file that does
  // not exist.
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
    // Taken after the folder, the pipe and the old file were made, so any difference later comes
    // from the refused write.
    const QStringList before = entries();
    QString why;
    const QString target = name.isEmpty() || name.startsWith('/') ? name : path(name);
    QVERIFY(!kiravo::WriteWholeFile(FileName::FromText(target), "neu", &why));
    QCOMPARE(why, reason);
    QCOMPARE(entries(), before);
    QCOMPARE(kiravo::test::FileContents(path("alt.mid")), QByteArray("alt"));
  }

  // What a user's folder holds beside the target, and what the writer (or the settings reader)
  // makes of it: the file written or refused with the reason, the folder's entries after it.
  void writerAndSettingsAtTheirEdges_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("entriesAfter");
    // The "@" stands for the temporary folder, whose name changes from run to run; the test puts
    // it in before comparing.
    QTest::newRow("a pipe as the settings file: named, never opened")
        << Edge::SettingsPipe << false
        << "Die Einstellungen „@/Local AppWizard-Generated Applications/Kiravo.conf“ sind keine "
           "gewöhnliche Datei; Kiravo liest und schreibt sie nicht."
        << QStringList{"Local AppWizard-Generated Applications"};
    QTest::newRow("a read-only target") << Edge::ReadOnly << false << "Sie ist schreibgeschützt."
                                        << QStringList{"lied.kiravo"};
    QTest::newRow("a dangling link: its file is written")
        << Edge::DanglingLink << true << "" << QStringList{"lied.kiravo", "ziel.kiravo"};
    // Of the four leftovers, .kiravo-0.tmp and .kiravo-a1b2c3d4.tmp must go. .kiravo-1f2e3d.tmp
    // stays because the test holds it locked, and .kiravo-notizen.tmp stays although nobody locks
    // it, as a file of the user's that merely looks similar. The list is in the name order that
    // entries() returns.
    QTest::newRow("leftovers removed, a running save's file kept")
        << Edge::Leftover << true << ""
        << QStringList{".kiravo-1f2e3d.tmp", ".kiravo-notizen.tmp", "lied.kiravo"};
    QTest::newRow("owner and group kept") << Edge::OwnerKept << true << ""
                                          << QStringList{"lied.kiravo"};
  }
  void writerAndSettingsAtTheirEdges() {
    QFETCH(Edge, edge);
    QFETCH(bool, written);
    QFETCH(QString, reason);
    QFETCH(QStringList, entriesAfter);
    const QByteArray target = QFile::encodeName(path("lied.kiravo"));
    QString why;
    if (edge == Edge::SettingsPipe) {
      // Must be set before UserSettings is called, so that the settings path leads into the test
      // folder.
      qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->path()));
      QDir(folder_->path()).mkdir(QStringLiteral("Local AppWizard-Generated Applications"));
      const QByteArray pipe =
          QFile::encodeName(path("Local AppWizard-Generated Applications/Kiravo.conf"));
      QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
      // Started only once the pipe exists, and before the settings are touched, so that it sees
      // any reader from the first access on.
      PipeWatch watch(pipe);
      {
        // The inner block ends the life of the QSettings before the watch is asked, because its
        // destructor may still write out changes. The invalid value shows that nothing was read,
        // and the write with sync must not reach the pipe either.
        QSettings settings = kiravo::UserSettings();
        QCOMPARE(settings.value(QStringLiteral("Board/Key")), QVariant());
        settings.setValue(QStringLiteral("Board/Key"), QStringLiteral("D"));
        settings.sync();
      }
      why = kiravo::SettingsProblem().replace(folder_->path(), QStringLiteral("@"));
      QVERIFY(!watch.OpenedForReading());
      // The pipe must still be there as a pipe, not replaced by a settings file of the same name.
      QVERIFY(QFileInfo(QFile::decodeName(pipe)).isFile() == false);
      // QDir::System is needed to list a pipe at all. A single entry shows that no lock or
      // temporary file was left beside it.
      QCOMPARE(QDir(path("Local AppWizard-Generated Applications"))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
               QStringList{"Kiravo.conf"});
      qunsetenv("XDG_CONFIG_HOME");
      QCOMPARE(why, reason);
      QCOMPARE(entries(), entriesAfter);
      return;
    }

    QVERIFY(kiravo::test::WriteFile(path("lied.kiravo"), "alt"));
    int running = -1;  // a save that is being written holds its file locked
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    switch (edge) {
      case Edge::ReadOnly:
        QCOMPARE(::chmod(target.constData(), 0444), 0);
        break;
      case Edge::DanglingLink:
        QFile::remove(path("lied.kiravo"));
        // The link's target is a relative name, which the system resolves from the folder of the
        // link, not from the working directory. The plain file had to be removed first, since a
        // link cannot be made over an existing name.
        QVERIFY(QFile::link(QStringLiteral("ziel.kiravo"), path("lied.kiravo")));
        break;
      case Edge::Leftover:
        for (const char* name : {".kiravo-0.tmp", ".kiravo-a1b2c3d4.tmp", ".kiravo-1f2e3d.tmp",
                                 ".kiravo-notizen.tmp"})
          QVERIFY(kiravo::test::WriteFile(path(name), "halb"));
        // The lock belongs to this one opening of the file, so it also holds against another
        // opening in the same process. The descriptor must stay open until the save below is done.
        running = ::open(QFile::encodeName(path(".kiravo-1f2e3d.tmp")).constData(), O_RDONLY);
        QCOMPARE(::flock(running, LOCK_EX | LOCK_NB), 0);
        break;
      case Edge::OwnerKept:
        // Root may give a file to any ids, even ones without an account. Another user may only
        // choose among their own groups: with groups 100 and 27 and the current group 100, the
        // file goes to 27. With a single group the ids stay as they are.
        if (::geteuid() == 0) {
          owner = 4321;
          group = 4322;
        } else if (gid_t groups[64]; ::getgroups(64, groups) > 1) {
          group = groups[0] == group ? groups[1] : groups[0];  // another group of the user's
        }
        QCOMPARE(::chown(target.constData(), owner, group), 0);
        QCOMPARE(::chmod(target.constData(), 0640), 0);
        break;
      // Handled and left above; the case is here so that the switch names every edge.
      case Edge::SettingsPipe:
        break;
    }

    const bool wrote = kiravo::WriteWholeFile(FileName::FromSystem(target), "neu", &why);
    // Closing the descriptor releases the lock, after the save had to respect it.
    if (running >= 0) ::close(running);
    QCOMPARE(wrote, written);
    // On success the writer must leave the reason empty, which is why the rows that are written
    // carry "".
    QCOMPARE(why, reason);
    QCOMPARE(entries(), entriesAfter);
    struct stat status {};
    // stat follows the link, so in the dangling case this succeeds only if the missing target has
    // been created.
    QCOMPARE(::stat(target.constData(), &status), 0);
    QCOMPARE(kiravo::test::FileContents(path("lied.kiravo")), written ? "neu" : "alt");
    if (edge == Edge::ReadOnly) QCOMPARE(status.st_mode & 07777, mode_t(0444));
    if (edge == Edge::DanglingLink) {
      QVERIFY(QFileInfo(path("lied.kiravo")).isSymLink());
      QCOMPARE(kiravo::test::FileContents(path("ziel.kiravo")), QByteArray("neu"));
    }
    if (edge == Edge::OwnerKept) {
      QCOMPARE(status.st_uid, owner);
      QCOMPARE(status.st_gid, group);
      QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }
  }

  // A folder the user may not enter: its files are there, but not for them.
  void aLockedFolderSaysAccessIsDenied() {
    // The mode bits of a folder do not stop root, so the refusal could not be seen.
    if (::geteuid() == 0)
      QSKIP("root enters every folder; the command-line test runs this as another user");
    QDir(folder_->path()).mkdir(QStringLiteral("gesperrt"));
    QVERIFY(kiravo::test::WriteFile(path("gesperrt/lied.txt"), "Noten"));
    // Without the search right nothing below the folder can be looked up, neither the existing
    // file nor the new one, so reading and writing must give the same reason.
    QVERIFY(::chmod(QFile::encodeName(path("gesperrt")).constData(), 0) == 0);
    const FileName inside = FileName::FromText(path("gesperrt/lied.txt"));
    QCOMPARE(kiravo::ReadProblem(inside), QStringLiteral("Der Zugriff ist nicht erlaubt."));
    QString why;
    QVERIFY(!kiravo::WriteWholeFile(FileName::FromText(path("gesperrt/neu.mid")), "x", &why));
    QCOMPARE(why, QStringLiteral("Der Zugriff ist nicht erlaubt."));
    ::chmod(QFile::encodeName(path("gesperrt")).constData(), 0700);
  }

  // Runs even when a check ended the test early. The rights are given back first, because a locked
  // folder could not be emptied and would be left behind; in tests without that folder the chmod
  // merely fails.
  void cleanup() {
    ::chmod(QFile::encodeName(path("gesperrt")).constData(), 0700);
    folder_.reset();
  }

 private:
  QString path(const QString& name) const { return folder_->filePath(name); }
  // Hidden shows temporary files that start with a dot, System shows pipes and links without a
  // target. Sorting by name makes the lists comparable with the fixed ones in the rows.
  QStringList entries() const {
    return QDir(folder_->path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
  }

  // Held by pointer so that cleanup can delete the folder with its contents and init can make a
  // new one for the next row.
  std::unique_ptr<QTemporaryDir> folder_;
};

// Builds only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(FileIoTest)
#include "file_io_test.moc"
