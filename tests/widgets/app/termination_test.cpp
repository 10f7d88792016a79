// SIGTERM and SIGINT end the built program cleanly (exit 0) where it waits at its start: in the
// message box of a damaged board file, and in the wait for the session manager's open.
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "frame_test_support.h"
#include "tests/support/fake_nsm_server.h"

class TerminationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { kiravo::test::UseTestSettingsFolder(); }

  void aSignalDuringTheStartUpMessageBoxExitsZero_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
  }
  void aSignalDuringTheStartUpMessageBoxExitsZero() {
    QFETCH(int, signal);
    const QString damaged = folder_.filePath(QStringLiteral("kaputt.kiravo"));
    QVERIFY(kiravo::test::WriteFile(damaged, "kiravo-board 1\nkey = Q\nquatsch\n"));
    QProcess program;
    start(program, {damaged}, {});
    // The trace names the message as its box opens; nothing closes the box but the signal.
    QVERIFY2(waitForError(program, "message box:"), qPrintable(errors_));
    QTest::qWait(200);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

  // A session manager that takes the announce and never sends the open.
  void sigtermDuringTheSessionWaitExitsZero() {
    kiravo::test::FakeNsmServer server;
    QVERIFY(server.Ok());
    QProcess program;
    start(program, {}, QString::fromStdString(server.Url()));
    QVERIFY(server.WaitFor(1, std::chrono::seconds(10)));
    ::kill(pid_t(program.processId()), SIGTERM);
    // Well before the five seconds the wait would last.
    QVERIFY(program.waitForFinished(2000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

 private:
  void start(QProcess& program, const QStringList& arguments, const QString& nsmUrl) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kiravo.debug=true"));
    environment.remove(QStringLiteral("NSM_URL"));
    if (!nsmUrl.isEmpty()) environment.insert(QStringLiteral("NSM_URL"), nsmUrl);
    program.setProcessEnvironment(environment);
    errors_.clear();
    program.start(QStringLiteral(KIRAVO_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
  }
  bool waitForError(QProcess& program, const char* text) {
    for (int i = 0; i < 300 && !errors_.contains(text); ++i) {
      program.waitForReadyRead(100);
      errors_ += program.readAllStandardError();
      if (program.state() != QProcess::Running) break;
    }
    return errors_.contains(text);
  }

  QTemporaryDir folder_;
  QByteArray errors_;
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
