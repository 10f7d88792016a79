// Playing from the computer keyboard: the digit keys in every control of the window, their
// repeats, two held keys, Ctrl and Alt, an open drop-down list, focus loss, Space on a focused
// panel with its focus ring, and the tooltips that name the keys.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "board/control_ids.h"
#include "board/storage/preferences.h"
#include "form_rig.h"
#include "shell/form/chord_panel_widget.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;
using kiravo::test::Joined;
using kiravo::test::Offs;
using kiravo::test::Ons;

namespace {

// Indexed by digit minus one, so digit 5 reads entry 4, the left dominant. The order here has to
// match the form's own assignment of digits, since the comparison of key and mouse looks its panel
// up here.
constexpr std::array<int, 7> DigitPanels = {
    ids::TonicMajorPanel,       ids::TonicMinorPanel,   ids::SubdominantLeftPanel,
    ids::SubdominantRightPanel, ids::DominantLeftPanel, ids::DominantRightPanel,
    ids::ParallelPanel};

// Qt numbers Key_0 to Key_9 in sequence, so adding the digit is enough; it holds for 0 to 9 only.
Qt::Key DigitKey(int digit) { return static_cast<Qt::Key>(Qt::Key_0 + digit); }

// Delivers the event straight to the given widget, whether or not it has the focus or is even
// shown. sendEvent returns only after the event has been handled, so the MIDI messages can be read
// right afterwards, and the event may live on the stack. The repeat flag is what a handler sees as
// isAutoRepeat.
void Send(QWidget* to, QEvent::Type type, int digit, Qt::KeyboardModifiers modifiers = {},
          bool repeat = false) {
  QKeyEvent key(type, DigitKey(digit), modifiers, QString::number(digit), repeat);
  QApplication::sendEvent(to, &key);
}

void Down(QWidget* to, int digit, Qt::KeyboardModifiers modifiers = {}) {
  Send(to, QEvent::KeyPress, digit, modifiers);
}
void Up(QWidget* to, int digit, Qt::KeyboardModifiers modifiers = {}) {
  Send(to, QEvent::KeyRelease, digit, modifiers);
}

}  // namespace

// Each test builds its own FormRig and compares the MIDI messages the form sends. takeSent hands
// over the messages gathered so far and empties the list, so a call whose result is dropped sets
// the starting point for the next comparison. Comparing through Hex makes a failure print the
// bytes of both sides.
class FormKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test does not run a slot ending in _data as a test; it calls it to fill the rows for the
  // slot of the same name, which then runs once per row.
  void digitsPlayTheirPanelsLikeAPress_data();
  void digitsPlayTheirPanelsLikeAPress();
  void twoHeldKeysSoundTwoChordsAndEachEndsItsOwn();
  void repeatsPlayNothing();
  void digitsWinOverTheSelectorUnderTheFocus_data();
  void digitsWinOverTheSelectorUnderTheFocus();
  void ctrlAltAndMetaDigitsAreNotPlayed();
  void anOpenDropDownListKeepsItsDigits();
  void losingTheWindowEndsTheKeysChords();
  void aKeyUpInAnotherWindowStillEndsItsChord();
  void theMouseReleaseStillEndsEverything();
  void aHeldChordEndsOnItsDeviceWhenTheDeviceChangesOrTheFormCloses();
  void spaceOnAFocusedPanelPlaysItAndTheFocusRingLeavesThePicture();
  void tooltipsNameTheDigitAndTheTriggerNote();
};

void FormKeysTest::digitsPlayTheirPanelsLikeAPress_data() {
  QTest::addColumn<int>("digit");
  QTest::addColumn<bool>("keypad");
  for (int digit = 1; digit <= 7; ++digit) {
    for (bool keypad : {false, true}) {
      // Gives 14 rows, named for example "3" and "3 keypad".
      QTest::addRow("%d%s", digit, keypad ? " keypad" : "") << digit << keypad;
    }
  }
}

