// Trigger notes played inside Kiravo's JACK process callback, read at their frames: a client of
// the test sends them at known frames into Kiravo:in, another records Kiravo:out and the
// synthesizer's audio with the server's frame of every event and sample. Each trigger's chord must
// leave in the trigger's own period at the trigger's own frame: one at a time, a hundred in one
// period, and a thousand a second for ten seconds while the window's thread stalls. A progression
// plays on sample time, on its own tempo or on the beats of jack_transport as timebase master.
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "board/control_ids.h"
#include "board/progression.h"
#include "midi/system/midi_system.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/form_controls.h"
#include "shell/form/information_line.h"
#include "shell/form/kiravo_view.h"
#include "shell/start/app_command_line.h"
#include "tests/support/jack_test_client.h"

using namespace kiravo;
using kiravo::test::JackTestClient;
using namespace std::chrono_literals;

namespace {

// Kiravo as the program runs it on the peer script's server, playing to its monitor or to the
// built-in synthesizer.
struct JackKiravo {
  MidiSystem system;
  KiravoApp app;
  bool ok = false;

  // With `afterMap`, as the program starts: the MIDI system only once the window is on screen.
  explicit JackKiravo(bool synth, bool afterMap = false)
      : system(Options(synth, afterMap)), app(system.MakeOutputBackends(), &system) {
    app.preferences().set(Preferences{});
    if (afterMap) app.startMidiAfterFirstMap();
    CommandLine line;
    line.midiOut = synth ? QStringLiteral("Interner Synthesizer") : QStringLiteral("midi-monitor");
    ok = app.start(line);
  }
  static MidiSystemOptions Options(bool synth, bool afterMap) {
    MidiSystemOptions options;
    options.builtInSynth = synth;
    options.alsa = false;
    options.openJackAtOnce = !afterMap;
    return options;
  }
  std::string port(const char* name) const { return system.JackClientName() + ":" + name; }
};

// One message sent at a frame of the server's clock.
struct Timed {
  uint64_t frame;
  std::vector<uint8_t> bytes;
};

// A sender into Kiravo:in and a recorder of Kiravo:out and Kiravo:left: two clients, so that the
// graph runs sender, Kiravo, recorder in every period.
struct Peers {
  JackTestClient sender{"kiravo-live-sender"};
  JackTestClient recorder{"kiravo-live-recorder"};

  bool Start(const JackKiravo& kiravo) {
    return sender.ok() && recorder.ok() && sender.addMidiOutput("out") &&
           recorder.addMidiInput("in") && recorder.addAudioInput("left") && sender.activate() &&
           recorder.activate() && sender.connect(sender.fullName("out"), kiravo.port("in")) &&
           recorder.connect(kiravo.port("out"), recorder.fullName("in")) &&
           recorder.connect(kiravo.port("left"), recorder.fullName("left"));
  }
  // The first frame of a period this many periods ahead of the sender's last one.
  uint64_t PeriodAhead(int periods) const {
    return sender.periodStart() + static_cast<uint64_t>(periods) * sender.periodFrames();
  }
  void Send(const std::vector<Timed>& messages) {
    for (const Timed& message : messages) sender.sendMidiAt(message.frame, message.bytes);
  }
};

// The trigger of chord slot 0..6 pressed at one frame and let go at a later one.
void AddPress(std::vector<Timed>& messages, int slot, uint64_t down, uint64_t up) {
  const auto note = static_cast<uint8_t>(36 + slot);
  messages.push_back({down, {0x90, note, 100}});
  messages.push_back({up, {0x80, note, 0}});
}

// Waits with the event loop running until `count` events have been recorded.
std::vector<JackTestClient::MidiArrival> AwaitRecorded(JackTestClient& recorder, std::size_t count,
                                                       std::chrono::milliseconds timeout) {
  std::vector<JackTestClient::MidiArrival> recorded;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (recorded.size() < count && std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(20);
    for (auto& arrival : recorder.takeMidi()) recorded.push_back(std::move(arrival));
  }
  QTest::qWait(50);  // strays would show now
  for (auto& arrival : recorder.takeMidi()) recorded.push_back(std::move(arrival));
  return recorded;
}

// Every press's chord (three notes on the default board) at the press's frame, every release's
// note-offs at the release's frame, nothing else. Empty when so, else what differs first.
QString CompareFrames(const std::vector<Timed>& sent,
                      const std::vector<JackTestClient::MidiArrival>& recorded) {
  std::map<uint64_t, std::pair<int, int>> expected;  // frame: note-ons, note-offs
  for (const Timed& message : sent) {
    auto& [ons, offs] = expected[message.frame];
    ((message.bytes[0] & 0xF0) == 0x90 ? ons : offs) += 3;
  }
  std::map<uint64_t, std::pair<int, int>> got;
  for (const auto& arrival : recorded) {
    auto& [ons, offs] = got[arrival.frame];
    const bool on = (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] != 0;
    (on ? ons : offs) += 1;
  }
  for (const auto& [frame, counts] : expected) {
    const auto found = got.find(frame);
    const std::pair<int, int> there = found == got.end() ? std::pair{0, 0} : found->second;
    if (there != counts) {
      return QStringLiteral("frame %1: %2 note-ons and %3 note-offs, expected %4 and %5")
          .arg(frame)
          .arg(there.first)
          .arg(there.second)
          .arg(counts.first)
          .arg(counts.second);
    }
  }
  for (const auto& [frame, counts] : got) {
    if (!expected.contains(frame)) {
      return QStringLiteral("%1 events at frame %2, where nothing was sent")
          .arg(counts.first + counts.second)
          .arg(frame);
    }
  }
  return {};
}

// The server's frame of the first recorded sample above the level, 0 when none came in time;
// `firstFrame` is the frame of the first sample looked at.
uint64_t AwaitSound(JackTestClient& recorder, float level, std::chrono::milliseconds timeout,
                    uint64_t& firstFrame) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool looked = false;
  while (std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(20);
    uint64_t start = 0;
    const std::vector<float> samples = recorder.takeAudio(start);
    if (!looked && !samples.empty()) {
      looked = true;
      firstFrame = start;
    }
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [level](float sample) { return std::fabs(sample) > level; });
    if (loud != samples.end()) return start + static_cast<uint64_t>(loud - samples.begin());
  }
  return 0;
}

