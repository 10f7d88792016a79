// Kiravo in English: every text of the tables has its translation, and the window, its menus, the
// "Lage" menu, the preferences dialog, the information line and --help speak English.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "frame_test_support.h"
#include "harmony/notation.h"
#include "harmony/voicing.h"
#include "midi/midi_output_backend.h"
#include "midi/strum.h"
#include "shell/start/app_command_line.h"
#include "shell/start/app_version.h"
#include "shell/form/form_controls.h"
#include "shell/form/information_line.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/preferences_dialog.h"
#include "shell/form/qt_text.h"
#include "shell/app/table_texts.h"
#include "shell/start/translations.h"
#include "tests/support/recording_backend.h"

using namespace kiravo;

namespace {

// A byte with the top bit set counts as a letter, so a text made only of UTF-8 umlauts still
// qualifies. "C#" passes because of its C, while "6/9" or an empty string does not: such texts
// read the same in both languages and need no translation.
bool HasLetters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80) != 0;
  });
}

// Every German text of a table that the interface shows.
std::vector<std::string> TablesTexts() {
  // The list owns copies of the characters, because the words of the local german object below are
  // gone once the function returns.
  std::vector<std::string> texts;
  const auto add = [&texts](std::string_view text) {
    if (HasLetters(text)) texts.emplace_back(text);
  };
  for (const ControlTemplate& row : FormTemplate) {
    add(row.text);
    for (std::string_view item : row.items) add(item);
  }
  add(VoicingMenuTitle);
  for (std::string_view item : VoicingItems) add(item);
  for (std::string_view item : StrumStyleItems) add(item);
  for (std::string_view item : NoteNamingItems) add(item);
  // A default-built BoardWords serves as the German source words, so a changed default is checked
  // for its translation too.
  const BoardWords german;
  for (const std::string& word :
       {german.chords.major, german.chords.minor, german.majorLabel, german.minorLabel}) {
    add(word);
  }
  // The last pass asks for one code above MidiOpenSynthError, so the text for a code outside the
  // named range is covered as well.
  for (int code = MidiOpenOk; code <= MidiOpenSynthError + 1; ++code) {
    add(DescribeMidiOpenError(code));
  }
  // The menu name may repeat from row to row; duplicates do no harm, since the test only looks
  // each text up in a set.
  for (const frame::MenuRow& row : frame::MainMenu) {
    add(row.menu);
    add(row.text);
  }
  for (const frame::ToolbarRow& row : frame::MainToolbar) add(row.tooltip);
  return texts;
}

// Trims each item, so padding around the texts does not matter to the comparisons. The combo must
// not be null.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i).trimmed();
  return items;
}

}  // namespace

