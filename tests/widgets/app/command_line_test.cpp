// The command line: a document to open, --midi-out, --help, --version, and German errors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "board/storage/board_file.h"
#include "board/board_midi_file.h"
#include "board/progression.h"
#include "frame_test_support.h"
#include "shell/start/app_command_line.h"
#include "shell/app/app_settings.h"
#include "shell/start/app_version.h"

using kiravo::CommandLine;
using Action = kiravo::CommandLine::Action;

// Lets an Action travel in a QVariant, which the data columns and QFETCH need. It has to stand
// before the first use and outside any namespace.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts without stored settings.
  void init() { kiravo::test::UseTestSettingsFolder(); }

  // Runs once and lays out what the later tests share: a readable file, a folder and a pipe.
  // "fehlt.txt" and the folder "fehlt" must never be created, since several rows need them to be
  // missing.
  void initTestCase() {
    kiravo::test::UseTestSettingsFolder();
    QVERIFY(folder_.isValid());
    QFile readable(path("lied.txt"));
    QVERIFY(readable.open(QIODevice::WriteOnly));
    readable.write("Noten\n");
    readable.close();
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("ordner")));
    // Opening a pipe for reading waits until someone writes to it, so a program that simply opened
    // its document would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(path("rohr")).constData(), 0600), 0);
  }

  // An "@" in the arguments, the document or the message part becomes the test's folder. The
  // message part is only searched for, so an empty one leaves the message unchecked.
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
    // "-platform" takes a value and "-reverse" does not. Neither they nor "offscreen" may be taken
    // for an unknown option or for the document.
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
    QTest::newRow("help names the export") << QStringList{"--help"} << Action::ShowHelp << 0 << ""
                                           << ""
                                           << "--export-midi DATEI";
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
    QTest::newRow("--export-midi without a name")
        << QStringList{"--export-midi"} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "Bei „--export-midi“ fehlt der Wert.";
    // Here the value is present but empty, which gets a message other than the one for a missing
    // value above.
    QTest::newRow("--export-midi with an empty name")
        << QStringList{"--export-midi="} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "fehlt der Name der Datei";
    // The document is checked for an export as well, and its failure takes the place of the export
    // action.
    QTest::newRow("--export-midi, a missing document")
        << QStringList{"--export-midi", "@/a.mid", "@/fehlt.txt"} << Action::Fail
        << kiravo::ExitDocumentUnreadable << ""
        << ""
        << "Sie existiert nicht.";
    QTest::newRow("--export-midi with a document")
        << QStringList{"--export-midi", "@/a.mid", "@/lied.txt"} << Action::ExportMidi << 0
        << "@/lied.txt"
        << ""
        << "";
    QTest::newRow("--export-midi alone")
        << QStringList{"--export-midi=@/a.mid"} << Action::ExportMidi << 0 << ""
        << ""
        << "";
    // A name of blanks counts as no name.
    QTest::newRow("--midi-out with blanks")
        << QStringList{"--midi-out", "  "} << Action::Fail << kiravo::ExitUsage << ""
        << ""
        << "fehlt der Name des Geräts";
    // The arguments are counted and not compared: the same file given twice is still one too many.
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
    // The answer has to come from the kind of the file, before anything opens it.
    QTest::newRow("a pipe, which would block")
        << QStringList{"@/rohr"} << Action::Fail << kiravo::ExitDocumentUnreadable << ""
        << ""
        << "keine gewöhnliche Datei";
    // After "--" nothing is an option any more. "--midi-out" is then a file that does not exist,
    // so the exit code is that of an unreadable document and not that of wrong usage.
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
    // The first entry is the program's own name, as in argv, and is not read as an argument.
    QStringList line{QStringLiteral("/usr/bin/kiravo")};
    for (const QString& argument : arguments) line << here(argument);
    const CommandLine result = kiravo::ReadCommandLine(line);
    QCOMPARE(result.action, action);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.documentPath.Text(), here(document));
    QCOMPARE(result.midiOut, midiOut);
    QVERIFY2(result.message.contains(here(messagePart)), qPrintable(result.message));
  }

  void exportNamesItsFile() {
    const CommandLine result =
        kiravo::ReadCommandLine({QStringLiteral("kiravo"), QStringLiteral("--export-midi"),
                                 here(QStringLiteral("@/akkorde.mid"))});
    QCOMPARE(result.action, Action::ExportMidi);
    QCOMPARE(result.exportPath.Text(), here(QStringLiteral("@/akkorde.mid")));
    // The export's target must not end up as the document.
    QVERIFY(result.documentPath.IsEmpty());
  }

  // The system's bytes of a name that is no UTF-8 reach the program untouched.
  void namesThatAreNoUtf8KeepTheirBytes() {
    const QByteArray folder = QFile::encodeName(folder_.path());
    // The bytes 0xFF and 0xFE never occur in UTF-8. Decoded, each becomes U+FFFD and cannot be
    // turned back, so the name has to be carried as bytes.
    const QByteArray song = folder + "/\xff\xfe-lied.kiravo";
    // The document must exist, or the command line would fail before its name could be compared.
    QVERIFY(touch(song));

    // The list of byte arrays matters: in a QStringList the name would already have lost its
    // bytes.
    CommandLine result = kiravo::ReadCommandLine(QList<QByteArray>{"kiravo", song});
    QCOMPARE(result.action, Action::Start);
    QCOMPARE(result.documentPath.SystemBytes(), song);
    // The text form is for display, with one replacement character for each of the two bytes.
    QCOMPARE(result.documentPath.BaseText(), QStringLiteral("\uFFFD\uFFFD-lied.kiravo"));

    const QByteArray target = folder + "/\xe4kkorde.mid";  // Latin-1 "ä"
    result = kiravo::ReadCommandLine(
        QList<QByteArray>{"kiravo", "--midi-out", "Ger\xe4t", "--export-midi", target, song});
    QCOMPARE(result.action, Action::ExportMidi);
    QCOMPARE(result.exportPath.SystemBytes(), target);
    QCOMPARE(result.documentPath.SystemBytes(), song);
    // Only file names keep their bytes. The device name is text, so its stray byte is replaced.
    QCOMPARE(result.midiOut, QStringLiteral("Ger\uFFFDt"));

    // The same with "=": the value has to be cut off the option while both are still bytes.
    result = kiravo::ReadCommandLine(
        QList<QByteArray>{"kiravo", "--export-midi=" + target, "--midi-out=Ger\xe4t"});
    QCOMPARE(result.action, Action::ExportMidi);
    QCOMPARE(result.exportPath.SystemBytes(), target);
    QCOMPARE(result.midiOut, QStringLiteral("Ger\uFFFDt"));

    result = kiravo::ReadCommandLine(QList<QByteArray>{"kiravo", folder + "/fehlt-\xff.txt"});
    QCOMPARE(result.action, Action::Fail);
    QVERIFY2(result.message.contains(QStringLiteral("fehlt-\uFFFD.txt“ kann nicht geöffnet "
                                                    "werden: Sie existiert nicht.")),
             qPrintable(result.message));
    ::unlink(song.constData());
  }

  void unreadableFileFails() {
    // Permission bits do not keep root from reading, so the failure could not be brought about.
    if (::geteuid() == 0) QSKIP("root reads every file");
    const QString locked = path("gesperrt.txt");
    QFile file(locked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Leaves the owner the right to write and nobody the right to read.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    const CommandLine result = kiravo::ReadCommandLine({QStringLiteral("kiravo"), locked});
    QCOMPARE(result.action, Action::Fail);
    QCOMPARE(result.exitCode, kiravo::ExitDocumentUnreadable);
    QVERIFY(result.message.contains(QStringLiteral("nicht erlaubt")));
  }

  // The program itself answers these without a display and without opening a window.
  // In the language the preferences remember.
  void programAnswersWithoutADisplay_data() {
    // An empty language stores nothing, and German is then expected. The exit codes are plain
    // numbers as a shell sees them: 1 for a file that cannot be opened, 2 for a wrong option.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version") << "" << QStringList{"--version"} << 0
                               << "Kiravo, " + kiravo::VersionLine() + "\n"
                               << "";
    QTest::newRow("--help") << "" << QStringList{"--help"} << 0 << "--midi-out NAME"
                            << "";
    QTest::newRow("missing file") << "" << QStringList{"@/fehlt.txt"} << 1 << ""
                                  << "kiravo: Die Datei „@/fehlt.txt“ kann nicht geöffnet werden";
    QTest::newRow("unknown option") << "" << QStringList{"--bogus"} << 2 << ""
                                    << "Unbekannte Option";
    QTest::newRow("--help, de") << "de" << QStringList{"--help"} << 0 << "Aufruf: kiravo"
                                << "";
    QTest::newRow("--help, en") << "en" << QStringList{"--help"} << 0
                                << "Usage: kiravo [options] [file]"
                                << "";
    QTest::newRow("unknown option, en") << "en" << QStringList{"--bogus"} << 2 << ""
                                        << "Unknown option “--bogus”.";
    QTest::newRow("missing file, en") << "en" << QStringList{"@/fehlt.txt"} << 1 << ""
                                      << "kiravo: The file “@/fehlt.txt” cannot be opened";
  }
  void programAnswersWithoutADisplay() {
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Has to be stored before the start, since the program is a process of its own and finds the
    // language only in the settings.
    if (!language.isEmpty()) kiravo::UserSettings().setValue("Preferences/language", language);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken out even if the tests themselves run on a desktop. A platform such as "offscreen"
    // would also let a window open unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    QStringList line;
    for (const QString& argument : arguments) line << here(argument);
    program.start(QStringLiteral(KIRAVO_PROGRAM), line);
    // Gives up after 30 seconds, so a program that waits for something fails the test and does not
    // block it.
    QVERIFY(program.waitForFinished(30000));
    const QString stdoutText = QString::fromUtf8(program.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(program.readAllStandardError());
    // Checked first, because the exit code means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(stderrText));
    // contains() is true for an empty text, so "prints nothing" needs a check of its own, here and
    // for the errors below.
    if (out.isEmpty()) QVERIFY(stdoutText.isEmpty());
    QVERIFY2(stdoutText.contains(here(out)), qPrintable(stdoutText));
    if (err.isEmpty()) QVERIFY2(stderrText.isEmpty(), qPrintable(stderrText));
    QVERIFY2(stderrText.contains(here(err)), qPrintable(stderrText));
  }

  // The program writes the start-up board's file without a window and without a display.
  void programExportsTheStartUpBoard() {
    // The file stays in the shared folder, and the next test compares its own export with it.
    const QString target = path("start.mid");
    const Run run = runProgram({"--export-midi", target});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
    // A successful export is silent on both channels.
    QVERIFY2(run.err.isEmpty() && run.out.isEmpty(), qPrintable(run.err + run.out));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Worked out in the test process by the same function, so what is tested is the program's way
    // there: the default board, sharps, and every byte written.
    const std::vector<uint8_t> expected =
        kiravo::BoardValueChordFile(kiravo::BoardValue{}, kiravo::NoteNaming::Sharps);
    QCOMPARE(file.readAll(), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                        qsizetype(expected.size())));
  }

  // A board file named beside the export: its board in its naming system, not the start-up one.
  void programExportsTheBoardOfABoardFile() {
    kiravo::BoardFile song;
    song.board.keyPosition = 3;  // D#, natural minor, channel 5, octave "+3"
    song.board.scaleKind = kiravo::ScaleKind::NaturalMinor;
    song.board.channel = 4;
    song.board.octave = 3;
    song.noteNames = kiravo::NoteNaming::German;
    QVERIFY(kiravo::test::WriteFile(path("lied.kiravo"),
                                    QByteArray::fromStdString(kiravo::WriteBoardFile(song))));
    // No option names the key or the naming system: both have to come from the board file.
    const Run run = runProgram({"--export-midi", "@/lied.mid", "@/lied.kiravo"});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(run.err));
    const std::vector<uint8_t> expected =
        kiravo::BoardValueChordFile(song.board, kiravo::NoteNaming::German);
    const QByteArray written = kiravo::test::FileContents(path("lied.mid"));
    QCOMPARE(written, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                 qsizetype(expected.size())));
    // Position 3 is "Es" in German and D# with sharps, so this text shows that the file's naming
    // system was used, and "moll" that its scale was.
    QVERIFY(written.contains("T: Es moll"));
    // "start.mid" comes from the test before, as Qt Test runs the slots in the order of their
    // declaration.
    QVERIFY(written != kiravo::test::FileContents(path("start.mid")));
  }

  // A teacher's loop: one cadence in all twelve keys, each file the progression on that key's board.
  void programExportsAProgressionInEveryKey() {
    kiravo::Progression cadence;
    // The same text goes to the program as an argument below. Here it is parsed directly, to build
    // the file that the program's output must equal.
    cadence.steps = kiravo::ParseProgression("T S(p) D T:2").steps;
    cadence.tempo = 90;
    for (int key = 0; key < 12; ++key) {
      kiravo::BoardFile song;
      song.board.keyPosition = key;
      const QString name = QStringLiteral("@/key%1").arg(key);
      // path() takes a char pointer, hence qPrintable. Its buffer lasts until the end of the whole
      // statement, which is long enough for the call.
      QVERIFY(kiravo::test::WriteFile(path(qPrintable(QStringLiteral("key%1.kiravo").arg(key))),
                                      QByteArray::fromStdString(kiravo::WriteBoardFile(song))));
      const Run run = runProgram({"--export-midi", name + ".mid", name + ".kiravo",
                                  "--progression", "T S(p) D T:2", "--tempo", "90"});
      QVERIFY(run.finished);
      QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(run.err));
      const std::vector<uint8_t> expected = kiravo::ProgressionFile(song.board, {}, cadence);
      QCOMPARE(kiravo::test::FileContents(path(qPrintable(QStringLiteral("key%1.mid").arg(key)))),
               QByteArray(reinterpret_cast<const char*>(expected.data()),
                          qsizetype(expected.size())));
    }
    // Key 2 is D. Its subdominant is G, and the relative minor of G is E minor, so the step "S(p)"
    // must carry that chord's name.
    QVERIFY(kiravo::test::FileContents(path("key2.mid")).contains("S(p): E moll"));
  }

  // A board file's own progression is what its export writes.
  void programExportsTheProgressionOfABoardFile() {
    kiravo::BoardFile song;
    song.progression.steps = kiravo::ParseProgression("T Tp S D").steps;
    song.progression.tempo = 120;
    QVERIFY(kiravo::test::WriteFile(path("folge.kiravo"),
                                    QByteArray::fromStdString(kiravo::WriteBoardFile(song))));
    // Neither "--progression" nor "--tempo" is given, so steps and tempo can only come from the
    // file.
    const Run run = runProgram({"--export-midi", "@/folge.mid", "@/folge.kiravo"});
    QVERIFY2(run.finished && run.exitCode == 0 && run.err.isEmpty(), qPrintable(run.err));
    const std::vector<uint8_t> expected =
        kiravo::ProgressionFile(song.board, {}, song.progression);
    QCOMPARE(kiravo::test::FileContents(path("folge.mid")),
             QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())));
  }

  // "Sp" fails although "S(p)" and "Tp" are steps. A bad value beside an export ends with 1, and
  // options that do not go together end with 2.
  void programRefusesABadProgression_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("a token that names no function")
        << QStringList{"--export-midi", "@/b.mid", "--progression", "T Sp D"} << 1
        << "kiravo: „Sp“ ist kein Schritt einer Akkordfolge";
    QTest::newRow("a length past 16")
        << QStringList{"--export-midi", "@/b.mid", "--progression", "T:32"} << 1
        << "„T:32“ ist kein Schritt";
    QTest::newRow("a tempo out of range")
        << QStringList{"--export-midi", "@/b.mid", "--progression", "T", "--tempo", "400"} << 1
        << "Das Tempo „400“ liegt nicht zwischen 30 und 300";
    QTest::newRow("without an export")
        << QStringList{"--progression", "T"} << 2 << "gelten nur mit „--export-midi“";
  }
  void programRefusesABadProgression() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Run run = runProgram(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // The refusal has to come before the target is created. No other test may write "b.mid", or
    // this check would fail.
    QVERIFY(!QFile::exists(path("b.mid")));
  }

  void programExportFailures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // The missing folder is reported and not created.
    QTest::newRow("no such folder")
        << QStringList{"--export-midi", "@/fehlt/a.mid"} << 1
        << "kiravo: Die MIDI-Datei „@/fehlt/a.mid“ kann nicht geschrieben werden: Den Ordner gibt "
           "es nicht.";
    QTest::newRow("a folder") << QStringList{"--export-midi", "@/ordner"} << 1
                              << "kann nicht geschrieben werden: Das ist ein Ordner.";
    QTest::newRow("a pipe, which would block")
        << QStringList{"--export-midi", "@/rohr"} << 1
        << "kann nicht geschrieben werden: Das ist keine gewöhnliche Datei.";
    QTest::newRow("a missing document")
        << QStringList{"--export-midi", "@/a.mid", "@/fehlt.txt"} << 1
        << "kiravo: Die Datei „@/fehlt.txt“ kann nicht geöffnet werden: Sie existiert nicht.";
  }
  void programExportFailures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Run run = runProgram(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(here(err)), qPrintable(run.err));
    // Holds for all rows, though only the last one names "a.mid". Other tests mention that file
    // only while reading arguments, which writes nothing.
    QVERIFY(!QFile::exists(path("a.mid")));
  }

  // A read-only file (mode 0444) in a folder the user may write is refused, even for root, and
  // stays as it was.
  void programExportRefusesAReadOnlyFile() {
    const QString target = path("nur-lesen.mid");
    QVERIFY(kiravo::test::WriteFile(target, "alt"));
    // Replacing a file by renaming another over it needs only the folder's permission. The refusal
    // therefore has to come from the mode of the file itself.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
    const Run run = runProgram({"--export-midi", target});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(here("kiravo: Die MIDI-Datei „@/nur-lesen.mid“ kann nicht "
                                   "geschrieben werden: Sie ist schreibgeschützt.")),
             qPrintable(run.err));
    QCOMPARE(kiravo::test::FileContents(target), QByteArray("alt"));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    // The mask keeps the permission bits and drops the file type. An unchanged 0444 together with
    // the old content shows that the file was neither rewritten nor made writable.
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
  }

  // A pipe where the settings file belongs is named and left alone: the export does not wait.
  void programExportIgnoresASettingsFileThatIsAPipe() {
    const QString settingsFolder =
        QStringLiteral(KIRAVO_TEST_CONFIG_HOME "/Local AppWizard-Generated Applications");
    QVERIFY(QDir().mkpath(settingsFolder));
    const QString pipe = settingsFolder + QStringLiteral("/Kiravo.conf");
    // Fails if something already has this name, so it relies on init() having left no settings
    // file behind.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString target = path("ohne-einstellungen.mid");
    const Run run = runProgram({"--export-midi", target});
    // An attempt to read the pipe would wait for a writer and run into the time limit.
    QVERIFY(run.finished);
    // Unusable settings are worth a line on the error channel but do not fail the export.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("„%1“ sind keine gewöhnliche Datei").arg(pipe)),
             qPrintable(run.err));
    QVERIFY(QFileInfo(target).size() > 0);
    // Still a pipe: the program has not put a settings file of its own in its place.
    QVERIFY(!QFileInfo(pipe).isFile());
  }

  // A write that fails half way (no file may grow: the shell's file size limit) leaves the old
  // file as it was and no temporary file beside it.
  void aFailedExportLeavesTheOldFile() {
    // A folder of its own, because the listing below must show nothing but the old file, and the
    // shared folder holds the files of other tests.
    QDir(folder_.path()).mkpath(QStringLiteral("halb"));
    const QString target = path("halb/alt.mid");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    // The shell gets the program as $0 and the target as $1. With a limit of 0 a write to a
    // regular file raises SIGXFSZ, which would kill the program. The empty trap ignores that
    // signal, and exec keeps both the limit and the trap, so the program sees a failed write it
    // can report.
    const Run run = runProgram({"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" --export-midi \"$1\"",
                                QStringLiteral(KIRAVO_PROGRAM), target},
                               QStringLiteral("/bin/sh"));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("kann nicht geschrieben werden")),
             qPrintable(run.err));
    // Hidden files are listed too, since a temporary file may begin with a dot.
    QCOMPARE(QDir(path("halb")).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.mid"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
  }

  // Names the system passes as bytes that are no UTF-8: the document opens, the file is written
  // under exactly its name.
  void programTakesNamesThatAreNoUtf8() {
    const QByteArray folder = QFile::encodeName(folder_.path());
    const QByteArray song = folder + "/\xff\xfe-lied.kiravo";
    const QByteArray target = folder + "/\xe4kkorde.mid";
    QVERIFY(touch(song));
    // QProcess takes its arguments as text and cannot pass such bytes. The shell makes them:
    // printf's %b turns "\0344" into the byte 0xE4, and "\0377\0376" into 0xFF 0xFE, the names
    // built above.
    const Run run = runProgram(
        {"-c", "exec \"$0\" --export-midi \"$(printf '%b' \"$1\")\" \"$(printf '%b' \"$2\")\"",
         QStringLiteral(KIRAVO_PROGRAM), folder_.path() + "/\\0344kkorde.mid",
         folder_.path() + "/\\0377\\0376-lied.kiravo"},
        QStringLiteral("/bin/sh"));
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Asked with the raw bytes, because a QString could not hold this name.
    QVERIFY(::access(target.constData(), F_OK) == 0);
    ::unlink(target.constData());
    ::unlink(song.constData());
  }

  // A file in a folder the user may not enter is there but not for them: the program says so, for
  // a start as for an export. Root enters every folder, so as root this runs as "nobody".
  void programSaysAFileInALockedFolderMayNotBeRead() {
    const bool root = ::geteuid() == 0;
    if (root && !QFile::exists(QStringLiteral("/usr/bin/setpriv"))) QSKIP("no setpriv");
    // These are Qt's flags, one hexadecimal digit for each group: rwxr-xr-x. QTemporaryDir admits
    // only the owner, and "nobody" would be stopped there and not at the locked folder.
    QVERIFY(QFile::setPermissions(folder_.path(), QFileDevice::Permissions(0x7755)));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("gesperrt")));
    const QString song = path("gesperrt/lied.kiravo");
    QFile file(song);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Locked only after the file is inside. Without the right to enter, even asking whether the
    // file exists is refused, and the program must not report that as a missing file. The mode is
    // given back at the end, so that the temporary folder can be removed.
    QVERIFY(::chmod(QFile::encodeName(path("gesperrt")).constData(), 0) == 0);
    for (const QStringList& arguments :
         {QStringList{song}, QStringList{"--export-midi", "/dev/null", song}}) {
      QStringList line = arguments;
      QString program = QStringLiteral(KIRAVO_PROGRAM);
      if (root) {
        // Root's supplementary groups have to go as well, or they could still open doors. setpriv
        // replaces itself with the program, so exit code and messages are the program's own.
        line = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments;
        program = QStringLiteral("/usr/bin/setpriv");
      }
      const Run run = runProgram(line, program);
      QVERIFY(run.finished);
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(run.err.contains(QStringLiteral("„%1“ kann nicht geöffnet werden: Der Zugriff ist "
                                               "nicht erlaubt.")
                                    .arg(song)),
               qPrintable(run.err));
    }
    ::chmod(QFile::encodeName(path("gesperrt")).constData(), 0700);
  }

  // Without a display Qt would abort in English; the program says why in German and exits 1.
  void programWithoutAWindowSystem_data() {
    // An empty display or platform leaves its variable unset, and an empty language leaves the
    // settings alone.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("err");
    QTest::newRow("DISPLAY unset")
        << ""
        << ""
        << ""
        << "kiravo: Kiravo kann kein Fenster öffnen: Es ist keine Anzeige "
           "eingestellt (DISPLAY ist leer).";
    QTest::newRow("a display nobody serves")
        << ""
        << ":4711"
        << ""
        << "kiravo: Kiravo kann kein Fenster öffnen: Die Anzeige „:4711“ ist nicht erreichbar.";
    QTest::newRow("a platform that does not start")
        << ""
        << ""
        << "keine"
        << "Die Fensterplattform „keine“ lässt sich nicht starten.";
    QTest::newRow("DISPLAY unset, en")
        << "en"
        << ""
        << ""
        << "kiravo: Kiravo cannot open a window: No display is set (DISPLAY is empty).";
  }
  void programWithoutAWindowSystem() {
    QFETCH(QString, language);
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QString, err);
    if (!language.isEmpty()) kiravo::UserSettings().setValue("Preferences/language", language);
    const Run run = runProgram({}, QStringLiteral(KIRAVO_PROGRAM), display, platform);
    QVERIFY(run.finished);
    // An abort inside Qt would count as a crash, so this shows that the program ended by itself.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // The message also has to name what still works without a window.
    QVERIFY2(run.err.contains(QStringLiteral("--export-midi")), qPrintable(run.err));
    // These words belong to Qt's own English message, which must not appear beside the program's.
    QVERIFY2(!run.err.contains(QStringLiteral("platform plugin")), qPrintable(run.err));
    // One line break means one line: nothing else is printed before or after the message.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
  }

 private:
  // The defaults describe a failure, so a run that was never filled in cannot pass for a good one.
  struct Run {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
  };

  // The program (or a wrapper of it) with "@" in the arguments standing for the test's folder,
  // without a display unless given one.
  Run runProgram(const QStringList& arguments,
                 const QString& program = QStringLiteral(KIRAVO_PROGRAM),
                 const QString& display = {}, const QString& platform = {}) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    // Put back only on request, after the inherited values are gone, so the result does not depend
    // on where the tests run.
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    QStringList line;
    for (const QString& argument : arguments) line << here(argument);
    process.start(program, line);
    Run run;
    // False if the program did not start or was not done in 30 seconds. The other fields mean
    // something only if this is true, so tests check it first.
    run.finished = process.waitForFinished(30000);
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
  }

  // Works on raw bytes, for names that are no UTF-8. An existing file is emptied, and a failed
  // open skips the close.
  static bool touch(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return fd >= 0 && ::close(fd) == 0;
  }

  QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  // "@" stands for the test's folder.
  QString here(const QString& text) const {
    // Works on a copy, since replace() changes the string it is called on. Every "@" is replaced,
    // and an empty text stays empty, which the rows without a document rely on.
    return QString(text).replace(QLatin1Char('@'), folder_.path());
  }

  // One folder for all tests of the class, removed with the test object. Files stay from test to
  // test, so each name may be used only where its leftovers do no harm.
  QTemporaryDir folder_;
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
