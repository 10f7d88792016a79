// The MIDI input in the whole application, with a MIDI system of the test's own: bytes from another
// thread play the board through the event loop, the chosen source is connected at start, and the
// preferences dialog changes the trigger notes and the source.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <thread>

#include "board/control_ids.h"
#include "frame_test_support.h"
#include "midi/system/midi_input_ports.h"
#include "midi/midi_input_queue.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/form/information_line.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/preferences_dialog.h"
#include "tests/support/recording_backend.h"

using namespace kiravo;

namespace {

// Sources by name; what was asked of it; bytes delivered on a thread of its own, as a MIDI
// system does, into a queue of the test's capacity.
class FakeMidiInput final : public MidiInputPorts {
 public:
  explicit FakeMidiInput(std::size_t capacity = MidiInputQueue::DefaultCapacity)
      : queue_(capacity) {}
  MidiInputQueue& InputQueue() override { return queue_; }
  std::vector<std::string> ListInputSources() override { return sources; }
  bool ConnectInputSource(std::string_view name) override {
    connects.emplace_back(name);
    return std::find(sources.begin(), sources.end(), name) != sources.end();
  }

  // Each message one event of the one input, from another thread; returns once all were handed
  // over. The event loop does not run meanwhile.
  void Deliver(std::vector<std::vector<uint8_t>> events) {
    std::thread input([this, &events] {
      for (const auto& event : events) stream_.Feed(event);
    });
    input.join();
  }

  std::vector<std::string> sources = {"Keyboard:out", "Pads:out"};
  std::vector<std::string> connects;

 private:
  MidiInputQueue queue_;
  MidiInputStream stream_{&queue_};
};

struct InputRig {
  RecordingBackend* recorder = nullptr;
  FakeMidiInput input;
  std::unique_ptr<KiravoApp> app;

  explicit InputRig(const std::string& chosenSource = {},
                    std::size_t capacity = MidiInputQueue::DefaultCapacity)
      : input(capacity) {
    auto backend = std::make_unique<RecordingBackend>(std::vector<std::string>{"Recorder"});
    recorder = backend.get();
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    app = std::make_unique<KiravoApp>(std::move(backends));
    app->setMidiInput(&input);
    Preferences preferences;
    preferences.midiInput = chosenSource;
    app->preferences().set(preferences);
    ok = app->start({});
    if (ok) ok = QTest::qWaitForWindowExposed(app->mainFrame());
    recorder->ClearEvents();
  }

  bool ok = false;
  std::vector<ShortMessage> takeSent() {
    std::vector<ShortMessage> sent = recorder->SentMessages();
    recorder->ClearEvents();
    return sent;
  }
  // Waits for the event loop to hand the messages to the form.
  std::vector<ShortMessage> awaitSent(std::size_t count) {
    for (int i = 0; i < 200 && recorder->SentMessages().size() < count; ++i) QTest::qWait(5);
    return takeSent();
  }
  QString information() { return app->view()->informationLine().Text(); }
};

std::vector<ShortMessage> Notes(uint8_t status, std::vector<uint8_t> notes, uint8_t velocity) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({status, note, velocity});
  return messages;
}

// Runs the dialog that the command opens: `edit` sets its rows, then OK or Abbrechen.
void RunPreferences(KiravoApp& app, const std::function<void(PreferencesDialog&)>& edit,
                    bool accept, QStringList* listedSources = nullptr) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    if (listedSources) {
      for (int i = 0; i < dialog->inputSourceBox()->count(); ++i) {
        *listedSources << dialog->inputSourceBox()->itemText(i);
      }
    }
    edit(*dialog);
    accept ? dialog->accept() : dialog->reject();
  });
  app.mainFrame()->commandAction(frame::Preferences)->trigger();
  QVERIFY(seen);
}

}  // namespace

class PlayInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void bytesFromTheInputThreadPlayTheBoard() {
    InputRig rig;
    QVERIFY(rig.ok);
    QVERIFY(rig.input.connects.empty());  // without a choice Kiravo connects nothing
    rig.input.Deliver({{0x90, 36, 0x50}, {0xF8}, {0x99, 72, 0x40}});
    // Nothing plays on the input thread: the messages wait for the event loop.
    QVERIFY(rig.recorder->SentMessages().empty());
    std::vector<ShortMessage> expected = Notes(0x90, {60, 64, 67}, 0x50);
    expected.push_back({0x90, 72, 0x40});
    QCOMPARE(rig.awaitSent(4), expected);
    // Running status across events: the second note-off has no status byte of its own.
    rig.input.Deliver({{0x80, 36, 0x00}, {72, 0x00}});
    expected = Notes(0x80, {60, 64, 67}, 0x7F);
    expected.push_back({0x80, 72, 0x00});
    QCOMPARE(rig.awaitSent(4), expected);
  }

  void theDialogMovesTheTriggerNotes() {
    InputRig rig;
    QVERIFY(rig.ok);
    RunPreferences(*rig.app, [](PreferencesDialog& d) { d.triggerNoteBox()->setValue(48); }, true);
    QCOMPARE(rig.app->preferences().value().triggerNote, 48);
    auto* panel = rig.app->view()->findChild<QWidget*>(ControlName(ids::TonicMajorPanel));
    QCOMPARE(panel->toolTip(), QStringLiteral("Taste 1 oder MIDI-Note C3 (48)"));
    rig.input.Deliver({{0x90, 36, 0x50}, {0x90, 48, 0x50}});
    std::vector<ShortMessage> expected{{0x90, 36, 0x50}};
    for (const ShortMessage& m : Notes(0x90, {60, 64, 67}, 0x50)) expected.push_back(m);
    QCOMPARE(rig.awaitSent(4), expected);
    // Abbrechen keeps what was there.
    RunPreferences(*rig.app, [](PreferencesDialog& d) { d.triggerNoteBox()->setValue(60); }, false);
    QCOMPARE(rig.app->preferences().value().triggerNote, 48);
  }

  void theChosenSourceIsConnectedAtStartAndWhenChosen() {
    InputRig rig("Pads:out");
    QVERIFY(rig.ok);
    QCOMPARE(rig.input.connects, (std::vector<std::string>{"Pads:out"}));
    QStringList listed;
    RunPreferences(
        *rig.app,
        [](PreferencesDialog& d) {
          QCOMPARE(d.inputSourceBox()->currentText(), QStringLiteral("Pads:out"));
          d.inputSourceBox()->setCurrentIndex(1);
        },
        true, &listed);
    QCOMPARE(listed, (QStringList{"Keine", "Keyboard:out", "Pads:out"}));
    QCOMPARE(rig.app->preferences().value().midiInput, std::string("Keyboard:out"));
    QCOMPARE(rig.input.connects.back(), std::string("Keyboard:out"));
    // The same choice again connects nothing anew; "Keine" stops Kiravo's own connecting.
    RunPreferences(*rig.app, [](PreferencesDialog&) {}, true);
    QCOMPARE(rig.input.connects.size(), 2u);
    RunPreferences(*rig.app, [](PreferencesDialog& d) { d.inputSourceBox()->setCurrentIndex(0); },
                   true);
    QCOMPARE(rig.app->preferences().value().midiInput, std::string());
    QCOMPARE(rig.input.connects.back(), std::string());
  }

  // The source stays chosen; the line says so until it comes and is connected.
  void aChosenSourceThatIsNotThereIsSaidAndConnectedOnceItComes() {
    InputRig rig("Later:out");
    QVERIFY(rig.ok);
    QCOMPARE(rig.information(),
             QStringLiteral("MIDI-Eingang „Later:out“ fehlt; Kiravo verbindet ihn, sobald es ihn "
                            "gibt."));
    QStringList listed;
    RunPreferences(*rig.app, [](PreferencesDialog&) {}, true, &listed);
    QCOMPARE(listed.back(), QStringLiteral("Later:out (nicht vorhanden)"));
    QCOMPARE(rig.app->preferences().value().midiInput, std::string("Later:out"));
    rig.input.sources.push_back("Later:out");
    QTRY_COMPARE_WITH_TIMEOUT(rig.input.connects.back(), std::string("Later:out"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.information().contains(QStringLiteral("Later")), 5000);
    const std::size_t tries = rig.input.connects.size();
    QTest::qWait(2500);
    QCOMPARE(rig.input.connects.size(), tries);
  }

  // A trigger that comes once the application is gone stays in the queue; nobody is woken.
  void theInputIsLetGoBeforeTheFormGoes() {
    auto rig = std::make_unique<InputRig>();
    QVERIFY(rig->ok);
    rig->app.reset();
    rig->input.Deliver({{0x90, 36, 0x50}});
    QTest::qWait(20);
    std::vector<ShortMessage> waiting;
    rig->input.InputQueue().Take(waiting);
    QCOMPARE(waiting, (std::vector<ShortMessage>{{0x90, 36, 0x50}}));
  }

  // Melody on channel 2, far more than the queue holds while the event loop is busy, then every
  // note's note-off, the pedal up and All Notes Off: the note-ons beyond the queue's room are
  // dropped, every ending plays, and the line says how many were dropped.
  void aFloodDropsNoEndingAndTheLineCountsTheDrop() {
    constexpr std::size_t Capacity = 64;
    InputRig rig({}, Capacity);
    QVERIFY(rig.ok);
    std::vector<std::vector<uint8_t>> events;
    for (int i = 0; i < 200; ++i) events.push_back({0x91, static_cast<uint8_t>(48 + i % 80), 0x40});
    for (uint8_t note = 48; note < 128; ++note) events.push_back({0x81, note, 0x00});
    events.push_back({0xB1, 64, 0});
    events.push_back({0xB1, 123, 0});
    rig.input.Deliver(events);

    const std::vector<ShortMessage> sent = rig.awaitSent(Capacity + 80 + 2);
    std::vector<ShortMessage> expected;
    for (uint8_t note = 48; note < 48 + Capacity; ++note) expected.push_back({0x90, note, 0x40});
    for (uint8_t note = 48; note < 128; ++note) expected.push_back({0x80, note, 0x00});
    expected.push_back({0xB0, 64, 0});
    expected.push_back({0xB0, 123, 0});
    QCOMPARE(sent, expected);
    QCOMPARE(rig.information(),
             QStringLiteral("MIDI-Eingang überlastet: 136 Nachrichten verworfen"));
    QVERIFY(rig.app->player().SoundingNotes().empty());
  }
};

QTEST_MAIN(PlayInputTest)
#include "play_input_test.moc"
