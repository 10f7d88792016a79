// The command line: a document to open, --midi-out, --help, --version, and German errors.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "frame_test_support.h"
#include "shell/app_command_line.h"
#include "shell/app_version.h"

using kiravo::CommandLine;
using Action = kiravo::CommandLine::Action;

// The table below stores its cells by meta-type, so addColumn and QFETCH need Action known to that
// system. The macro belongs at global scope, ahead of its first use.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the test functions, and a failed check here stops them all. The
  // rows rely on what it creates: lied.txt, ordner and rohr. Nothing creates fehlt.txt, which the
  // missing-file rows depend on.
  void initTestCase() {
    kiravo::test::UseTestSettingsFolder();
    QVERIFY(folder_.isValid());
    QFile readable(path("lied.txt"));
    QVERIFY(readable.open(QIODevice::WriteOnly));
    readable.write("Noten\n");
    readable.close();
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("ordner")));
    // Opening a FIFO for reading normally blocks until a writer appears, and no writer ever comes
    // here. The reader therefore has to refuse it by its kind before opening it, or the pipe row
    // would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(path("rohr")).constData(), 0600), 0);
  }

  // The values of a row must follow the order and types of these columns. An "@" in arguments,
  // document and messagePart is expanded when the row runs, as the folder's name differs from run
  // to run. An empty messagePart matches any message.
  void readsTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("midiOut");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("nothing") << QStringList{} << Action::Start << 0 << ""
                             << ""
                             << "";
    QTest::newRow("a file") << QStringList{"@/lied.txt"} << Action::Start << 0 << "@/lied.txt"
                            << ""
                            << "";
    QTest::newRow("--midi-out NAME")
        << QStringList{"--midi-out", "midi-monitor"} << Action::Start << 0 << ""
        << "midi-monitor"
        << "";
    QTest::newRow("--midi-out=NAME") << QStringList{"--midi-out=Synth"} << Action::Start << 0 << ""
                                     << "Synth"
                                     << "";
    // "offscreen" is the value of -platform, while -reverse takes none. Were "offscreen" read as a
    // document, lied.txt would be the second one and the row would end in the two-files error.
    QTest::newRow("Qt's options pass")
        << QStringList{"-platform", "offscreen", "-reverse", "--midi-out", "x", "@/lied.txt"}
        << Action::Start << 0 << "@/lied.txt"
        << "x"
        << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << 0 << ""
                            << ""
                            << "Aufruf: kiravo [Optionen] [Datei]";
    QTest::newRow("-h") << QStringList{"-h"} << Action::ShowHelp << 0 << ""
                        << ""
                        << "--midi-out NAME";
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion << 0 << ""
                               << "" << kiravo::VersionLine();
    QTest::newRow("-v") << QStringList{"-v"} << Action::ShowVersion << 0 << ""
                        << "" << kiravo::KiravoVersion();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "kiravo: Unbekannte Option „--bogus“.";
    QTest::newRow("--midi-out without a name")
        << QStringList{"--midi-out"} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "Bei „--midi-out“ fehlt der Wert.";
    // Here a value is present but blank, so the expected message differs from the row above, where
    // the value is absent.
    QTest::newRow("--midi-out with blanks")
        << QStringList{"--midi-out", "  "} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "fehlt der Name des Geräts";
    // The same path twice still counts as two documents; duplicates are not merged.
    QTest::newRow("two files") << QStringList{"@/lied.txt", "@/lied.txt"} << Action::Fail
                               << kiravo::ExitUsage << ""
                               << ""
                               << "nur eine Datei";
    QTest::newRow("missing file")
        << QStringList{"@/fehlt.txt"} << Action::Fail << kiravo::ExitDocumentUnreadable << ""
        << ""
        << "„@/fehlt.txt“ kann nicht geöffnet werden: Sie existiert nicht.";
    QTest::newRow("a folder") << QStringList{"@/ordner"} << Action::Fail
                              << kiravo::ExitDocumentUnreadable << ""
                              << ""
                              << "Ordner";
    QTest::newRow("a pipe, which would block")
        << QStringList{"@/rohr"} << Action::Fail << kiravo::ExitDocumentUnreadable << ""
        << ""
        << "keine gewöhnliche Datei";
    // After "--" the text is a file name, so the expected exit code is that of an unreadable
    // document and not ExitUsage. The name is relative, so the row needs a working directory
    // without such a file.
    QTest::newRow("a file named like an option")
        << QStringList{"--", "--midi-out"} << Action::Fail << kiravo::ExitDocumentUnreadable << ""
        << ""
        << "„--midi-out“";
  }
  void readsTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, exitCode);
    QFETCH(QString, document);
    QFETCH(QString, midiOut);
    QFETCH(QString, messagePart);
    // The first element is the program's own name, as in argv, and is not an argument to read.
    QStringList line{QStringLiteral("/usr/bin/kiravo")};
    for (const QString& argument : arguments) line << here(argument);
    const CommandLine result = kiravo::ReadCommandLine(line);
    QCOMPARE(result.action, action);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.documentPath, here(document));
    QCOMPARE(result.midiOut, midiOut);
    QVERIFY2(result.message.contains(here(messagePart)), qPrintable(result.message));
  }

  void unreadableFileFails() {
    // Root bypasses the permission bits, so the file would open and the expected failure would not
    // come.
    if (::geteuid() == 0) QSKIP("root reads every file");
    const QString locked = path("gesperrt.txt");
    QFile file(locked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Leaves the owner write permission alone, so reading is denied. The folder can still be
    // removed afterwards, since deleting a file depends on the rights of its directory.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    const CommandLine result = kiravo::ReadCommandLine({QStringLiteral("kiravo"), locked});
    QCOMPARE(result.action, Action::Fail);
    QCOMPARE(result.exitCode, kiravo::ExitDocumentUnreadable);
    QVERIFY(result.message.contains(QStringLiteral("nicht erlaubt")));
  }

  // The program itself answers these without a display and without opening a window.
  void programAnswersWithoutADisplay_data() {
    // The exit codes are plain numbers here, so they pin what a shell sees. The other table
    // compares with the constants and would follow a change to them.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << "Kiravo, " + kiravo::VersionLine() + "\n"
                               << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--midi-out NAME"
                            << "";
    QTest::newRow("missing file") << QStringList{"@/fehlt.txt"} << 1 << ""
                                  << "kiravo: Die Datei „@/fehlt.txt“ kann nicht geöffnet werden";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "Unbekannte Option";
  }
  void programAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" would let a GUI application start
    // without a display and hide that one was needed. The child gets this changed copy; the test's
    // own environment stays as it is.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    QStringList line;
    for (const QString& argument : arguments) line << here(argument);
    program.start(QStringLiteral(KIRAVO_PROGRAM), line);
    // This is false if the program cannot start or runs longer than 30 seconds, so a child stuck
    // in an event loop fails the row instead of blocking the run.
    QVERIFY(program.waitForFinished(30000));
    const QString stdoutText = QString::fromUtf8(program.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(stderrText));
    // Every string contains the empty string, so the contains check alone would accept unexpected
    // output. The same holds for the error text below.
    if (out.isEmpty()) QVERIFY(stdoutText.isEmpty());
    QVERIFY2(stdoutText.contains(here(out)), qPrintable(stdoutText));
    if (err.isEmpty()) QVERIFY2(stderrText.isEmpty(), qPrintable(stderrText));
    QVERIFY2(stderrText.contains(here(err)), qPrintable(stderrText));
  }

 private:
  // Builds the name without touching the disk, so it also serves for files that do not exist yet.
  QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  // "@" stands for the test's folder.
  QString here(const QString& text) const {
    // Replaces in a copy, as replace() changes its object. With the folder /tmp/x, "@/lied.txt"
    // becomes "/tmp/x/lied.txt"; text without "@" comes back unchanged, so options can pass
    // through as well.
    return QString(text).replace(QLatin1Char('@'), folder_.path());
  }

  // Created with the test object, shared by its test functions and deleted with its contents when
  // the object goes.
  QTemporaryDir folder_;
};

// Supplies main() with an application object for the test process. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
