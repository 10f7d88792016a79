/*
 * Turns the program's arguments into one CommandLine value that says what to do, with any message
 * and exit code. Nothing is printed and the program is not ended while reading; the caller acts on
 * the result. Both ReadCommandLine overloads lead to Read, which parses, then checks the options
 * in a fixed order and returns at the first error. Arguments that are not valid UTF-8 travel
 * through Qt's text parser as placeholders, and a table passed alongside gives their bytes back.
 */
#include "shell/start/app_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <array>

#include "shell/start/app_version.h"
#include "shell/app/kiravo_doc.h"

namespace kiravo {

namespace {

// Qt's own options, taken by the application object later; named here so they pass unchallenged.
// Format: name, takes a value
struct QtOption {
  const char* name;
  // Decides whether the parser takes the following argument as this option's value.
  bool takesValue;
};
// The stated size must equal the number of entries: more entries do not compile, and too large a
// size adds entries with a null name.
constexpr std::array<QtOption, 18> QtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qmljsdebugger", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"geometry", true},
}};

const QString MidiOutName = QStringLiteral("midi-out");
const QString ExportMidiName = QStringLiteral("export-midi");
const QString ProgressionName = QStringLiteral("progression");
const QString TempoName = QStringLiteral("tempo");

// Arguments that are no UTF-8 stand in the parser's text as a placeholder of this form, and come
// back as their bytes where a file name is read.
const QString SystemBytesMark = QStringLiteral("\uFDD0kiravo-argument-%1\uFDD0");
using SystemArguments = QHash<QString, QByteArray>;

QString Usage(const QString& program) {
  return QCoreApplication::translate("CommandLine", "Aufruf: %1 [Optionen] [Datei]").arg(program);
}

QString HelpText(const QString& program) {
  return Usage(program) +
         QCoreApplication::translate(
             "CommandLine",
             "\n\n"
             "Zeigt die Kadenzakkorde und Tonleitern einer Tonart auf Klaviaturen und spielt sie\n"
             "über MIDI.\n"
             "\n"
             "Optionen:\n"
             "  -h, --help          Zeigt diese Hilfe.\n"
             "  -v, --version       Zeigt die Version.\n"
             "  --midi-out NAME     Wählt beim Start das erste MIDI-Ausgabegerät, dessen Name "
             "NAME\n"
             "                      enthält.\n"
             "  --export-midi DATEI Schreibt die Akkorde in die MIDI-Datei DATEI und öffnet kein\n"
             "                      Fenster.\n"
             "  --progression FOLGE Schreibt dabei die Akkordfolge FOLGE, z. B. \"T S(p) D T:2\"\n"
             "                      (Funktionen, je 4 Schläge oder :Schläge).\n"
             "  --tempo BPM         Das Tempo dieser Folge, 30 bis 300 (sonst 100).\n"
             "\n"
             "Argumente:\n"
             "  Datei               Öffnet diese Datei als Dokument.\n");
}

// The other fields keep their defaults, so a failed result carries no paths or options read before
// the error.
CommandLine Failure(int exitCode, const QString& message) {
  CommandLine result;
  result.action = CommandLine::Action::Fail;
  result.exitCode = exitCode;
  result.message = message;
  return result;
}

// For errors in how the line is written: the message is followed by the usage line and a pointer
// to --help. Wrong values for a progression or tempo use Failure directly, without that hint.
CommandLine UsageFailure(const QString& program, const QString& message) {
  return Failure(ExitUsage,
                 QCoreApplication::translate("CommandLine", "%1: %2\n%3; mehr mit --help.")
                     .arg(program, message, Usage(program)));
}

// The parser reports a missing value only for an option that ends the line.
QString OptionMissingItsValue(const QStringList& arguments) {
  // With the program's name alone there is no option to blame. An empty result means no culprit
  // was recognised, and the caller falls back to a general message.
  if (arguments.size() < 2) return {};
  const QString last = arguments.last();
  if (!last.startsWith(QLatin1Char('-'))) return {};
  // The dashes are removed for the comparison only: "--midi-out" is compared as "midi-out" but
  // returned as typed for the message.
  QString name = last;
  while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
  if (name == MidiOutName || name == ExportMidiName) return last;
  for (const QtOption& option : QtOptions) {
    if (option.takesValue && name == QLatin1String(option.name)) return last;
  }
  return {};
}