// Waits until the recorded audio stayed below the level for half a second.
bool AwaitQuiet(JackTestClient& recorder, float level, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto quietSince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(20);
    const std::vector<float> samples = recorder.takeAudio();
    const bool loud = std::any_of(samples.begin(), samples.end(),
                                  [level](float sample) { return std::fabs(sample) > level; });
    const auto now = std::chrono::steady_clock::now();
    if (loud) quietSince = now;
    if (now - quietSince >= 500ms) return true;
  }
  return false;
}

}  // namespace

class LiveInputJackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("KIRAVO_JACK_PEER_DIR"),
             "run under tests/support/with-jack-peer.sh");
  }

  // The window is on screen before Kiravo's JACK client opens; the client, the chosen device and
  // the live input follow, and a trigger then plays in its own period.
  void theWindowComesBeforeTheJackClient() {
    JackTestClient look("kiravo-live-look");
    QVERIFY(look.ok());
    QVERIFY(look.ports("^Kiravo:").empty());
    JackKiravo kiravo(false, true);
    QVERIFY(kiravo.ok);
    QVERIFY(look.ports("^Kiravo:").empty());
    QWidget* window = kiravo.app.view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!look.ports("^Kiravo:").empty());
    QTRY_COMPARE(kiravo.app.view()->midiDeviceName(), QStringLiteral("midi-monitor:input"));
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    std::vector<Timed> sent;
    const uint64_t start = peers.PeriodAhead(20);
    AddPress(sent, 6, start + 10, start + 300);
    peers.Send(sent);
    QCOMPARE(CompareFrames(sent, AwaitRecorded(peers.recorder, 6, 5s)), QString());
  }

  // At the period's first frame, one after it, inside and at its last; the information line
  // names the chord while its trigger is held.
  void singleTriggersLeaveAtTheirFrame() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    const uint32_t period = peers.sender.periodFrames();
    std::vector<Timed> sent;
    uint64_t start = peers.PeriodAhead(20);
    for (uint32_t offset : {0u, 1u, 17u, period / 2, period - 1}) {
      AddPress(sent, 0, start + offset, start + 3 * period + (period - 1 - offset));
      start += 6 * period;
    }
    peers.Send(sent);
    const auto recorded = AwaitRecorded(peers.recorder, 3 * sent.size(), 5s);
    QCOMPARE(CompareFrames(sent, recorded), QString());

    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x90, 36, 100});
    QTRY_COMPARE(kiravo.app.view()->informationLine().Text(), QStringLiteral("C dur: C E G"));
    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x80, 36, 0});
    QTRY_VERIFY(kiravo.app.view()->informationLine().Text() != QStringLiteral("C dur: C E G"));
  }

  // A hundred trigger messages in one period, fifty presses and their releases of all seven
  // chords in turn.
  void aBurstOfAHundredInOnePeriod() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    const uint32_t period = peers.sender.periodFrames();
    QVERIFY(period >= 100);
    const uint64_t start = peers.PeriodAhead(20);
    std::vector<Timed> sent;
    for (int i = 0; i < 50; ++i) {
      const uint64_t down = start + static_cast<uint64_t>(i) * period / 50;
      AddPress(sent, i % 7, down, down + 1);
    }
    QCOMPARE(sent.size(), std::size_t{100});
    QVERIFY(sent.back().frame < start + period);
    peers.Send(sent);
    const auto recorded = AwaitRecorded(peers.recorder, 3 * sent.size(), 5s);
    QCOMPARE(CompareFrames(sent, recorded), QString());
  }

  // A thousand presses a second for ten seconds, each let go half way to the next, while the
  // window's thread does nothing for 200 ms in the middle: no chord late, none lost.
  void aThousandASecondWhileTheWindowStalls() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    const uint64_t gap = peers.sender.sampleRate() / 1000;
    const uint64_t start = peers.PeriodAhead(40);
    std::vector<Timed> sent;
    for (int i = 0; i < 10000; ++i) {
      const uint64_t down = start + static_cast<uint64_t>(i) * gap;
      AddPress(sent, i % 7, down, down + gap / 2);
    }
    peers.Send(sent);
    std::vector<JackTestClient::MidiArrival> recorded;
    const auto take = [&] {
      for (auto& arrival : peers.recorder.takeMidi()) recorded.push_back(std::move(arrival));
    };
    const auto began = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - began < 5s) {
      QTest::qWait(20);
      take();
    }
    std::this_thread::sleep_for(200ms);  // the window's thread stalls
    take();
    for (auto& arrival : AwaitRecorded(peers.recorder, 3 * sent.size() - recorded.size(), 15s)) {
      recorded.push_back(std::move(arrival));
    }
    QCOMPARE(recorded.size(), 3 * sent.size());
    QCOMPARE(CompareFrames(sent, recorded), QString());
  }

  // A chord held while the key changes ends with its own notes; the next press plays the new key.
  void aBoardChangeWhileAChordSounds() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x90, 36, 100});
    auto recorded = AwaitRecorded(peers.recorder, 3, 5s);
    QCOMPARE(recorded.size(), std::size_t{3});
    auto* keys = kiravo.app.view()->findChild<QListWidget*>(ControlName(ids::KeyList));
    QVERIFY(keys);
    keys->setCurrentRow(7);  // G
    QTest::qWait(50);
    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x80, 36, 0});
    peers.sender.sendMidiAt(peers.PeriodAhead(10), {0x90, 36, 100});
    recorded = AwaitRecorded(peers.recorder, 6, 5s);
    std::vector<std::vector<uint8_t>> bytes;
    for (const auto& arrival : recorded) bytes.push_back({arrival.bytes[0], arrival.bytes[1]});
    const std::vector<std::vector<uint8_t>> expected = {
        {0x80, 60}, {0x80, 64}, {0x80, 67}, {0x90, 67}, {0x90, 71}, {0x90, 74}};
    QCOMPARE(bytes, expected);
  }

  // A chord held while the device changes ends on the device it sounded on, at once; its
  // trigger's release then ends nothing more, and the next press plays on the new device.
  void aDeviceChangeWhileAChordSounds() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x90, 36, 100});
    QCOMPARE(AwaitRecorded(peers.recorder, 3, 5s).size(), std::size_t{3});
    auto* devices = kiravo.app.view()->findChild<QComboBox*>(ControlName(ids::MidiDevice));
    QVERIFY(devices);
    const int own = devices->findText(QStringLiteral("Kiravo-Ausgang (JACK)"));
    QVERIFY(own >= 0);
    devices->setCurrentIndex(own);
    emit devices->activated(own);
    QTRY_COMPARE(kiravo.app.view()->midiDeviceName(), QStringLiteral("Kiravo-Ausgang (JACK)"));
    // The old device's reset (all-off controllers) and the chord's own note-offs.
    const auto ended = AwaitRecorded(peers.recorder, SIZE_MAX, 1500ms);
    std::vector<uint8_t> offs;
    for (const auto& arrival : ended) {
      if ((arrival.bytes[0] & 0xF0) == 0x80) offs.push_back(arrival.bytes[1]);
    }
    QCOMPARE(offs, (std::vector<uint8_t>{60, 64, 67}));
    peers.sender.sendMidiAt(peers.PeriodAhead(5), {0x80, 36, 0});
    std::vector<Timed> sent;
    const uint64_t start = peers.PeriodAhead(20);
    AddPress(sent, 1, start + 5, start + 600);
    peers.Send(sent);
    QCOMPARE(CompareFrames(sent, AwaitRecorded(peers.recorder, 6, 5s)), QString());
  }

  // The built-in synthesizer, rendering in the same callback, sounds from the trigger's frame on
  // and within its period (FluidSynth starts a note at its next 64-frame block, so the triggers
  // lie at least one block before the period's end).
  void theSynthesizerSoundsInTheTriggersPeriod() {
    JackKiravo kiravo(true);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    const uint32_t period = peers.sender.periodFrames();
    constexpr float Level = 1e-4f;
    // The soundfont loads on a thread of its own: a first chord shows it is there.
    uint64_t first = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
      peers.sender.sendMidiAt(peers.PeriodAhead(2), {0x90, 36, 100});
      peers.sender.sendMidiAt(peers.PeriodAhead(2) + 1, {0x80, 36, 0});
      if (AwaitSound(peers.recorder, Level, 100ms, first) != 0) break;
    }
    for (uint32_t offset : {0u, 64u, 100u, period - 65}) {
      QVERIFY(AwaitQuiet(peers.recorder, Level, 10s));
      const uint64_t trigger = peers.PeriodAhead(10) + offset;
      const uint64_t periodStart = trigger - offset;
      peers.sender.sendMidiAt(trigger, {0x90, 36, 110});
      const uint64_t sounded = AwaitSound(peers.recorder, Level, 2s, first);
      QVERIFY2(first <= trigger, "the audio before the trigger is missing");
      QVERIFY2(sounded >= trigger && sounded < periodStart + period,
               qPrintable(QStringLiteral("offset %1: sound at frame %2, trigger at %3")
                              .arg(offset)
                              .arg(qint64(sounded - periodStart))
                              .arg(offset)));
      peers.sender.sendMidiAt(peers.PeriodAhead(2), {0x80, 36, 0});
    }
  }

  // A progression in loop, timed in the process callback: T-S-D-T of one beat each at 120 BPM
  // has its onsets 24,000 frames apart at 48 kHz, within one period, for three rounds; Stop
  // ends the sounding chord.
  void aProgressionPlaysOnSampleTime() {
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    KiravoView& view = *kiravo.app.view();
    Progression progression;
    progression.steps = ParseProgression("T:1 S:1 D:1 T:1").steps;
    progression.tempo = 120;
    progression.loop = true;
    view.showProgression(progression);
    QTest::qWait(100);
    peers.recorder.takeMidi();
    view.setProgressionPlaying(true);
    const std::vector<JackTestClient::MidiArrival> recorded =
        AwaitRecorded(peers.recorder, 12 * 6, 8000ms);
    view.setProgressionPlaying(false);
    std::vector<uint64_t> onsets;
    std::vector<std::vector<uint8_t>> chords;
    for (const auto& arrival : recorded) {
      const bool on = (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] != 0;
      if (!on) continue;
      if (onsets.empty() || onsets.back() != arrival.frame) {
        onsets.push_back(arrival.frame);
        chords.emplace_back();
      }
      chords.back().push_back(arrival.bytes[1]);
    }
    QVERIFY2(onsets.size() >= 12, qPrintable(QString::number(onsets.size())));
    const uint64_t beat = 60ull * peers.sender.sampleRate() / 120;
    for (std::size_t i = 1; i < 12; ++i) {
      const int64_t gap = static_cast<int64_t>(onsets[i] - onsets[i - 1]);
      QVERIFY2(std::llabs(gap - static_cast<int64_t>(beat)) < peers.sender.periodFrames(),
               qPrintable(QStringLiteral("onset %1: %2 frames after the one before").arg(i).arg(gap)));
    }
    const std::vector<std::vector<uint8_t>> cadence = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74},
                                                       {60, 64, 67}};
    for (std::size_t i = 0; i < 12; ++i) QCOMPARE(chords[i], cadence[i % 4]);
    // Stopped, every note-on has had its note-off.
    QTest::qWait(200);
    std::vector<JackTestClient::MidiArrival> all = recorded;
    for (auto& arrival : peers.recorder.takeMidi()) all.push_back(std::move(arrival));
    std::map<int, int> sounding;
    for (const auto& arrival : all) {
      const bool on = (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] != 0;
      sounding[arrival.bytes[1]] += on ? 1 : -1;
    }
    for (const auto& [note, count] : sounding) QVERIFY2(count <= 0, qPrintable(QString::number(note)));
  }

  // jack_transport (jackd2) as timebase master at 90 BPM: Play starts its transport, the
  // progression's onsets sit on the master's beats (step 1 on bar 1), MIDI clock ticks 24 times
  // between two beats, the master's stop ends every note and its play goes on; Stop stops it.
  void aProgressionFollowsTheTimebaseMaster() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("jack_transport"));
    if (tool.isEmpty()) QSKIP("jack_transport is missing (Debian package jackd2)");
    JackKiravo kiravo(false);
    QVERIFY(kiravo.ok);
    Peers peers;
    QVERIFY(peers.Start(kiravo));
    peers.recorder.recordTransport();
    QProcess master;
    master.setProcessChannelMode(QProcess::MergedChannels);
    master.start(tool, {});
    QVERIFY(master.waitForStarted(5000));
    const auto command = [&master](const char* line) {
      master.write(line);
      master.write("\n");
      master.waitForBytesWritten(1000);
    };
    const auto endMaster = [&] {
      command("quit");
      if (!master.waitForFinished(3000)) {
        master.kill();
        master.waitForFinished(3000);
      }
    };
    command("master");
    command("tempo 90");
    // Until the master gives bars and beats at its tempo.
    const auto transportNow = [&peers] {
      std::vector<JackTestClient::TransportSample> samples;
      for (int i = 0; i < 100 && samples.empty(); ++i) {
        QTest::qWait(20);
        samples = peers.recorder.takeTransport();
      }
      return samples.empty() ? JackTestClient::TransportSample{} : samples.back();
    };
    bool ready = false;
    for (int i = 0; i < 100 && !ready; ++i) {
      const JackTestClient::TransportSample now = transportNow();
      ready = now.bbt && now.bpm == 90 && !now.rolling;
    }
    if (!ready) endMaster();
    QVERIFY2(ready, "jack_transport gave no bars and beats at 90 BPM");

    Preferences preferences;
    preferences.midiClock = true;
    kiravo.app.preferences().set(preferences);
    KiravoView& view = *kiravo.app.view();
    Progression progression;
    progression.steps = ParseProgression("T:1 S:1 D:1 T:1").steps;
    progression.tempo = 120;  // the master's tempo counts
    progression.loop = true;
    view.showProgression(progression);
    QTest::qWait(100);
    peers.recorder.takeMidi();
    peers.recorder.takeTransport();
    view.setProgressionPlaying(true);  // starts the master's transport
    std::vector<JackTestClient::MidiArrival> recorded =
        AwaitRecorded(peers.recorder, 6 * 6 + 6 * 24, 8000ms);  // notes and ticks
    std::vector<JackTestClient::TransportSample> transport = peers.recorder.takeTransport();

    // The master's beat at a frame, from the period that holds it.
    const uint32_t period = peers.sender.periodFrames();
    const double rate = peers.sender.sampleRate();
    const auto beatAt = [&transport, period, rate](uint64_t frame, bool& found) {
      for (const auto& sample : transport) {
        if (sample.rolling && sample.bbt && frame >= sample.frame && frame < sample.frame + period) {
          found = true;
          return sample.beat + static_cast<double>(frame - sample.frame) * sample.bpm / (60 * rate);
        }
      }
      found = false;
      return 0.0;
    };
    const std::vector<std::vector<uint8_t>> cadence = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74},
                                                       {60, 64, 67}};
    struct Onset {
      uint64_t frame;
      std::vector<uint8_t> notes;
    };
    const auto onsetsOf = [](const std::vector<JackTestClient::MidiArrival>& arrivals) {
      std::vector<Onset> onsets;
      for (const auto& arrival : arrivals) {
        const bool on = (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] != 0;
        if (!on) continue;
        if (onsets.empty() || onsets.back().frame != arrival.frame) onsets.push_back({arrival.frame, {}});
        onsets.back().notes.push_back(arrival.bytes[1]);
      }
      return onsets;
    };
    // With `resumed`, the first onset is where the transport rolled again, inside a step.
    const auto onBeats = [&](const std::vector<Onset>& onsets, bool resumed = false) -> QString {
      for (std::size_t i = 0; i < onsets.size(); ++i) {
        bool found = false;
        const double beat = beatAt(onsets[i].frame, found);
        if (!found) return QStringLiteral("onset %1: the transport did not roll there").arg(i);
        if (i == 0 && resumed) {
          const auto rolled = std::find_if(transport.begin(), transport.end(),
                                           [](const auto& sample) { return sample.rolling; });
          if (rolled == transport.end() || onsets[0].frame >= rolled->frame + period) {
            return QStringLiteral("the first onset came later than the transport's start");
          }
          const auto step = static_cast<std::size_t>(static_cast<int64_t>(std::floor(beat)) % 4);
          if (onsets[0].notes != cadence[step]) {
            return QStringLiteral("the start at beat %1 plays another step").arg(beat);
          }
          continue;
        }
        const double nearest = std::round(beat);
        const double offFrames = std::abs(beat - nearest) * 60 * rate / 90;
        if (offFrames >= period) {
          return QStringLiteral("onset %1 at beat %2, %3 frames off").arg(i).arg(beat).arg(offFrames);
        }
        const auto step = static_cast<std::size_t>(static_cast<int64_t>(nearest) % 4);
        if (onsets[i].notes != cadence[step]) {
          return QStringLiteral("onset %1 on beat %2 plays another step").arg(i).arg(nearest);
        }
      }
      return {};
    };
    std::vector<Onset> onsets = onsetsOf(recorded);
    bool failed = onsets.size() < 6;
    QString error = failed ? QStringLiteral("%1 onsets").arg(onsets.size()) : onBeats(onsets);
    if (!error.isEmpty()) endMaster();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // MIDI clock: start before the first onset, 24 ticks from one onset to the next.
    std::vector<uint64_t> ticks;
    bool started = false;
    for (const auto& arrival : recorded) {
      if (arrival.bytes == std::vector<uint8_t>{0xFA}) started = ticks.empty();
      if (arrival.bytes == std::vector<uint8_t>{0xF8}) ticks.push_back(arrival.frame);
    }
    if (!started) endMaster();
    QVERIFY(started);
    for (std::size_t i = 1; i < 5; ++i) {
      const auto between = std::count_if(ticks.begin(), ticks.end(), [&](uint64_t tick) {
        return tick >= onsets[i - 1].frame && tick < onsets[i].frame;
      });
      if (between != 24) endMaster();
      QCOMPARE(between, 24);
    }

    // The master's stop: every note ends, nothing more sounds, Play stays on.
    command("stop");
    QTest::qWait(600);
    std::vector<JackTestClient::MidiArrival> stopped = peers.recorder.takeMidi();
    for (auto& arrival : stopped) recorded.push_back(arrival);
    QTest::qWait(600);
    const std::vector<JackTestClient::MidiArrival> silence = peers.recorder.takeMidi();
    failed = !onsetsOf(silence).empty() || !view.progressionPlaying() ||
             std::none_of(stopped.begin(), stopped.end(),
                          [](const auto& a) { return a.bytes == std::vector<uint8_t>{0xFC}; });
    if (failed) endMaster();
    QVERIFY2(onsetsOf(silence).empty(), "a chord sounded while the transport stood");
    QVERIFY(view.progressionPlaying());
    std::map<int, int> sounding;
    for (const auto& arrival : recorded) {
      if ((arrival.bytes[0] & 0xE0) != 0x80) continue;
      const bool on = (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] != 0;
      sounding[arrival.bytes[1]] += on ? 1 : -1;
    }
    for (const auto& [note, count] : sounding) {
      if (count != 0) endMaster();
      QVERIFY2(count == 0, qPrintable(QStringLiteral("note %1").arg(note)));
    }

    // The master's play: on from where it stands, on its beats.
    peers.recorder.takeTransport();
    command("play");
    recorded = AwaitRecorded(peers.recorder, 3 * 6 + 3 * 24, 5000ms);  // notes and ticks
    transport = peers.recorder.takeTransport();
    onsets = onsetsOf(recorded);
    error = onsets.size() < 3 ? QStringLiteral("%1 onsets after play").arg(onsets.size())
                              : onBeats(onsets, true);
    if (!error.isEmpty()) endMaster();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Kiravo's Stop stops the master's transport.
    view.setProgressionPlaying(false);
    bool rolling = true;
    for (int i = 0; i < 50 && rolling; ++i) rolling = transportNow().rolling;
    endMaster();
    QVERIFY2(!rolling, "Stop left the transport rolling");
  }
};

QTEST_MAIN(LiveInputJackTest)
#include "live_input_jack_test.moc"
