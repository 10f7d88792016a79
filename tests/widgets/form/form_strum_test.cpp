// The form strikes its chords as the "Anschlag" preference says, on real timers: the pointer and
// the digit keys alike, a release ending what started.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "board/control_ids.h"
#include "board/storage/preferences.h"
#include "form_rig.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;
using kiravo::test::Joined;
using kiravo::test::Offs;
using kiravo::test::Ons;

namespace {

// Changes a copy of the current preferences and stores it whole, so the other settings keep their
// values.
void Strummed(FormRig& rig, StrumStyle style, int gapMs) {
  Preferences preferences = rig.preferences().value();
  preferences.strum = style;
  preferences.strumGapMs = gapMs;
  rig.preferences().set(preferences);
}

void Key(QWidget* to, QEvent::Type type, int digit) {
  // The digit keys follow Key_0 in Qt's numbering, so 3 gives Key_3 with the text "3". This holds
  // for 0 to 9 only.
  QKeyEvent key(type, static_cast<Qt::Key>(Qt::Key_0 + digit), {}, QString::number(digit));
  QApplication::sendEvent(to, &key);
}

}  // namespace

class FormStrumTest : public QObject {
  Q_OBJECT

 private slots:
  void thePointerStrumsUpwards() {
    FormRig rig;
    rig.start();
    Strummed(rig, StrumStyle::Up, 20);
    // Drops whatever start-up sent, so the next call returns the strum alone.
    rig.takeSent();
    rig.press(ids::DominantLeftPanel);
    // The lowest note is struck within the press itself; the other two wait for timers.
    QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {67})));
    // Polls with the event loop running until all three notes sound, so a slow machine delays the
    // test but does not fail it.
    QTRY_COMPARE_WITH_TIMEOUT(rig.player().SoundingNotes().size(), 3u, 5000);
    QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {71, 74})));
    rig.releaseOver(ids::DominantLeftPanel, ids::DominantLeftPanel);
    QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {67, 71, 74})));
  }

  void aReleaseDuringTheStrumStartsNoMore() {
    FormRig rig;
    rig.start();
    // Downwards, C major (60, 64, 67) begins with 67. The others would be due after about 100 and
    // 200 ms, so the 300 ms wait below outlasts both.
    Strummed(rig, StrumStyle::Down, 100);
    rig.takeSent();
    rig.press(ids::TonicMajorPanel);
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
    QTest::qWait(300);
    // The release sends a note-off just for the note that had started.
    QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {67}), Offs(0, {67})})));
    QVERIFY(rig.player().SoundingNotes().empty());

    // A digit key strums too, and its release ends its chord the same way.
    Key(&rig.view(), QEvent::KeyPress, 3);
    Key(&rig.view(), QEvent::KeyRelease, 3);
    QTest::qWait(300);
    QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {72}), Offs(0, {72})})));
  }

  void zusammenIsTheChordAtOnce() {
    FormRig rig;
    rig.start();
    // Strumming is switched on first, so the test also covers the way back to Together. The gap
    // stays at 50 and must have no effect.
    Strummed(rig, StrumStyle::Up, 50);
    Strummed(rig, StrumStyle::Together, 50);
    rig.takeSent();
    rig.press(ids::TonicMajorPanel);
    QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {60, 64, 67})));
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc file has to be included here as
// well.
QTEST_MAIN(FormStrumTest)
#include "form_strum_test.moc"