// The key plays exactly what a press on its panel plays, and its release ends exactly that.
void FormKeysTest::digitsPlayTheirPanelsLikeAPress() {
  QFETCH(int, digit);
  QFETCH(bool, keypad);
  FormRig rig;
  rig.start();
  // A channel other than the first, so that a key path that left the chosen channel out would send
  // different status bytes than the mouse does.
  rig.choose(ids::MidiChannel, 3);
  rig.takeSent();
  const int panel = DigitPanels[static_cast<std::size_t>(digit - 1)];
  rig.press(panel);
  rig.releaseOver(panel, panel);
  // Holds the note-ons and the note-offs, as the button has already been let go over the same
  // panel.
  const std::vector<ShortMessage> byMouse = rig.takeSent();
  // Without this check two empty lists would compare as equal and the test would pass with nothing
  // played.
  QVERIFY(!byMouse.empty());

  const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
  Down(rig.control(ids::KeyList), digit, modifiers);
  Up(rig.control(ids::KeyList), digit, modifiers);
  QCOMPARE(Hex(rig.takeSent()), Hex(byMouse));
  QVERIFY(rig.player().SoundingNotes().empty());
}

void FormKeysTest::twoHeldKeysSoundTwoChordsAndEachEndsItsOwn() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  QWidget* focus = rig.control(ids::ScaleKind);
  Down(focus, 1);
  Down(focus, 5);
  // The chords share note 67, and it is struck twice, once for each key.
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 64, 67}), Ons(0, {67, 71, 74})})));
  Up(focus, 1);
  // G sounds on in the dominant.
  QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {60, 64})));
  Up(focus, 5);
  // Note 67 gets two note-offs here: the one held back when digit 1 went up and the dominant's
  // own. Each note-on is thus matched by one note-off.
  QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {67, 67, 71, 74})));
}

void FormKeysTest::repeatsPlayNothing() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  QWidget* focus = rig.control(ids::KeyList);
  Down(focus, 3);
  for (int i = 0; i < 5; ++i) {
    // Five rounds of release and press, all marked as repeats, while the key counts as held. A
    // handler that took these releases for real ones would end the chord and strike it again in
    // each round.
    Send(focus, QEvent::KeyRelease, 3, {}, true);
    Send(focus, QEvent::KeyPress, 3, {}, true);
  }
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {65, 69, 72})));
  Up(focus, 3);
  QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {65, 69, 72})));
}

void FormKeysTest::digitsWinOverTheSelectorUnderTheFocus_data() {
  QTest::addColumn<int>("control");
  QTest::newRow("channel") << ids::MidiChannel;
  QTest::newRow("octave") << ids::MidiOctave;
  QTest::newRow("key list") << ids::KeyList;
  QTest::newRow("chord type") << ids::TonicChordType;
  QTest::newRow("ALLES AUS") << ids::AllOff;
}

// Without the digit keys "2" would choose channel "2" or octave "+2".
void FormKeysTest::digitsWinOverTheSelectorUnderTheFocus() {
  QFETCH(int, control);
  FormRig rig;
  rig.start();
  QWidget* widget = rig.control(control);
  widget->setFocus(Qt::TabFocusReason);
  QVERIFY(widget->hasFocus());
  rig.takeSent();
  QTest::keyPress(widget, Qt::Key_2);
  QTest::keyRelease(widget, Qt::Key_2);
  // Digit 2 is the minor tonic: 60, 63, 67.
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 63, 67}), Offs(0, {60, 63, 67})})));
  // The chord alone would not show that the selector left the key alone, so the channel, the
  // octave and the key row must still have their starting values.
  QCOMPARE(rig.control<QComboBox>(ids::MidiChannel)->currentText(), QStringLiteral("1"));
  QCOMPARE(rig.control<QComboBox>(ids::MidiOctave)->currentText(), QStringLiteral("+5"));
  QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentRow(), 0);
}

void FormKeysTest::ctrlAltAndMetaDigitsAreNotPlayed() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  QWidget* focus = rig.control(ids::ScaleKind);
  // The last entry adds the keypad flag to Ctrl: a keypad digit plays, but not while Ctrl is held.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
        Qt::KeyboardModifiers(Qt::MetaModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)}) {
    Down(focus, 1, modifiers);
    Up(focus, 1, modifiers);
  }
  QCOMPARE(Hex(rig.takeSent()), QString());
  // A key that went down alone ends when it goes up with Ctrl held.
  Down(focus, 1);
  // The release has to be matched by its digit alone. If it were turned away for its modifier as a
  // press is, the chord would sound on.
  Up(focus, 1, Qt::ControlModifier);
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 64, 67}), Offs(0, {60, 64, 67})})));
}

