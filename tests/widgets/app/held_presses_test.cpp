// Presses between the window's first map and the MIDI output's start, as the program starts: the
// window shows first, the device opens once it is on screen. Nothing played meanwhile is lost, and
// nothing it started is left sounding.
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "app_rig.h"
#include "frame_test_support.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/held_presses.h"

using kiravo::ChordPanelWidget;
using kiravo::ShortMessage;
using kiravo::test::AppRig;
namespace ids = kiravo::ids;

namespace {

// The three ways to play a panel without the MIDI input: the pointer, a digit key, Space.
enum class Way { Pointer, Digit, Space };

// C dur's tonic at the board's start: C E G in octave five, the tonic's major panel and digit 1.
const std::vector<int> TonicNotes = {60, 64, 67};

bool IsNoteOn(const ShortMessage& m) { return (m.status & 0xF0) == 0x90 && m.data2 > 0; }

// The notes whose last message was a note-on.
std::vector<int> Sounding(const std::vector<ShortMessage>& notes) {
  std::map<int, bool> on;
  for (const ShortMessage& m : notes) on[m.data1] = IsNoteOn(m);
  std::vector<int> sounding;
  for (const auto& [note, held] : on) {
    if (held) sounding.push_back(note);
  }
  return sounding;
}

std::vector<int> StruckNotes(const std::vector<ShortMessage>& notes) {
  std::vector<int> struck;
  for (const ShortMessage& m : notes) {
    if (IsNoteOn(m)) struck.push_back(m.data1);
  }
  std::sort(struck.begin(), struck.end());
  return struck;
}

// The application as main() starts it, before its window has been on screen.
struct LateRig {
  AppRig rig{{}, false};

  LateRig() {
    rig.app->startMidiAfterFirstMap();
    rig.ok = rig.app->start({});
  }
  ChordPanelWidget* panel() const { return rig.control<ChordPanelWidget>(ids::TonicMajorPanel); }
  void press(Way way) const {
    switch (way) {
      case Way::Pointer:
        QTest::mousePress(panel(), Qt::LeftButton, {}, panel()->rect().center());
        break;
      case Way::Digit:
        QTest::keyPress(&rig.view(), Qt::Key_1);
        break;
      case Way::Space:
        QTest::keyPress(panel(), Qt::Key_Space);
        break;
    }
  }
  void release(Way way) const {
    switch (way) {
      case Way::Pointer:
        QTest::mouseRelease(panel(), Qt::LeftButton, {}, panel()->rect().center());
        break;
      case Way::Digit:
        QTest::keyRelease(&rig.view(), Qt::Key_1);
        break;
      case Way::Space:
        QTest::keyRelease(panel(), Qt::Key_Space);
        break;
    }
  }
  // The window is exposed, and the output opens once the event loop has painted it.
  bool awaitOutput() const {
    if (!QTest::qWaitForWindowExposed(&rig.frame())) return false;
    return QTest::qWaitFor([this] { return rig.recorder->IsOpen(); });
  }
};

void AddWays() {
  QTest::addColumn<Way>("way");
  QTest::newRow("pointer") << Way::Pointer;
  QTest::newRow("digit") << Way::Digit;
  QTest::newRow("space") << Way::Space;
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class HeldPressesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void aPressBeforeTheOutputPlaysOnceItIs_data() { AddWays(); }
  void aPressBeforeTheOutputPlaysOnceItIs() {
    QFETCH(Way, way);
    LateRig late;
    QVERIFY(late.rig.ok);
    QVERIFY(!late.rig.recorder->IsOpen());
    late.press(way);
    QVERIFY(late.rig.noteMessages().empty());
    QVERIFY(late.awaitOutput());
    QCOMPARE(StruckNotes(late.rig.noteMessages()), TonicNotes);
    QCOMPARE(Sounding(late.rig.noteMessages()), TonicNotes);
    QCOMPARE(late.rig.view().litPanels(), std::vector<int>{ids::TonicMajorPanel});
    // Held across the start, it ends with its key or button as any chord does.
    late.release(way);
    QCOMPARE(Sounding(late.rig.noteMessages()), std::vector<int>{});
    QCOMPARE(StruckNotes(late.rig.noteMessages()), TonicNotes);
  }

  // Pressed and let go before the output was there: both play, in their order, and nothing stays.
  void aPressAndItsReleaseBeforeTheOutputLeaveNothingSounding_data() { AddWays(); }
  void aPressAndItsReleaseBeforeTheOutputLeaveNothingSounding() {
    QFETCH(Way, way);
    LateRig late;
    QVERIFY(late.rig.ok);
    late.press(way);
    late.release(way);
    QVERIFY(late.awaitOutput());
    const std::vector<ShortMessage> notes = late.rig.noteMessages();
    QCOMPARE(StruckNotes(notes), TonicNotes);
    QCOMPARE(Sounding(notes), std::vector<int>{});
    const auto firstOff = std::find_if(notes.begin(), notes.end(),
                                       [](const ShortMessage& m) { return !IsNoteOn(m); });
    QVERIFY(std::all_of(firstOff, notes.end(), [](const ShortMessage& m) { return !IsNoteOn(m); }));
    QVERIFY(late.rig.view().litPanels().empty());
  }

  // The window lost the keyboard while a digit was held before the output: the chord ends too.
  void aDigitHeldWhenTheWindowLosesTheKeyboardEnds() {
    LateRig late;
    QVERIFY(late.rig.ok);
    late.press(Way::Digit);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&late.rig.frame(), &deactivate);
    QVERIFY(late.awaitOutput());
    QCOMPARE(StruckNotes(late.rig.noteMessages()), TonicNotes);
    QCOMPARE(Sounding(late.rig.noteMessages()), std::vector<int>{});
  }

  // Past its limit the hold drops further presses but keeps every release, so that whatever a
  // kept press starts is ended.
  void theHoldKeepsEveryReleaseBeyondItsLimit() {
    kiravo::HeldPresses presses;
    presses.HoldUntilReady();
    int sounding = 0;
    int played = 0;
    for (std::size_t i = 0; i < kiravo::HeldPresses::MostHeld + 10; ++i) {
      presses.Press([&] { ++sounding, ++played; });
      presses.Release([&] { sounding = 0; });
    }
    QCOMPARE(played, 0);
    presses.Ready();
    QCOMPARE(played, int(kiravo::HeldPresses::MostHeld));
    QCOMPARE(sounding, 0);
    presses.Press([&] { ++played; });
    QCOMPARE(played, int(kiravo::HeldPresses::MostHeld) + 1);
  }
};

QTEST_MAIN(HeldPressesTest)
#include "held_presses_test.moc"
