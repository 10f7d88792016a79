// Saving into a folder that takes no writing: a German message, and the old file whole.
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

 private:
  QString folder_;
};

QTEST_MAIN(ReadOnlySaveTest)
#include "read_only_save_test.moc"
