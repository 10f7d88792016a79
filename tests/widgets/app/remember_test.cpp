// What the user's settings bring back: a restart with every remembered item, the first start, a
// malformed or foreign stored value, a device that is gone, the progression, and Ctrl+N.
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <functional>

#include "app_rig.h"
#include "board/form_template.h"
#include "board/progression.h"
#include "frame_test_support.h"
#include "shell/app/main_frame_tables.h"
#include "shell/form/information_line.h"
#include "shell/form/progression_strip.h"

using kiravo::BoardValue;
using kiravo::test::AppRig;
namespace ids = kiravo::ids;

namespace {

const std::vector<std::string> TwoDevices = {"Recorder A", "Recorder B"};

QSettings Settings() { return kiravo::UserSettings(); }

// Everything of the form a restart brings back, as the user sees it.
struct Shown {
  int key, scale;
  std::vector<int> variants, chordTypes;
  int channel, octave;
  QString device;
  bool onTop;
  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(const AppRig& rig) {
  Shown shown{rig.keyRow(),
              rig.selection(ids::ScaleKind),
              {},
              {},
              rig.selection(ids::MidiChannel),
              rig.selection(ids::MidiOctave),
              rig.control<QComboBox>(ids::MidiDevice)->currentText(),
              rig.control<QCheckBox>(ids::StayOnTop)->isChecked()};
  for (int id : kiravo::BoardVariantSelectors) shown.variants.push_back(rig.selection(id));
  for (int id : kiravo::BoardChordTypeSelectors) shown.chordTypes.push_back(rig.selection(id));
  return shown;
}

QString InformationText(const AppRig& rig) { return rig.view().informationLine().Text(); }

}  // namespace

class RememberTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { kiravo::test::UseTestSettingsFolder(); }

  void firstStartShowsTheStartUpBoard() {
    AppRig rig({}, true, TwoDevices);
    rig.activate();
    const Shown startUp{0, 0, {0, 6, 0, 6}, {0, 0, 0, 0, 0, 0}, 0, 5, "Recorder A", false};
    QCOMPARE(ShownBy(rig), startUp);
    QCOMPARE(rig.view().board(), BoardValue{});
    QCOMPARE(rig.view().progression(), kiravo::Progression{});
    QCOMPARE(InformationText(rig), QStringLiteral("Bild halten: Akkord"));
    // Closed without a change, nothing is written.
    rig.quit();
    QCOMPARE(Settings().allKeys(), QStringList());
  }