// A name as the system gave it, where the argument was no UTF-8.
FileName FileNameOf(const QString& text, const SystemArguments& system) {
  // Matches only when the whole text is a placeholder. Other text was valid and is used as it
  // stands.
  const auto found = system.constFind(text);
  return found == system.constEnd() ? FileName::FromText(text) : FileName::FromSystem(*found);
}

// Text for a value that is not a file name.
QString TextOf(const QString& text, const SystemArguments& system) {
  const auto found = system.constFind(text);
  // A device name must be text, so its invalid bytes become replacement characters here; without
  // the lookup the placeholder itself would be taken for the name.
  return found == system.constEnd() ? text : QString::fromUtf8(*found);
}

// Help and version win over the checks that follow them, so "--help" works even beside a missing
// document. They do not win over a line the parser rejects.
CommandLine Read(const QStringList& arguments, const SystemArguments& system) {
  // The messages start with the bare program name: "/usr/bin/kiravo" becomes "kiravo".
  const QString program =
      arguments.isEmpty() ? QStringLiteral("kiravo") : QFileInfo(arguments.first()).fileName();

  QCommandLineParser parser;
  // Qt's own options are written with one dash and a whole word ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // The third argument, a value name, is what makes the option take a value. The description is
  // left empty because HelpText supplies the help.
  const QCommandLineOption midiOut(MidiOutName, QString(), QStringLiteral("NAME"));
  const QCommandLineOption exportMidi(ExportMidiName, QString(), QStringLiteral("DATEI"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(midiOut);
  parser.addOption(exportMidi);
  const QCommandLineOption progression(ProgressionName, QString(), QStringLiteral("FOLGE"));
  const QCommandLineOption tempo(TempoName, QString(), QStringLiteral("BPM"));
  parser.addOption(progression);
  parser.addOption(tempo);
  for (const QtOption& qt : QtOptions) {
    QCommandLineOption option(QLatin1String(qt.name));
    // Without a value name, "-platform offscreen" would leave "offscreen" as a positional
    // argument, to be opened as the document.
    if (qt.takesValue) option.setValueName(QStringLiteral("VALUE"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  // parse only reports failure, whereas QCommandLineParser::process would print the error and exit
  // by itself.
  if (!parser.parse(arguments)) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
      // The parser returns names without dashes, so they are rebuilt from the length: "x" is shown
      // as "-x", "foo" as "--foo", even if it was typed "-foo".
      const QString dashes =
          unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
      return UsageFailure(program,
                          QCoreApplication::translate("CommandLine", "Unbekannte Option „%1%2“.")
                              .arg(dashes, unknown.first()));
    }
    if (const QString option = OptionMissingItsValue(arguments); !option.isEmpty())
      return UsageFailure(
          program,
          QCoreApplication::translate("CommandLine", "Bei „%1“ fehlt der Wert.").arg(option));
    // Reached, for example, by "--help=1", a value given to an option that takes none.
    return UsageFailure(
        program, QCoreApplication::translate("CommandLine", "Die Befehlszeile ist nicht lesbar."));
  }

  CommandLine result;
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::ShowHelp;
    result.message = HelpText(program);
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandLine::Action::ShowVersion;
    result.message = QStringLiteral("Kiravo, %1\n").arg(VersionLine());
    return result;
  }

  if (parser.isSet(midiOut)) {
    result.midiOut = TextOf(parser.value(midiOut), system).trimmed();
    // Also refuses a name of spaces only, since the text has been trimmed.
    if (result.midiOut.isEmpty())
      return UsageFailure(
          program, QCoreApplication::translate("CommandLine",
                                               "Bei „--midi-out“ fehlt der Name des Geräts."));
  }

  if (parser.isSet(exportMidi)) {
    result.exportPath = FileNameOf(parser.value(exportMidi), system);
    if (result.exportPath.IsEmpty())
      return UsageFailure(
          program, QCoreApplication::translate("CommandLine",
                                               "Bei „--export-midi“ fehlt der Name der Datei."));
    // Must be set before the next check, which uses the action to tell whether --progression and
    // --tempo are allowed.
    result.action = CommandLine::Action::ExportMidi;
  }

  if ((parser.isSet(progression) || parser.isSet(tempo)) &&
      result.action != CommandLine::Action::ExportMidi)
    return UsageFailure(program, QCoreApplication::translate(
                                     "CommandLine",
                                     "„--progression“ und „--tempo“ gelten nur mit „--export-midi“."));
  if (parser.isSet(progression)) {
    // Held in a variable because the string_view passed to the parser points into these bytes.
    const QByteArray text = parser.value(progression).toUtf8();
    const ProgressionParse parse =
        ParseProgression(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    // A bad step is reported first, then too many steps, then an empty list; the steps are taken
    // over only when none of these applies.
    if (!parse.badToken.empty())
      return Failure(ExitFailure,
                     QStringLiteral("%1: %2").arg(
                         program, QCoreApplication::translate(
                                      "CommandLine",
                                      "„%1“ ist kein Schritt einer Akkordfolge (erlaubt: T, t, Tp, "
                                      "S, S(p), SS, D, D(p), DD, ..., mit :1 bis :16 Schlägen).")
                                      .arg(QString::fromStdString(parse.badToken))));
    if (parse.tooMany)
      return Failure(ExitFailure,
                     QStringLiteral("%1: %2").arg(
                         program, QCoreApplication::translate(
                                      "CommandLine", "Eine Akkordfolge hat höchstens 32 Schritte.")));
    if (parse.steps.empty())
      return Failure(ExitFailure,
                     QStringLiteral("%1: %2").arg(
                         program,
                         QCoreApplication::translate("CommandLine", "Die Akkordfolge ist leer.")));
    result.progression = parse.steps;
  }
  if (parser.isSet(tempo)) {
    bool number = false;
    const int bpm = parser.value(tempo).trimmed().toInt(&number);
    // toInt clears the flag for text that is no whole number, so "fast" and "120.5" are refused
    // just like a number outside the limits. Both limits themselves are allowed.
    if (!number || bpm < MinProgressionTempo || bpm > MaxProgressionTempo)
      return Failure(ExitFailure,
                     QStringLiteral("%1: %2").arg(
                         program, QCoreApplication::translate(
                                      "CommandLine", "Das Tempo „%1“ liegt nicht zwischen 30 und "
                                                     "300 Schlägen in der Minute.")
                                      .arg(parser.value(tempo))));
    // Without --tempo the optional stays empty, so the code that uses it can tell "not given" from
    // a given number.
    result.tempo = bpm;
  }

  const QStringList files = parser.positionalArguments();
  if (files.size() > 1)
    return UsageFailure(program, QCoreApplication::translate(
                                     "CommandLine", "Es kann nur eine Datei geöffnet werden."));
  if (!files.isEmpty()) {
    const FileName document = FileNameOf(files.first(), system);
    // An empty text means the document can be read. Checking here lets a bad file end the start
    // with a message and exit code; it applies to an export as well.
    if (const QString error = KiravoDoc::CheckReadable(document); !error.isEmpty())
      return Failure(ExitDocumentUnreadable, QStringLiteral("%1: %2").arg(program, error));
    result.documentPath = document;
  }
  return result;
}

}  // namespace

// These arguments are already text, so the placeholder table is empty and names are used as they
// are.
CommandLine ReadCommandLine(const QStringList& arguments) { return Read(arguments, {}); }

CommandLine ReadCommandLine(const QList<QByteArray>& arguments) {
  QStringList texts;
  SystemArguments system;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QByteArray& argument = arguments[i];
    QString text = QString::fromUtf8(argument);
    // Decoding replaces invalid bytes, so encoding the text again gives different bytes exactly
    // when something was lost. The program's name at index 0 is left as decoded.
    if (i > 0 && text.toUtf8() != argument) {
      // Option names are read as text; what is no UTF-8 can only be a name or a value.
      const qsizetype equals = argument.startsWith('-') ? argument.indexOf('=') : -1;
      // A plain argument has equals at -1, so all of it becomes the value and the prefix is empty.
      // In "--export-midi=X" the sign is at index 13: the first 14 bytes stay as text for the
      // parser and only X is replaced. An option without "=" keeps its decoded text.
      if (!argument.startsWith('-') || equals > 0) {
        // The argument's index makes each placeholder unique, so two undecodable names cannot be
        // confused.
        const QString mark = SystemBytesMark.arg(i);
        system.insert(mark, argument.mid(equals + 1));
        text = QString::fromUtf8(argument.left(equals + 1)) + mark;
      }
    }
    texts << text;
  }
  // The table must go with the texts, as it is the only place where the original bytes are kept.
  return Read(texts, system);
}

void WriteLine(std::FILE* stream, const QString& text) {
  QByteArray bytes = text.toLocal8Bit();
  if (!bytes.endsWith('\n')) bytes.append('\n');
  // Written by length and not as a format string, so a "%" in a file name comes out unchanged.
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
  // Flushed at once, so the text is out before the program goes on or ends.
  std::fflush(stream);
}

}  // namespace kiravo