// QTest runs the private slots in the order they are declared, all in one process.
// germanIsTheSource comes last and expects German, so no English translator of the tests before it
// may still be installed by then.
class EnglishTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test, so the settings folder is switched before any KiravoApp is
  // built.
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  // A text of a table that the translation tools cannot see would stay German.
  void everyTableTextIsMarkedAndTranslated() {
    // The proof has two halves: each text of the tables is in TableTexts, and each text of
    // TableTexts has an English entry. Together they cover the tables. A text in TableTexts that
    // no table uses any more goes unnoticed here.
    std::set<std::string> marked;
    for (const char* text : TableTexts()) marked.insert(text);
    for (const std::string& text : TablesTexts()) {
      QVERIFY2(marked.contains(text), ("not in TableTexts: " + text).c_str());
    }
    // This translator is asked directly and never installed. It returns an empty string for a text
    // it lacks, whereas the application's own lookup would hand back the German source and hide
    // the gap.
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(EnglishTranslationResource)));
    for (const char* text : TableTexts()) {
      QVERIFY2(!translator.translate("Kiravo", text).isEmpty(), text);
    }
  }

  void theWindowSpeaksEnglish() {
    auto backend = std::make_unique<RecordingBackend>(std::vector<std::string>{"Recorder"});
    // A unique_ptr cannot be copied out of a braced list, so the vector is filled by a move.
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    KiravoApp app(std::move(backends));
    // The language the preferences hold at the start.
    Preferences english;
    english.language = UiLanguage::English;
    app.preferences().set(english);
    // QVERIFY leaves the test when the start fails, so the frame and the view are dereferenced
    // only after a successful start.
    QVERIFY(app.start({}));
    MainFrame& frame = *app.mainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    KiravoView& view = *app.view();
    // Finds a control by the object name made from its id. findChild gives null for an unknown
    // name and the checks below use the result at once, so each id asked for here must belong to a
    // control of the form with the type it is cast to.
    const auto control = [&view](int id) { return view.findChild<QWidget*>(ControlName(id)); };

    QStringList menus;
    for (QAction* menu : frame.menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&Help"}));
    QCOMPARE(frame.commandAction(frame::AppAbout)->text(), QStringLiteral("&About Kiravo..."));
    QCOMPARE(frame.commandAction(frame::ReturnToLastKey)->toolTip(),
             QStringLiteral("Back to the last key."));

    // Only membership is checked for labels and group titles, so adding or moving one does not
    // break the test.
    QStringList labels;
    for (const QLabel* label : view.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Cadence", "Ch.:", "Oct:", "Hold picture: chord", "M", "m"}) {
      QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    }
    QStringList groups;
    for (const QGroupBox* group : view.findChildren<QGroupBox*>()) groups << group->title();
    QVERIFY(groups.contains("Tonic T") && groups.contains("MIDI") &&
            groups.contains("Tonic rel. T/(p)"));
    QCOMPARE(qobject_cast<QPushButton*>(control(ids::AllOff))->text(), QStringLiteral("ALL OFF"));
    QCOMPARE(qobject_cast<QCheckBox*>(control(ids::StayOnTop))->text(),
             QStringLiteral("Always on top"));
    QCOMPARE(Items(qobject_cast<QComboBox*>(control(ids::ScaleKind))),
             QStringList({"major", "minor (natural)", "minor (harmonic)", "minor (melodic up)",
                          "minor (melodic down)"}));
    // Checking the first and the last item catches a list that is translated only in part, without
    // repeating all of it.
    const QStringList variants = Items(qobject_cast<QComboBox*>(control(ids::DominantLeftVariant)));
    QCOMPARE(variants.first(), QStringLiteral("Dominant (auto)"));
    QCOMPARE(variants.last(), QStringLiteral("DD(p) minor relative of DD"));
    auto* tonicTypes = qobject_cast<QComboBox*>(control(ids::TonicChordType));
    // The form starts in C, so the tonic box shows C major and the parallel box its relative
    // minor, A minor. Index 6 is the seventh entry of the list.
    QCOMPARE(tonicTypes->currentText().trimmed(), QStringLiteral("C major"));
    QCOMPARE(tonicTypes->itemText(6).trimmed(), QStringLiteral("C maj7"));
    QCOMPARE(qobject_cast<QComboBox*>(control(ids::ParallelChordType))->currentText().trimmed(),
             QStringLiteral("A minor"));
    QCOMPARE(qobject_cast<QLabel*>(control(ids::ParallelLabel))->text(), QStringLiteral("m"));
    QCOMPARE(qobject_cast<QLabel*>(control(ids::SubdominantLeftLabel))->text(),
             QStringLiteral("M"));
    view.grab().save(QStringLiteral("english-form.png"));

    // The information line while a chord sounds.
    QWidget* tonic = control(ids::TonicMajorPanel);
    // Press and release are sent separately, because the chord text stands only while the button
    // is held. After the release the line must return to its hint.
    QTest::mousePress(tonic, Qt::LeftButton, {}, tonic->rect().center());
    QCOMPARE(view.informationLine().Text(), QStringLiteral("C major: C E G"));
    QTest::mouseRelease(tonic, Qt::LeftButton, {}, tonic->rect().center());
    QCOMPARE(view.informationLine().Text(), QStringLiteral("Hold picture: chord"));

    // The "Lage" menu.
    QContextMenuEvent right(QContextMenuEvent::Mouse, tonic->rect().center(),
                            tonic->mapToGlobal(tonic->rect().center()));
    // sendEvent handles the event before it returns, so the menu can be looked up on the next
    // line. This holds only as long as the menu opens without waiting for a choice.
    QApplication::sendEvent(tonic, &right);
    auto* voicings = view.findChild<QMenu*>(QStringLiteral("voicingMenu"));
    QVERIFY(voicings != nullptr);
    QStringList items;
    // The title "Voicing" is an action of the menu like the others and therefore comes first in
    // the list.
    for (QAction* action : voicings->actions()) items << action->text();
    QCOMPARE(items, QStringList({"Voicing", "Root position", "1st inversion", "2nd inversion",
                                 "3rd inversion", "Open position", "Nearest to the last chord"}));
    // An open popup grabs mouse and keyboard, so it is closed before the dialog comes up.
    voicings->close();

    // The preferences dialog.
    bool seen = false;
    // The timer is set before the dialog is opened, because trigger() below blocks while the modal
    // dialog runs. The zero timer fires inside the dialog's own event loop, does the checks there,
    // and reject() ends that loop so that trigger() can return.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Preferences"));
      QCOMPARE(Items(dialog->strumBox()), QStringList({"together", "upwards", "downwards"}));
      QCOMPARE(Items(dialog->noteNamesBox()),
               QStringList({"C, C#, ... A#, B", "German", "International"}));
      // Each language is listed under its own name, so "Deutsch" stays as it is in the English
      // dialog.
      QCOMPARE(Items(dialog->languageBox()), QStringList({"Deutsch", "English"}));
      // Entry 0 means no instrument, which makes the index equal to the number shown: index 1 is
      // "1 Acoustic Grand Piano", index 128 is "128 Gunshot".
      QCOMPARE(dialog->instrumentBox()->itemText(0), QStringLiteral("none"));
      QCOMPARE(dialog->instrumentBox()->itemText(1), QStringLiteral("1 Acoustic Grand Piano"));
      QCOMPARE(dialog->instrumentBox()->itemText(128), QStringLiteral("128 Gunshot"));
      QStringList texts;
      for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
      QVERIFY(texts.contains("&Note names:") && texts.contains("&Strum:") &&
              texts.contains("L&anguage:") && texts.contains("Takes effect at the next start.") &&
              texts.contains("Key &velocity:") && texts.contains("&Instrument:"));
      dialog->grab().save(QStringLiteral("english-preferences.png"));
      dialog->reject();
    });
    frame.commandAction(frame::Preferences)->trigger();
    // Fails when the timer found no preferences dialog; without the flag the checks in the lambda
    // could be skipped silently.
    QVERIFY(seen);
  }

  void theCommandLineSpeaksEnglish() {
    // No KiravoApp is needed here: the translations are installed by hand, and must be before
    // ReadCommandLine builds its message. The object has to live until the last check.
    Translations english(UiLanguage::English);
    QVERIFY(english.Loaded());
    english.Install();
    const CommandLine help = ReadCommandLine(QStringList{"kiravo", "--help"});
    QVERIFY(help.message.startsWith(QStringLiteral("Usage: kiravo [options] [file]")));
    QVERIFY(help.message.contains(QStringLiteral("Shows this help.")));
    const CommandLine unknown = ReadCommandLine(QStringList{"kiravo", "--loud"});
    QVERIFY(unknown.message.contains(QStringLiteral("Unknown option “--loud”.")));
    QVERIFY(unknown.message.contains(QStringLiteral("more with --help.")));
    // Only the small English word is looked for, so the check does not depend on the version
    // itself.
    QVERIFY(VersionLine().contains(QStringLiteral(" of ")));
  }

  // Without English texts installed the program speaks German, its source language.
  void germanIsTheSource() {
    Translations german(UiLanguage::German);
    german.Install();
    QVERIFY(ReadCommandLine(QStringList{"kiravo", "--help"})
                .message.startsWith(QStringLiteral("Aufruf: kiravo [Optionen] [Datei]")));
    // With no translation found, the lookup hands back the text it was given.
    QCOMPARE(RoomText("moll (rein)"), QStringLiteral("moll (rein)"));
  }
};

// QTEST_MAIN builds a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EnglishTest)
#include "english_test.moc"
