// Kiravo's MIDI input on a real JACK server: a JACK client of the test's own plays trigger notes,
// the sustain pedal and melody into Kiravo:in, and the monitor on Kiravo's output must print
// exactly the bytes a player expects.
#include <QTest>
#include <string>
#include <vector>

#include "board/control_ids.h"
#include "midi/system/midi_system.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/form_controls.h"
#include "shell/form/kiravo_view.h"
#include "shell/start/app_command_line.h"
#include "shell/app/kiravo_app.h"
#include "shell/app/preferences_holder.h"
#include "tests/support/jack_test_client.h"
#include "tests/unit/midi/system/jack_peer_support.h"

using namespace kiravo;
using kiravo::test::Chord;
using kiravo::test::DumpedMessages;
using kiravo::test::JackTestClient;
using kiravo::test::Joined;

namespace {

std::vector<ShortMessage> Notes(uint8_t status, std::vector<uint8_t> notes, uint8_t velocity) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({status, note, velocity});
  return messages;
}

// Kiravo as the program runs it, on the JACK server of the peer script, playing to its monitor.
struct JackKiravo {
  MidiSystem system;
  KiravoApp app;
  bool ok = false;

  explicit JackKiravo(const std::string& chosenSource = {})
      : system(Options()), app(system.MakeOutputBackends(), &system) {
    Preferences preferences;
    preferences.midiInput = chosenSource;
    app.preferences().set(preferences);
    CommandLine line;
    line.midiOut = QStringLiteral("midi-monitor");
    ok = app.start(line);
  }

  static MidiSystemOptions Options() {
    MidiSystemOptions options;
    options.builtInSynth = false;
    options.alsa = false;
    return options;
  }
  std::string in() const { return system.JackClientName() + ":in"; }
};

// Waits, with the event loop running, until the monitor printed `count` more events than `from`.
std::vector<ShortMessage> AwaitMonitor(std::size_t from, std::size_t count) {
  std::vector<ShortMessage> printed;
  for (int i = 0; i < 500; ++i) {
    printed = DumpedMessages("midi-monitor");
    if (printed.size() >= from + count) break;
    QTest::qWait(10);
  }
  QTest::qWait(100);  // strays would show now
  printed = DumpedMessages("midi-monitor");
  printed.erase(printed.begin(), printed.begin() + static_cast<std::ptrdiff_t>(std::min(from, printed.size())));
  return printed;
}

bool AwaitConnected(JackTestClient& watcher, const std::string& port, const std::string& peer) {
  for (int i = 0; i < 250; ++i) {
    for (const std::string& connected : watcher.connections(port)) {
      if (connected == peer) return true;
    }
    QTest::qWait(20);
  }
  return false;
}

}  // namespace

class MidiInputJackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("KIRAVO_JACK_PEER_DIR"),
             "run under tests/support/with-jack-peer.sh");
  }

  void triggersPedalAndMelodyLeaveByteForByte() {
    JackKiravo kiravo;
    QVERIFY(kiravo.ok);
    JackTestClient controller("kiravo-controller");
    QVERIFY(controller.ok());
    QVERIFY(controller.addMidiOutput("out"));
    QVERIFY(controller.activate());
    // Without a source chosen Kiravo connects nothing to its input by itself.
    QVERIFY(controller.connections(kiravo.in()).empty());
    QVERIFY(controller.connect(controller.fullName("out"), kiravo.in()));
    QVERIFY(AwaitConnected(controller, kiravo.system.JackClientName() + ":out",
                           "midi-monitor:input"));

    const std::size_t before = DumpedMessages("midi-monitor").size();
    // A trigger at velocity 100 on channel 10; the pedal down on channel 4; the trigger let go
    // (held by the pedal); a melody note on channel 2 and a pitch bend; the pedal up; the melody
    // note ended by a note-on with velocity 0.
    for (std::vector<uint8_t> message : std::vector<std::vector<uint8_t>>{
             {0x99, 36, 100}, {0xB3, 64, 127}, {0x89, 36, 64}, {0x91, 72, 80},
             {0xE1, 0x00, 0x50}, {0xB3, 64, 0}, {0x91, 72, 0}}) {
      controller.sendMidi(std::move(message));
    }
    QVERIFY(controller.awaitMidiSent(std::chrono::seconds(5)));
    const std::vector<ShortMessage> expected = Joined({
        Notes(0x90, {60, 64, 67}, 100),
        {{0xB0, 64, 127}, {0x90, 72, 80}, {0xE0, 0x00, 0x50}, {0xB0, 64, 0}},
        Chord(0x80, {60, 64, 67}),
        {{0x90, 72, 0}},
    });
    QCOMPARE(AwaitMonitor(before, expected.size()), expected);
  }

  // Notes besides the trigger notes are named in the "Gehört:" field and frame their panel; the
  // trigger note is no part of it, and every note still leaves as before.
  void notesAtTheInputAreHeard() {
    JackKiravo kiravo;
    QVERIFY(kiravo.ok);
    JackTestClient controller("kiravo-controller");
    QVERIFY(controller.ok());
    QVERIFY(controller.addMidiOutput("out"));
    QVERIFY(controller.activate());
    QVERIFY(controller.connect(controller.fullName("out"), kiravo.in()));
    QVERIFY(AwaitConnected(controller, kiravo.system.JackClientName() + ":out",
                           "midi-monitor:input"));
    KiravoView* view = kiravo.app.view();
    QVERIFY(view);
    const std::size_t before = DumpedMessages("midi-monitor").size();
    controller.sendMidi({0x90, 42, 100});  // the tonic parallel's trigger: A minor
    QVERIFY(controller.awaitMidiSent(std::chrono::seconds(5)));
    QCOMPARE(AwaitMonitor(before, 3), Notes(0x90, {69, 72, 76}, 100));
    QVERIFY(view->heardText().isEmpty());
    for (uint8_t note : {55, 59, 62}) controller.sendMidi({0x90, note, 80});
    QVERIFY(controller.awaitMidiSent(std::chrono::seconds(5)));
    QCOMPARE(AwaitMonitor(before + 3, 3), Notes(0x90, {55, 59, 62}, 80));
    QTRY_COMPARE(view->heardText(), QStringLiteral("Gehört: G dur (D)"));
    auto* dominant = view->findChild<ChordPanelWidget*>(ControlName(ids::DominantLeftPanel));
    QVERIFY(dominant && dominant->isHeard());
  }

  // The source chosen in the preferences is connected at start; a chord held at exit ends.
  void theChosenSourceIsConnectedAndAHeldChordEndsAtExit() {
    JackTestClient controller("kiravo-controller");
    QVERIFY(controller.ok());
    QVERIFY(controller.addMidiOutput("out"));
    QVERIFY(controller.activate());
    std::size_t before = 0;
    {
      JackKiravo kiravo(controller.fullName("out"));
      QVERIFY(kiravo.ok);
      QVERIFY(AwaitConnected(controller, controller.fullName("out"), kiravo.in()));
      QVERIFY(AwaitConnected(controller, kiravo.system.JackClientName() + ":out",
                             "midi-monitor:input"));
      before = DumpedMessages("midi-monitor").size();
      controller.sendMidi({0x90, 42, 90});  // the tonic parallel, A minor
      QVERIFY(controller.awaitMidiSent(std::chrono::seconds(5)));
      QCOMPARE(AwaitMonitor(before, 3), Notes(0x90, {69, 72, 76}, 90));
    }
    // Kiravo's reset follows the note-offs; only the note-offs are checked.
    const std::vector<ShortMessage> after = AwaitMonitor(before + 3, 3);
    QVERIFY(after.size() >= 3);
    QCOMPARE(std::vector<ShortMessage>(after.begin(), after.begin() + 3), Chord(0x80, {69, 72, 76}));
  }
};

QTEST_MAIN(MidiInputJackTest)
#include "midi_input_jack_test.moc"