void FormKeysTest::anOpenDropDownListKeepsItsDigits() {
  FormRig rig;
  rig.start();
  auto* channel = rig.control<QComboBox>(ids::MidiChannel);
  channel->setFocus(Qt::TabFocusReason);
  channel->showPopup();
  QWidget* popup = QApplication::activePopupWidget();
  QVERIFY(popup != nullptr);
  // The open list is a window of its own, which is what sets its digits apart from those typed
  // into the form.
  QVERIFY(popup->window() != rig.frame().window());
  rig.takeSent();
  QTest::keyClick(channel->view(), Qt::Key_2);
  QCOMPARE(Hex(rig.takeSent()), QString());
  // The list's own type-ahead got the digit.
  QCOMPARE(channel->view()->currentIndex().data().toString(), QStringLiteral("2"));
  channel->hidePopup();
}

void FormKeysTest::losingTheWindowEndsTheKeysChords() {
  FormRig rig;
  rig.start();
  rig.frame().activateWindow();
  // The form must really be active first, or activating the other window would take nothing away
  // from it.
  QVERIFY(QTest::qWaitForWindowActive(&rig.frame()));
  rig.takeSent();
  Down(rig.control(ids::KeyList), 1);
  Down(rig.control(ids::KeyList), 7, Qt::KeypadModifier);
  rig.press(ids::DominantLeftPanel);  // the mouse's chord is not the keys'
  // Three chords of three notes: 60 64 67 from digit 1, 69 72 76 from digit 7 and 67 71 74 from
  // the mouse.
  QCOMPARE(rig.takeSent().size(), 9u);

  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  // G waits for the mouse's chord, which sounds it too.
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Offs(0, {60, 64}), Offs(0, {69, 72, 76})})));
  // Of nine notes struck five have ended. Left are 67 twice, 71 and 74, so a note struck by two
  // chords counts twice.
  QCOMPARE(rig.player().SoundingNotes().size(), 4u);
  // The key-ups that come later end nothing more.
  Up(&other, 1);
  Up(&other, 7, Qt::KeypadModifier);
  QCOMPARE(Hex(rig.takeSent()), QString());
}

// A press counts only in the form's window, a release in any window. The other window is never
// shown or activated here, so it is the key-up itself that ends the chord, not a loss of the
// focus.
void FormKeysTest::aKeyUpInAnotherWindowStillEndsItsChord() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  QWidget other;
  Down(rig.control(ids::KeyList), 4);
  Up(&other, 4);
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {70, 74, 77}), Offs(0, {70, 74, 77})})));
  // A digit typed into another window plays nothing.
  Down(&other, 4);
  QCOMPARE(Hex(rig.takeSent()), QString());
}

void FormKeysTest::theMouseReleaseStillEndsEverything() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  Down(rig.control(ids::KeyList), 1);
  rig.press(ids::SubdominantLeftPanel);
  rig.releaseOver(ids::SubdominantLeftPanel, ids::SubdominantLeftPanel);
  // Letting go of the mouse ends the held key's chord as well, in the order the chords were
  // struck.
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 64, 67}), Ons(0, {65, 69, 72}),
                                            Offs(0, {60, 64, 67}), Offs(0, {65, 69, 72})})));
  // The key is still down for the form's user, but its chord is gone, so its release finds nothing
  // to end.
  Up(rig.control(ids::KeyList), 1);
  QCOMPARE(Hex(rig.takeSent()), QString());
}

// The chord's note-offs reach the device its note-ons went to, before that device closes; the
// key-up that comes later sends nothing to the new one.
void FormKeysTest::aHeldChordEndsOnItsDeviceWhenTheDeviceChangesOrTheFormCloses() {
  FormRig rig;
  rig.start();
  rig.choose(ids::MidiChannel, 2);
  rig.takeSent();
  Down(rig.control(ids::KeyList), 3);
  rig.choose(ids::MidiDevice, 1);
  std::vector<ShortMessage> notes;
  for (const ShortMessage& m : rig.backend().SentMessagesTo("Recorder A")) {
    // The mask keeps note-offs (0x80 to 0x8F) and note-ons (0x90 to 0x9F): 0x92 & 0xE0 is 0x80,
    // while a control change such as 0xB2 gives 0xA0 and is left out.
    if ((m.status & 0xE0) == 0x80) notes.push_back(m);
  }
  QCOMPARE(Hex(notes), Hex(Joined({Ons(2, {65, 69, 72}), Offs(2, {65, 69, 72})})));
  // Drops what the change of device sent, so that the next comparison sees the key-up alone.
  rig.takeSent();
  Up(rig.control(ids::KeyList), 3);
  QCOMPARE(Hex(rig.takeSent()), QString());

  Down(rig.control(ids::KeyList), 6);
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(2, {62, 66, 69})));
  // The view goes while digit 6 is still down and no key-up follows, so the note-offs can only
  // come from closing the form.
  rig.destroyView();
  notes.clear();
  for (const ShortMessage& m : rig.takeSent()) {
    if ((m.status & 0xE0) == 0x80) notes.push_back(m);
  }
  QCOMPARE(Hex(notes), Hex(Offs(2, {62, 66, 69})));
}

