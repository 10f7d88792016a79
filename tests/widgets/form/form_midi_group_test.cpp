// The form's "Midi" group and window: devices, the open error box, "ALLES AUS", the port at
// teardown, and the stay-on-top check box.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/information_line.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;

namespace {

// What an error box showed; it is closed as soon as it is up, so that no test waits on it.
struct ShownBox {
  QString caption;
  QString text;
  QString detail;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Not owned: it points into the rig's view, so it may only be read while that view lives.
  QWidget* parent = nullptr;
};

// The box of the start-up step waits until the window is on screen; this looks for it until then,
// for as long as the context (the rig's frame) lives.
void CloseNextBox(std::optional<ShownBox>& shown, QObject* context, int triesLeft = 200) {
  // The first look comes as soon as the event loop runs, the later ones 10 ms apart, so 200
  // retries give the box about two seconds. Working by timer lets the look happen while a modal
  // box is holding up the caller. The result is written through the reference, so the optional
  // must still exist when a look succeeds.
  QTimer::singleShot(triesLeft == 200 ? 0 : 10, context, [&shown, context, triesLeft] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      // When the tries run out nothing is reported here; the optional just stays empty, and the
      // waiting test fails on that.
      if (triesLeft > 0) CloseNextBox(shown, context, triesLeft - 1);
      return;
    }
    // Everything is copied out before the click, because closing the box may also end its life.
    shown =
        ShownBox{box->windowTitle(),     box->text(),        box->informativeText(), box->icon(),
                 box->standardButtons(), box->parentWidget()};
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

// Each test function builds its own FormRig, so the device list, the port and the recorded events
// start afresh and the order of the tests does not matter.
class FormMidiGroupTest : public QObject {
  Q_OBJECT

 private slots:
  void openErrorShowsTheBox();
  void noDeviceAtAll();
  // Qt Test pairs this with preferredDevice by the _data suffix and runs that test once per row.
  void preferredDevice_data();
  void preferredDevice();
  void choosingADeviceSweepsClosesAndOpens();
  void theInstrumentGoesOutOnOpenChannelAndChoice();
  void withoutAnInstrumentNoProgramChangeIsSent();
  void pressesPlayAtThePressVelocity();
  void deviceListShowsWholeNames();
  void deviceTooltipNamesTheChosenEntry();
  void aVanishedDeviceIsMarkedAndNamedInTheInformationLine();
  void allOffSweepsEveryChannel();
  void teardownClosesThePort();
  void stayOnTopKeepsTheWindowWhereItIs();
};

void FormMidiGroupTest::openErrorShowsTheBox() {
  FormRig rig;
  // Set before start(), because starting is what opens the first device. The closer is armed
  // before it too, so that it is already waiting when the box comes up.
  rig.backend().FailOpens(MidiOpenDriverError);
  std::optional<ShownBox> shown;
  CloseNextBox(shown, &rig.frame());
  rig.start();
  // Runs the event loop while it waits, which the closer's timers need in order to fire.
  QTRY_VERIFY(shown.has_value());
  QVERIFY2(shown->parent->window()->isVisible(), "the box comes over the shown window");
  QCOMPARE(shown->caption, QStringLiteral("Fehler"));
  QCOMPARE(shown->text, QStringLiteral("midiOutOpen failed 2"));
  QCOMPARE(shown->detail, QString::fromUtf8(DescribeMidiOpenError(MidiOpenDriverError).data()));
  QCOMPARE(shown->icon, QMessageBox::Critical);
  QCOMPARE(shown->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(shown->parent, &rig.view());
  // The port stays closed, the selector keeps its entry, and a press still plays silently.
  QVERIFY(!rig.port().IsOpen());
  QCOMPARE(rig.control<QComboBox>(ids::MidiDevice)->currentText(), QStringLiteral("Recorder A"));
  // takeSent() empties the record as well as returning it, so what the start sent cannot be
  // mistaken for the press.
  rig.takeSent();
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  QCOMPARE(Hex(rig.takeSent()), QString());
  // A closed port must not leave notes behind in the player: the release takes them off the list
  // as it would with a device.
  QVERIFY(rig.player().SoundingNotes().empty());
}

void FormMidiGroupTest::noDeviceAtAll() {
  FormRig rig(std::vector<std::string>{});
  std::optional<ShownBox> shown;
  // Armed even though the box may never come. The optional then stays empty, and the frame as
  // context ends the looking with the rig.
  CloseNextBox(shown, &rig.frame());
  rig.start();
  auto* devices = rig.control<QComboBox>(ids::MidiDevice);
  QCOMPARE(devices->count(), 0);
  QCOMPARE(devices->currentIndex(), -1);
  // Whether the default output opens is the backend's affair; a failure shows the box once.
  if (!rig.port().IsOpen()) {
    QTRY_VERIFY(shown.has_value());
    // Only the beginning is compared, since the error number depends on how the backend fails.
    QVERIFY(shown->text.startsWith(QStringLiteral("midiOutOpen failed ")));
  }
}

void FormMidiGroupTest::preferredDevice_data() {
  QTest::addColumn<QString>("preferred");
  QTest::addColumn<QString>("opened");
  QTest::addColumn<bool>("missing");
  QTest::newRow("matching, any case") << "recorder b"
                                      << "Recorder B" << false;
  // This row and the next open the same Recorder A, the first in the list, so the opened name
  // alone cannot tell them apart. The third column does: only a device that was asked for and not
  // found is reported.
  QTest::newRow("not listed") << "Synth"
                              << "Recorder A" << true;
  QTest::newRow("none asked for") << ""
                                  << "Recorder A" << false;
}

void FormMidiGroupTest::preferredDevice() {
  QFETCH(QString, preferred);
  QFETCH(QString, opened);
  QFETCH(bool, missing);
  FormRig rig;
  // The spy and the preference both have to be in place before start(), which picks the device and
  // may emit the signal.
  QSignalSpy missed(&rig.view(), &KiravoView::preferredMidiDeviceMissing);
  rig.view().setPreferredMidiDevice(preferred);
  rig.start();
  QCOMPARE(QString::fromStdString(rig.backend().OpenDevice()), opened);
  QCOMPARE(rig.control<QComboBox>(ids::MidiDevice)->currentText(), opened);
  QCOMPARE(missed.size(), missing ? 1 : 0);
  // Guarded because first() must not be called on an empty list of signals.
  if (missing) QCOMPARE(missed.first().first().toString(), preferred);
}

void FormMidiGroupTest::choosingADeviceSweepsClosesAndOpens() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  rig.choose(ids::MidiDevice, 1);
  const auto& events = rig.backend().Events();
  QCOMPARE(rig.backend().OpenDevice(), std::string("Recorder B"));
  // Thirty sweep messages to the old device, which were its reset, its close, then the new one
  // opened.
  QCOMPARE(events.size(), 32u);
  // The order matters: messages sent after the close would be lost, and notes on the old device
  // would hang. With 30 sends at 0 to 29, the close is event 30 and the open event 31.
  for (std::size_t i = 0; i < 30; ++i) {
    QCOMPARE(events[i].action, RecordingBackend::Action::Send);
    QCOMPARE(events[i].device, std::string("Recorder A"));
  }
  QCOMPARE(events[30].action, RecordingBackend::Action::Close);
  QCOMPARE(events[31].action, RecordingBackend::Action::Open);
  QCOMPARE(events[31].device, std::string("Recorder B"));
  // The channel and octave selectors start nothing.
  rig.backend().ClearEvents();
  rig.choose(ids::MidiChannel, 3);
  rig.choose(ids::MidiOctave, 2);
  QVERIFY(rig.backend().Events().empty());
}

namespace {

// Masking off the low four bits drops the channel, so c0 and c3 both count as program changes.
// Order and repeats are kept, so an instrument sent twice shows up as two entries in the
// comparison.
std::vector<ShortMessage> ProgramChanges(const std::vector<ShortMessage>& messages) {
  std::vector<ShortMessage> changes;
  for (const ShortMessage& m : messages) {
    if ((m.status & 0xF0) == 0xC0) changes.push_back(m);
  }
  return changes;
}

}  // namespace

// Violin (program 41): on the device Kiravo opens at start, on a new channel, on the device chosen
// next, and piano when the preference changes; nothing twice.
void FormMidiGroupTest::theInstrumentGoesOutOnOpenChannelAndChoice() {
  FormRig rig;
  Preferences violin;
  // Counted from 1 here but from 0 on the wire: 41 goes out as 40, which is hex 28, and the
  // piano's 1 further down as 00.
  violin.instrument = 41;
  rig.preferences().set(violin);
  rig.start();
  QCOMPARE(Hex(ProgramChanges(rig.backend().SentMessagesTo("Recorder A"))),
           QStringLiteral("c0 28 00"));
  // Emptied between the steps, so that each comparison sees only the program changes its own step
  // caused.
  rig.takeSent();
  rig.choose(ids::MidiChannel, 3);
  QCOMPARE(Hex(ProgramChanges(rig.takeSent())), QStringLiteral("c3 28 00"));
  rig.choose(ids::MidiOctave, 2);
  rig.chooseKey(7);
  // Octave and key alter which notes are played, not the sound, so neither may send the instrument
  // again.
  QCOMPARE(Hex(ProgramChanges(rig.takeSent())), QString());
  rig.backend().ClearEvents();
  rig.choose(ids::MidiDevice, 1);
  // The channel chosen earlier outlives the change of device: the new one gets its program on c3,
  // not on c0.
  QCOMPARE(Hex(ProgramChanges(rig.backend().SentMessagesTo("Recorder B"))),
           QStringLiteral("c3 28 00"));
  rig.takeSent();
  Preferences piano = violin;
  piano.instrument = 1;
  rig.preferences().set(piano);
  QCOMPARE(Hex(ProgramChanges(rig.takeSent())), QStringLiteral("c3 00 00"));
}

void FormMidiGroupTest::withoutAnInstrumentNoProgramChangeIsSent() {
  FormRig rig;
  rig.start();
  rig.choose(ids::MidiChannel, 5);
  rig.choose(ids::MidiDevice, 1);
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  // Shows that something was recorded at all; on an empty record the next comparison would pass
  // without proving anything. Nothing was taken out since the start, so the opening of the first
  // device is covered too.
  QVERIFY(!rig.backend().SentMessages().empty());
  QCOMPARE(Hex(ProgramChanges(rig.backend().SentMessages())), QString());
}

// "Anschlag der Tasten": the mouse, digit keys and Space press at it; the note-offs stay.
void FormMidiGroupTest::pressesPlayAtThePressVelocity() {
  FormRig rig;
  Preferences soft;
  soft.pressVelocity = 40;
  rig.preferences().set(soft);
  rig.start();
  rig.takeSent();
  rig.press(ids::TonicMajorPanel);
  // Velocity 40 is hex 28 and stands in the third byte of each note-on; 3c 40 43 are the notes 60,
  // 64 and 67, C major.
  QCOMPARE(Hex(rig.takeSent()), QStringLiteral("90 3c 28, 90 40 28, 90 43 28"));
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  QCOMPARE(Hex(rig.takeSent()), QStringLiteral("80 3c 7f, 80 40 7f, 80 43 7f"));
  QWidget* scaleKind = rig.control(ids::ScaleKind);
  // The focus is put on another control to show that a digit pressed there still plays its chord:
  // 43 47 4a, G major.
  scaleKind->setFocus(Qt::TabFocusReason);
  QTest::keyPress(scaleKind, Qt::Key_5);
  QTest::keyRelease(scaleKind, Qt::Key_5);
  QCOMPARE(Hex(rig.takeSent()),
           QStringLiteral("90 43 28, 90 47 28, 90 4a 28, 80 43 7f, 80 47 7f, 80 4a 7f"));
  QWidget* panel = rig.control(ids::TonicMinorPanel);
  panel->setFocus(Qt::TabFocusReason);
  QTest::keyPress(panel, Qt::Key_Space);
  // Read before the key goes up, so only the note-ons are in it.
  QCOMPARE(Hex(rig.takeSent()), QStringLiteral("90 3c 28, 90 3f 28, 90 43 28"));
  QTest::keyRelease(panel, Qt::Key_Space);
}

void FormMidiGroupTest::deviceListShowsWholeNames() {
  const std::string longName = "USB MIDI Interface mit sehr langem Namen 24:0";
  FormRig rig({"Kurz", longName});
  rig.start();
  auto* devices = rig.control<QComboBox>(ids::MidiDevice);
  QCOMPARE(devices->count(), 2);
  // The premise of the test: the closed box is too narrow for the long name. Were it wide enough,
  // the popup would fit anyway and the check below would show nothing.
  QVERIFY(devices->width() <
          QFontMetrics(devices->font()).horizontalAdvance(QString::fromStdString(longName)));
  devices->showPopup();
  QAbstractItemView* popup = devices->view();
  QVERIFY(popup->isVisible());
  // The size hint is the width the widest entry asks for; if it exceeded the viewport, the name
  // would be cut off or need scrolling.
  QVERIFY(popup->sizeHintForColumn(0) <= popup->viewport()->width());
  devices->hidePopup();
}

void FormMidiGroupTest::deviceTooltipNamesTheChosenEntry() {
  const QString longName = QStringLiteral("USB MIDI Interface mit sehr langem Namen 24:0");
  FormRig rig({"Kurz", longName.toStdString()});
  rig.start();
  auto* devices = rig.control<QComboBox>(ids::MidiDevice);
  // Already set by the start, before the user chooses anything.
  QCOMPARE(devices->toolTip(), QStringLiteral("Kurz"));
  rig.choose(ids::MidiDevice, 1);
  QCOMPARE(devices->toolTip(), longName);
}

void FormMidiGroupTest::aVanishedDeviceIsMarkedAndNamedInTheInformationLine() {
  FormRig rig;
  rig.start();
  auto* devices = rig.control<QComboBox>(ids::MidiDevice);
  // Kept to check at the end that the line returns to exactly this text.
  const QString fixed = rig.view().informationLine().Text();
  rig.choose(ids::MidiDevice, 1);
  QCOMPARE(rig.backend().OpenDevice(), std::string("Recorder B"));

  // Removing the device changes only the backend; the form learns of it through the refresh that
  // follows.
  rig.backend().RemoveDevice("Recorder B");
  rig.view().refreshMidiDevices();
  // The selector keeps the lost device as its current entry with a suffix, whereas the information
  // line quotes the bare name.
  QCOMPARE(devices->currentText(), QStringLiteral("Recorder B (getrennt)"));
  QCOMPARE(devices->toolTip(), QStringLiteral("Recorder B (getrennt)"));
  QCOMPARE(rig.view().informationLine().Text(), QStringLiteral("MIDI-Gerät „Recorder B“ getrennt"));
  QVERIFY(!rig.port().IsOpen());
  rig.takeSent();
  rig.press(ids::TonicMajorPanel);
  // Nothing sounds, and the line says so rather than naming the chord.
  QCOMPARE(rig.view().informationLine().Text(), QStringLiteral("Kein Ton: kein MIDI-Gerät verbunden"));
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  QCOMPARE(Hex(rig.takeSent()), QString());
  // The notice about the press lasts only as long as the press; the standing one about the device
  // comes back.
  QCOMPARE(rig.view().informationLine().Text(), QStringLiteral("MIDI-Gerät „Recorder B“ getrennt"));
  QVERIFY(!QApplication::activeModalWidget());

  // Once the device is listed again, the refresh alone reopens it and drops the suffix, without a
  // new choice by the user.
  rig.backend().AddDevice("Recorder B");
  rig.view().refreshMidiDevices();
  QCOMPARE(devices->currentText(), QStringLiteral("Recorder B"));
  QCOMPARE(rig.backend().OpenDevice(), std::string("Recorder B"));
  QCOMPARE(rig.view().informationLine().Text(), fixed);
}

void FormMidiGroupTest::allOffSweepsEveryChannel() {
  FormRig rig;
  rig.start();
  rig.press(ids::TonicMajorPanel);
  // Let go at this point instead of over the panel, the chord stays in the player's list, which
  // the last check relies on.
  rig.releaseAt(ids::TonicMajorPanel, QPoint(560, 420));
  rig.takeSent();
  // The start may have paused already, so only the pauses added after this count are looked at.
  const std::size_t pausesBefore = rig.pauses().size();
  rig.click(ids::AllOff);
  std::vector<ShortMessage> expected;
  // Two messages for each of 15 channels, sound off before notes off, make the 30 messages, and
  // one pause of 10 goes with each.
  for (int channel = 0; channel < 15; ++channel) {
    expected.push_back(AllSoundOffMessage(static_cast<int16_t>(channel)));
    expected.push_back(AllNotesOffMessage(static_cast<int16_t>(channel)));
  }
  QCOMPARE(Hex(rig.takeSent()), Hex(expected));
  QCOMPARE(rig.pauses().size() - pausesBefore, 30u);
  for (std::size_t i = pausesBefore; i < rig.pauses().size(); ++i) {
    QCOMPARE(rig.pauses()[i].count(), 10);
  }
  // The list of sounding notes is left alone; the next release still ends each note.
  QCOMPARE(rig.player().SoundingNotes().size(), 3u);
}

void FormMidiGroupTest::teardownClosesThePort() {
  FormRig rig;
  rig.start();
  QVERIFY(rig.backend().IsOpen());
  // Clears the record, so that the two events counted below belong to the teardown alone.
  rig.takeSent();
  // Only the view goes; the rig keeps the port and the backend, which can therefore still be
  // questioned.
  rig.destroyView();
  QVERIFY(!rig.port().IsOpen());
  QVERIFY(!rig.backend().IsOpen());
  const auto& events = rig.backend().Events();
  QCOMPARE(events.size(), 2u);
  // Unlike a change of device, which sweeps the channels with messages, the teardown resets the
  // device and sends nothing. The reset has to come first, while the port is still open.
  QCOMPARE(events[0].action, RecordingBackend::Action::Reset);
  QCOMPARE(events[1].action, RecordingBackend::Action::Close);
}

void FormMidiGroupTest::stayOnTopKeepsTheWindowWhereItIs() {
  FormRig rig;
  rig.start();
  QWidget& frame = rig.frame();
  // A widget has a window handle only once its native window exists, hence after start().
  QWindow* handle = frame.windowHandle();
  QVERIFY(handle != nullptr);
  const WId id = frame.winId();
  const QRect place = frame.geometry();
  auto* onTop = rig.control<QCheckBox>(ids::StayOnTop);
  QVERIFY(!onTop->isChecked());
  // The box starts unchecked, so three clicks give on, off and on again; the third round catches a
  // switch that works only once.
  for (bool wanted : {true, false, true}) {
    rig.click(ids::StayOnTop);
    QCOMPARE(onTop->isChecked(), wanted);
    QCOMPARE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint), wanted);
    // Widget and native window each keep flags, and both must agree. QWidget::setWindowFlags()
    // hides a window and can recreate it, so the same handle, id, visibility and place are
    // demanded after each click.
    QCOMPARE(handle->flags().testFlag(Qt::WindowStaysOnTopHint), wanted);
    QCOMPARE(frame.windowHandle(), handle);
    QCOMPARE(frame.winId(), id);
    QVERIFY(frame.isVisible());
    QVERIFY(handle->isVisible());
    QCOMPARE(frame.geometry(), place);
  }
}

// Supplies main() with the QApplication that widgets need. The .moc included after it is required
// because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(FormMidiGroupTest)
#include "form_midi_group_test.moc"