  void restartBringsBackTheBoardAndItsSelections() {
    Shown before;
    QPoint place;
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      rig.chooseKey(9);  // A
      rig.choose(ids::ScaleKind, 2);
      rig.choose(ids::DominantLeftVariant, 3);
      rig.choose(ids::SubdominantRightChordType, 4);
      rig.choose(ids::ParallelChordType, 11);
      rig.choose(ids::MidiChannel, 9);
      rig.choose(ids::MidiOctave, 2);
      rig.choose(ids::MidiDevice, 1);
      rig.clickStayOnTop();
      rig.frame().move(rig.frame().pos() + QPoint(40, 30));
      before = ShownBy(rig);
      place = rig.frame().pos();
      rig.quit();
    }
    QCOMPARE(before.device, QStringLiteral("Recorder B"));
    AppRig again({}, true, TwoDevices);
    again.activate();
    QCOMPARE(ShownBy(again), before);
    QCOMPARE(again.recorder->OpenDevice(), std::string("Recorder B"));
    QVERIFY(again.frame().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(again.frame().pos(), place);
    // A press plays on the restored channel and octave: A major from A1 on channel 10.
    again.recorder->ClearEvents();
    QWidget* panel = again.control<QWidget>(ids::TonicMajorPanel);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(20, 20));
    const std::vector<kiravo::ShortMessage> expected{{0x99, 33, 0x7F}, {0x99, 37, 0x7F},
                                                     {0x99, 40, 0x7F}, {0x89, 33, 0x7F},
                                                     {0x89, 37, 0x7F}, {0x89, 40, 0x7F}};
    QCOMPARE(again.noteMessages(), expected);
  }

  // The progression, its tempo and loop come back in the board's group, written as a board file
  // writes them, and the strip shows them again; Ctrl+N starts without one.
  void restartBringsBackTheProgression() {
    kiravo::Progression progression;
    progression.steps = kiravo::ParseProgression("T S(p) D T:2").steps;
    progression.tempo = 120;
    progression.loop = true;
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      rig.chooseKey(7);  // G
      rig.view().editProgression(progression);
      rig.quit();
    }
    QCOMPARE(Settings().value("Board/progression").toString(),
             QStringLiteral("T:4 S(p):4 D:4 T:2"));
    QCOMPARE(Settings().value("Board/tempo").toString(), QStringLiteral("120"));
    QCOMPARE(Settings().value("Board/loop").toString(), QStringLiteral("on"));
    AppRig again({}, true, TwoDevices);
    again.activate();
    QCOMPARE(again.view().progression(), progression);
    again.frame().commandAction(kiravo::frame::ShowProgression)->trigger();
    auto* strip = again.frame().findChild<kiravo::ProgressionStrip*>();
    QVERIFY(strip != nullptr);
    QCOMPARE(strip->stepTexts(),
             (QStringList{"T: G dur", "S(p): A moll", "D: D dur", "T: G dur"}));
    again.press(Qt::Key_N);
    QCOMPARE(again.view().progression(), kiravo::Progression{});
    QVERIFY(strip->stepTexts().isEmpty());
  }

  // Settings of a version without progressions: the board as stored, no progression, tempo 100,
  // loop off; and a cleared progression is written as cleared.
  void oldSettingsHaveNoProgression() {
    Settings().setValue("Board/key", "D");
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      QCOMPARE(rig.view().board().keyPosition, 2);
      QCOMPARE(rig.view().progression(), kiravo::Progression{});
      QCOMPARE(rig.view().progression().tempo, 100);
      QVERIFY(!rig.view().progression().loop);
      rig.quit();
    }
    QVERIFY(!Settings().contains("Board/progression"));
    Settings().setValue("Board/progression", "T:4 D:4");
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      QCOMPARE(rig.view().progression().steps.size(), std::size_t{2});
      rig.view().editProgression({});
      rig.quit();
    }
    AppRig again({}, true, TwoDevices);
    again.activate();
    QCOMPARE(again.view().progression(), kiravo::Progression{});
  }

  // A value Kiravo cannot use is left out and left alone: the default shows, and the stored text
  // stays unless the user changes that item.
  void malformedStoredValuesGiveTheDefaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("key unknown") << "Board/key" << QVariant("H");
    QTest::newRow("key as a number") << "Board/key" << QVariant("3");
    QTest::newRow("scale empty") << "Board/scale" << QVariant("");
    QTest::newRow("variant a list")
        << "Board/variant.dominant-left" << QVariant(QStringList{"a", "b"});
    QTest::newRow("chord type past the lists") << "Board/chord-type.tonic" << QVariant("22");
    QTest::newRow("chord type negative") << "Board/chord-type.subdominant-left" << QVariant("-1");
    QTest::newRow("channel 0") << "Board/channel" << QVariant("0");
    QTest::newRow("channel 16") << "Board/channel" << QVariant("16");
    QTest::newRow("octave text") << "Board/octave" << QVariant("fünf");
    QTest::newRow("octave huge") << "Board/octave" << QVariant("99999999999999999999");
    QTest::newRow("voicing unknown") << "Board/voicing.tonic-major" << QVariant("drop-3");
    QTest::newRow("note names") << "Preferences/note-names" << QVariant("klingonisch");
    QTest::newRow("trigger note") << "Preferences/trigger-note" << QVariant("200");
    QTest::newRow("strum gap") << "Preferences/strum-gap-ms" << QVariant("1e3");
    QTest::newRow("stays on top") << "Window/StaysOnTop" << QVariant("vielleicht");
    QTest::newRow("position") << "Window/Position" << QVariant("12;34");
    QTest::newRow("progression with a bad token") << "Board/progression" << QVariant("T Sp D");
    QTest::newRow("progression too long") << "Board/progression" << QVariant(QString("T ").repeated(33));
    QTest::newRow("tempo too fast") << "Board/tempo" << QVariant("400");
    QTest::newRow("loop unknown") << "Board/loop" << QVariant("ja");
  }
  void malformedStoredValuesGiveTheDefaults() {
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    Settings().setValue(key, stored);
    {
      AppRig rig({}, true, TwoDevices);
      QVERIFY(rig.ok);
      rig.activate();
      QCOMPARE(rig.view().board(), BoardValue{});
      QCOMPARE(rig.view().progression(), kiravo::Progression{});
      QCOMPARE(rig.app->preferences().value(), kiravo::Preferences{});
      QVERIFY(!rig.control<QCheckBox>(ids::StayOnTop)->isChecked());
      QVERIFY(rig.dialogs->errors.isEmpty());
      rig.quit();
    }
    QCOMPARE(Settings().value(key), stored);
  }

  // The device of the last run is gone: the first device plays, the information line says so,
  // no box interrupts, and the remembered name stays for the day the device is back.
  void aGoneDeviceFallsBackWithALine() {
    Settings().setValue("Midi/Device", "Verschwunden");
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      QCOMPARE(rig.recorder->OpenDevice(), std::string("Recorder A"));
      QVERIFY(!QApplication::activeModalWidget());
      QCOMPARE(InformationText(rig),
               QStringLiteral("Das zuletzt gewählte MIDI-Gerät „Verschwunden“ ist nicht da; es "
                              "spielt „Recorder A“."));
      rig.quit();
    }
    QCOMPARE(Settings().value("Midi/Device").toString(), QStringLiteral("Verschwunden"));
    // Back again, it is chosen.
    AppRig rig({}, true, {"Recorder A", "Verschwunden"});
    QCOMPARE(rig.recorder->OpenDevice(), std::string("Verschwunden"));
    QCOMPARE(InformationText(rig), QStringLiteral("Bild halten: Akkord"));
  }

  // --midi-out wins over the remembered device, and does not become the remembered one.
  void theCommandLineDeviceWinsAndIsNotRemembered() {
    Settings().setValue("Midi/Device", "Recorder A");
    kiravo::CommandLine line;
    line.midiOut = QStringLiteral("b");
    AppRig rig(line, true, TwoDevices);
    QCOMPARE(rig.recorder->OpenDevice(), std::string("Recorder B"));
    rig.quit();
    QCOMPARE(Settings().value("Midi/Device").toString(), QStringLiteral("Recorder A"));
  }

  // The settings of the pages keep their names and meaning beside the new ones.
  void pageSettingsKeepTheirNames() {
    Settings().setValue("ProductPageAddress", "https://a.example/");
    AppRig rig;
    rig.chooseKey(4);
    rig.quit();
    QCOMPARE(Settings().value("ProductPageAddress").toString(),
             QStringLiteral("https://a.example/"));
    QCOMPARE(Settings().value("Board/key").toString(), QStringLiteral("E"));
  }

  // Ctrl+N starts the board over as a new document does, with the device, channel and octave the
  // musician plays on.
  void ctrlNKeepsDeviceChannelAndOctave() {
    AppRig rig({}, true, TwoDevices);
    rig.activate();
    rig.chooseKey(7);
    rig.choose(ids::ScaleKind, 1);
    rig.choose(ids::SubdominantLeftVariant, 2);
    rig.choose(ids::DominantLeftChordType, 3);
    rig.choose(ids::MidiChannel, 4);
    rig.choose(ids::MidiOctave, 7);
    rig.choose(ids::MidiDevice, 1);
    rig.press(Qt::Key_N);
    BoardValue expected;
    expected.chordTypes[3] = 3;
    expected.channel = 4;
    expected.octave = 7;
    QCOMPARE(rig.view().board(), expected);
    QCOMPARE(rig.control<QComboBox>(ids::MidiDevice)->currentText(), QStringLiteral("Recorder B"));
    // The old device's sweep runs in the event loop; the chosen one opens after it.
    QTRY_COMPARE(rig.recorder->OpenDevice(), std::string("Recorder B"));
  }

  // The language chosen in the preferences is the window's from the next start on.
  void theChosenLanguageSpeaksAtTheNextStart() {
    const auto menus = [](const AppRig& rig) {
      QStringList texts;
      for (QAction* menu : rig.frame().menuBar()->actions()) texts << menu->text();
      return texts;
    };
    const QStringList german{"&Datei", "&Bearbeiten", "&?"};
    const QStringList english{"&File", "&Edit", "&Help"};
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      kiravo::Preferences english = rig.app->preferences().value();
      english.language = kiravo::UiLanguage::English;
      rig.app->preferences().set(english);
      QCOMPARE(menus(rig), german);
      rig.quit();
    }
    QCOMPARE(Settings().value("Preferences/language").toString(), QStringLiteral("en"));
    {
      AppRig rig({}, true, TwoDevices);
      rig.activate();
      QCOMPARE(menus(rig), english);
      QCOMPARE(InformationText(rig), QStringLiteral("Hold picture: chord"));
    }
    Settings().setValue("Preferences/language", "de");
    AppRig rig({}, true, TwoDevices);
    rig.activate();
    QCOMPARE(menus(rig), german);
  }
};

QTEST_MAIN(RememberTest)
#include "remember_test.moc"