void FormKeysTest::spaceOnAFocusedPanelPlaysItAndTheFocusRingLeavesThePicture() {
  FormRig rig;
  rig.start();
  rig.frame().activateWindow();
  // A widget reports hasFocus only while its window is active.
  QVERIFY(QTest::qWaitForWindowActive(&rig.frame()));
  const QImage before = rig.panelPicture(ids::TonicMinorPanel);
  auto* panel = rig.control<ChordPanelWidget>(ids::TonicMinorPanel);
  // A click plays without taking the focus.
  rig.press(ids::TonicMinorPanel);
  rig.releaseOver(ids::TonicMinorPanel, ids::TonicMinorPanel);
  QVERIFY(!panel->hasFocus());
  QCOMPARE(rig.panelPicture(ids::TonicMinorPanel), before);

  panel->setFocus(Qt::TabFocusReason);
  QVERIFY(panel->hasFocus());
  const QImage focused = rig.panelPicture(ids::TonicMinorPanel);
  focused.save(QStringLiteral(KIRAVO_FORM_PNG_DIR "/panel-1003-focused.png"));
  QVERIFY(focused != before);
  // The ring lies inside, clear of the picture's outer three pixels.
  for (int x = 0; x < focused.width(); ++x) {
    for (int y : {0, 1, 2, focused.height() - 3, focused.height() - 1}) {
      QCOMPARE(focused.pixel(x, y), before.pixel(x, y));
    }
  }
  rig.takeSent();
  QTest::keyPress(panel, Qt::Key_Space);
  QTest::keyPress(panel, Qt::Key_Space, {}, -1);  // nothing new while held
  // Built by hand because QTest::keyPress cannot mark a press as a repeat.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(panel, &repeat);
  // One chord for three presses: the first, a second without a release between, and a repeat.
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {60, 63, 67})));
  QTest::keyRelease(panel, Qt::Key_Space);
  QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {60, 63, 67})));

  // Tab away with Space held: the chord ends with the focus.
  QTest::keyPress(panel, Qt::Key_Space);
  // Space is never released here, so the note-offs below come from the loss of the focus.
  QTest::keyClick(panel, Qt::Key_Tab);
  QVERIFY(!panel->hasFocus());
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 63, 67}), Offs(0, {60, 63, 67})})));
  QCOMPARE(rig.panelPicture(ids::TonicMinorPanel), before);
  QVERIFY(rig.control(ids::TonicChordType)->hasFocus());
}

void FormKeysTest::tooltipsNameTheDigitAndTheTriggerNote() {
  FormRig rig;
  rig.start();
  QCOMPARE(rig.control(ids::TonicMajorPanel)->toolTip(),
           QStringLiteral("Taste 1 oder MIDI-Note C2 (36)"));
  // The trigger note is the lowest one plus the digit minus one: 36 + 6 = 42.
  QCOMPARE(rig.control(ids::ParallelPanel)->toolTip(),
           QStringLiteral("Taste 7 oder MIDI-Note F#2 (42)"));
  // This panel has neither a digit nor a trigger note, so its tooltip stays empty.
  QCOMPARE(rig.control(ids::MajorScalePanel)->toolTip(), QString());
  Preferences moved = rig.preferences().value();
  // Changing a copy and setting it whole keeps the other preferences. The tooltips must follow
  // while the window is open: digit 5 now belongs to 60 + 4 = 64.
  moved.triggerNote = 60;
  rig.preferences().set(moved);
  QCOMPARE(rig.control(ids::DominantLeftPanel)->toolTip(),
           QStringLiteral("Taste 5 oder MIDI-Note E4 (64)"));
}

QTEST_MAIN(FormKeysTest)
#include "form_keys_test.moc"
