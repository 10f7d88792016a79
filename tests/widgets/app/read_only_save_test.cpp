// Saving into a folder that takes no writing, or onto a read-only file: a German message, and
// the old file whole.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QTest>

#include "app_rig.h"
#include "frame_test_support.h"

using kiravo::test::AppRig;
using kiravo::test::Contents;

class ReadOnlySaveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    kiravo::test::UseTestSettingsFolder();
    folder_ = qEnvironmentVariable("KIRAVO_READ_ONLY_FOLDER");
    QVERIFY2(!folder_.isEmpty(), "run me through tests/support/with-read-only-folder.sh");
  }

  void saveShowsTheMessageAndKeepsTheOldFile() {
    const QString old = folder_ + QStringLiteral("/alt.kiravo");
    const QByteArray before = Contents(old);
    QCOMPARE(before, QByteArray("kiravo-board 1\nkey = D\n"));
    AppRig rig;
    rig.activate();
    rig.openWithCtrlO(old);
    QCOMPARE(rig.keyRow(), 2);
    rig.chooseKey(5);

    rig.press(Qt::Key_S);  // a board file: written without a question
    QCOMPARE(rig.dialogs->saveQuestions, 0);
    QCOMPARE(rig.dialogs->errors.size(), 1);
    // A folder without write permission, or (as root) a read-only mount.
    const QString message = QStringLiteral(
        "Die Datei „%1“ kann nicht gespeichert werden: %2 Die "
        "alte Datei bleibt, wie sie war.");
    const QStringList expected{
        message.arg(old, QStringLiteral("Der Zugriff ist nicht erlaubt.")),
        message.arg(old, QStringLiteral("Der Datenträger ist schreibgeschützt."))};
    QVERIFY2(expected.contains(rig.dialogs->errors.last()), qPrintable(rig.dialogs->errors.last()));
    QCOMPARE(Contents(old), before);

    rig.dialogs->saveAnswer = folder_ + QStringLiteral("/neu.kiravo");
    rig.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rig.dialogs->errors.size(), 2);
    QVERIFY(!QFileInfo::exists(rig.dialogs->saveAnswer));
    QCOMPARE(rig.caption(), QStringLiteral("alt.kiravo - Kiravo"));
    QCOMPARE(QDir(folder_).entryList(QDir::Files), QStringList{"alt.kiravo"});
  }

  // A file of mode 0444 in a folder the user may write: refused by name, as root too, and kept.
  void aReadOnlyFileIsRefusedByName() {
    QTemporaryDir writable;
    const QString old = writable.filePath(QStringLiteral("nur-lesen.kiravo"));
    QVERIFY(kiravo::test::WriteFile(old, "kiravo-board 1\nkey = D\n"));
    const QByteArray name = QFile::encodeName(old);
    QCOMPARE(::chmod(name.constData(), 0444), 0);
    AppRig rig;
    rig.activate();
    rig.openWithCtrlO(old);
    rig.chooseKey(5);
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->errors.size(), 1);
    QCOMPARE(rig.dialogs->errors.last(),
             QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden: Sie ist "
                            "schreibgeschützt. Die alte Datei bleibt, wie sie war.")
                 .arg(old));
    QCOMPARE(Contents(old), QByteArray("kiravo-board 1\nkey = D\n"));
    struct stat status {};
    QCOMPARE(::stat(name.constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
    QCOMPARE(QDir(writable.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"nur-lesen.kiravo"});
  }

 private:
  QString folder_;
};

QTEST_MAIN(ReadOnlySaveTest)
#include "read_only_save_test.moc"
