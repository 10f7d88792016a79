// The built-in synthesizer rendered offline with the real soundfont: pitches, release, sweep, and
// its open failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "harmony/key_table.h"
#include "midi/system/built_in_synth_backend.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/system/soundfont_places.h"
#include "midi/system/soundfont_search.h"
#include "tests/support/audio_measure.h"
#include "tests/support/play_chord.h"

namespace kiravo {
namespace {

using test::LevelDb;
using test::StrongestPeaks;

// The engine's own sample rate, as a double, so frame counts and measured frequencies share one
// time base.
constexpr double Rate = FluidSynthEngine::SampleRate;

// Milliseconds to whole frames, rounded down: at a rate of 48000, 20 ms would be 960 frames.
std::size_t Frames(std::chrono::milliseconds duration) {
  return static_cast<std::size_t>(Rate * static_cast<double>(duration.count()) / 1000.0);
}

// The left channel of the next stretch of sound.
std::vector<float> Render(FluidSynthEngine& engine, std::chrono::milliseconds duration) {
  std::vector<float> left(Frames(duration));
  std::vector<float> right(left.size());
  // Rendering is what moves an offline synthesizer's time forward, so the order and lengths of the
  // Render calls are the timeline of a test. The right channel is rendered too, then dropped.
  engine.Render(left, right);
  return left;
}

// The span points into the caller's vector, which must outlive it. The length is capped at the
// vector's size because last() must not be asked for more samples than there are.
std::span<const float> Tail(const std::vector<float>& samples, std::chrono::milliseconds length) {
  const std::size_t n = std::min(samples.size(), Frames(length));
  return std::span<const float>(samples).last(n);
}

// The soundfont the synthesizer finds; skips without one, except in CI, where one must be there.
#define REQUIRE_SOUNDFONT(path)                                                 \
  const std::string path = FindSoundfont({});                                   \
  if (path.empty()) {                                                           \
    if (std::getenv("CI") == nullptr) GTEST_SKIP() << "no soundfont installed"; \
    FAIL() << "no soundfont installed";                                         \
  }

// A port over the built-in synthesizer without any audio driver, rendering on demand.
class OfflineSynth : public ::testing::Test {
 protected:
  void SetUp() override {
    // The macro can return from the function it stands in. A skip or failure here keeps the test
    // body from running with port_ and player_ still null.
    REQUIRE_SOUNDFONT(soundfont);
    BuiltInSynthOptions options;
    options.soundfonts = {soundfont};
    options.offline = true;
    auto backend = std::make_unique<BuiltInSynthBackend>(options);
    // Taken before the backend moves into the port, which owns it from then on; synth_ is valid
    // only as long as port_ lives.
    synth_ = backend.get();
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    port_ = std::make_unique<MidiOutPort>(std::move(backends));
    // The gaps of a sweep pass as rendered sound instead of real waiting. The engine is looked up
    // at each pause, since there is none before Open and a reopened device has a new one.
    port_->SetPause([this](std::chrono::milliseconds pause) { Render(engine(), pause); });
    player_ = std::make_unique<ChordPlayer>(*port_);
    ASSERT_EQ(port_->ListDevices(), (std::vector<std::string>{"Interner Synthesizer"}));
    ASSERT_EQ(port_->Open(0), MidiOpenOk);
    ASSERT_NE(synth_->Engine(), nullptr);
    // The soundfont loads on another thread. Waiting here makes the first rendered frame of a test
    // follow its notes, not the loading.
    ASSERT_TRUE(synth_->WaitUntilReady());
  }

  // Valid only while the device is open: after Close the pointer behind it is null.
  FluidSynthEngine& engine() { return *synth_->Engine(); }

  void PlayCMajor() { PlayChordOn(*player_, 0, 0, *FindKeyByRoot('c'), port_->Handle(), 0, 5); }

  BuiltInSynthBackend* synth_ = nullptr;
  std::unique_ptr<MidiOutPort> port_;
  // Declared after port_, so it is destroyed first; the player works on that port.
  std::unique_ptr<ChordPlayer> player_;
};

TEST_F(OfflineSynth, CMajorAtOctaveFiveSoundsItsThreePitches) {
  PlayCMajor();
  Render(engine(), std::chrono::milliseconds(100));  // past the attack
  const std::vector<float> held = Render(engine(), std::chrono::milliseconds(1000));
  // Rules out silence first, as peaks found in near silence would say nothing about the chord.
  ASSERT_GT(LevelDb(held), -40.0);

  // The band holds the three fundamentals but not their overtones: the lowest, twice 261.6 Hz, is
  // already at about 523 Hz.
  std::vector<test::Peak> peaks = StrongestPeaks(held, Rate, 200.0, 450.0, 3);
  ASSERT_EQ(peaks.size(), 3u);
  std::sort(peaks.begin(), peaks.end(),
            [](const test::Peak& a, const test::Peak& b) { return a.frequency < b.frequency; });
  // C4, E4 and G4. One percent of 329.6 is about 3.3 Hz, while a semitone is about 6 percent, so a
  // neighbouring key cannot pass for the right one.
  const double expected[] = {261.6, 329.6, 392.0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(peaks[i].frequency, expected[i], expected[i] * 0.01) << i;
  }
  // The minor third is not among them: the chord is major.
  const std::vector<double> windowed = test::HannWindowed(held);
  // The E flat at 311.1 Hz must stay below a tenth of the weakest chord note's magnitude, which is
  // 20 dB down.
  const double weakest = std::min({peaks[0].magnitude, peaks[1].magnitude, peaks[2].magnitude});
  EXPECT_LT(test::Magnitude(windowed, 311.1, Rate), weakest / 10.0);
}

TEST_F(OfflineSynth, TheDrumChannelPlaysThePianoToo) {
  // Channels count from 0, so 9 is the General MIDI drum channel. Key 69 is A4, 440 Hz; a drum kit
  // would not answer with that pitch as its strongest peak.
  player_->NoteOn(port_->Handle(), 9, 69);
  Render(engine(), std::chrono::milliseconds(100));
  const std::vector<float> held = Render(engine(), std::chrono::milliseconds(1000));
  const std::vector<test::Peak> peaks = StrongestPeaks(held, Rate, 200.0, 600.0, 1);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_NEAR(peaks[0].frequency, 440.0, 4.4);
}

// Messages that come as bytes (not Kiravo's own notes) reach the synthesizer too; a note-on with
// velocity 0 ends the note, and bytes without a status of their own play nothing.
TEST_F(OfflineSynth, RawBytesPlayAndANoteOnWithVelocityZeroEndsTheNote) {
  // Status 0x90 is a note-on for channel 0, followed by key 69 and velocity 100.
  port_->Send({0x90, 69, 100});
  Render(engine(), std::chrono::milliseconds(100));
  const std::vector<float> held = Render(engine(), std::chrono::milliseconds(500));
  const std::vector<test::Peak> peaks = StrongestPeaks(held, Rate, 200.0, 600.0, 1);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_NEAR(peaks[0].frequency, 440.0, 4.4);
  // A held piano note fades by itself, so the reference is the last 50 ms before the release, not
  // the loud start.
  const double before = LevelDb(Tail(held, std::chrono::milliseconds(50)));

  port_->Send({0x90, 69, 0});
  const std::vector<float> after = Render(engine(), std::chrono::milliseconds(1500));
  EXPECT_LE(LevelDb(Tail(after, std::chrono::milliseconds(50))), before - 40.0);

  const int voices = engine().ActiveVoices();
  // The low byte 0x55 has its top bit clear, so as a first byte it is data and not a status.
  port_->Send(ShortMessage::FromPacked(0x00805555));
  Render(engine(), std::chrono::milliseconds(20));
  // At most as many voices, not exactly as many: the tail of the ended note may run out during
  // these 20 ms.
  EXPECT_LE(engine().ActiveVoices(), voices);
}

TEST_F(OfflineSynth, AfterReleaseTheLevelFallsByFortyDecibelsWithinOneAndAHalfSeconds) {
  PlayCMajor();
  const std::vector<float> held = Render(engine(), std::chrono::milliseconds(500));
  const double before = LevelDb(Tail(held, std::chrono::milliseconds(50)));
  player_->ReleaseAll();
  // The player forgets its notes at the release, while the synthesizer still sounds their fading
  // tails.
  EXPECT_TRUE(player_->SoundingNotes().empty());
  const std::vector<float> after = Render(engine(), std::chrono::milliseconds(1500));
  // Measures from 1450 to 1500 ms after the release, so the whole fall must be over by then.
  const double end = LevelDb(Tail(after, std::chrono::milliseconds(50)));
  EXPECT_LE(end, before - 40.0) << "held " << before << " dB, after release " << end << " dB";
}

TEST_F(OfflineSynth, TheSweepSilencesAHeldChord) {
  PlayCMajor();
  const std::vector<float> held = Render(engine(), std::chrono::milliseconds(300));
  const double before = LevelDb(Tail(held, std::chrono::milliseconds(50)));
  ASSERT_GT(engine().ActiveVoices(), 0);
  // Starts at -1 so that a sweep without any pause cannot look like one that left zero voices.
  int voicesAfterFirstPause = -1;
  int pauses = 0;
  // Replaces the fixture's pause but must still render, or no time would pass for the synthesizer
  // between the sweep's messages.
  port_->SetPause([&](std::chrono::milliseconds pause) {
    Render(engine(), pause);
    if (++pauses == 1) voicesAfterFirstPause = engine().ActiveVoices();
  });
  port_->AllOffSweep();  // its pauses render 300 ms
  // One pause of 10 ms after each of the thirty messages, which makes the 300 ms.
  EXPECT_EQ(pauses, 30);
  // All Sound Off on the chord's channel stops every voice at once; only the room's echo is left.
  EXPECT_EQ(voicesAfterFirstPause, 0);
  const double after = LevelDb(Render(engine(), std::chrono::milliseconds(100)));
  EXPECT_LE(after, before - 30.0) << "held " << before << " dB, after the sweep " << after << " dB";
  // The sweep goes out through the port, past the player, so the player still lists the three
  // chord notes as sounding.
  EXPECT_EQ(player_->SoundingNotes().size(), 3u);
}

TEST_F(OfflineSynth, CloseResetsTheSynthesizerAndFreesIt) {
  PlayCMajor();
  Render(engine(), std::chrono::milliseconds(100));
  port_->Close();
  EXPECT_EQ(synth_->Engine(), nullptr);
  EXPECT_TRUE(synth_->Soundfont().empty());
  // The old engine is gone, so engine() below refers to a new one. With no note played on it, a
  // level under -100 dB shows that the held chord did not carry over.
  ASSERT_EQ(port_->Open(0), MidiOpenOk);  // loads the soundfont afresh
  EXPECT_LT(LevelDb(Render(engine(), std::chrono::milliseconds(100))), -100.0);
}

// Constructing the backend and listing its device must leave the engine and the soundfont
// untouched; only Open sets them up.
TEST(BuiltInSynth, LoadsItsSoundfontOnlyWhenOpened) {
  BuiltInSynthBackend synth;
  EXPECT_EQ(synth.ListDevices(), (std::vector<std::string>{"Interner Synthesizer"}));
  EXPECT_EQ(synth.Engine(), nullptr);
  EXPECT_TRUE(synth.Soundfont().empty());
}

// A port over a built-in synthesizer with these options, opened once.
int OpenWith(BuiltInSynthOptions options) {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::make_unique<BuiltInSynthBackend>(std::move(options)));
  MidiOutPort port(std::move(backends));
  port.ListDevices();
  const int result = port.Open(0);
  EXPECT_EQ(port.IsOpen(), result == MidiOpenOk);
  // Sends and the sweep on the failed port are harmless.
  port.SetPause([](std::chrono::milliseconds) {});
  port.Send(NoteOnMessage(0, 60));
  port.AllOffSweep();
  port.Close();
  return result;
}

class SynthTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of one run do not find each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("kiravo-synth-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The right header, then nothing: only FluidSynth's own parser, on the loading thread, refuses
  // it.
  std::string TruncatedSoundfont() const {
    const std::string path = (dir_ / "truncated.sf2").string();
    // The length 12 is needed because of the zero bytes: without it the string would end after
    // "RIFF" and the 4. That 4 is the little-endian chunk size and covers just "sfbk". The
    // temporary stream closes at the end of the statement, so the file is complete before anyone
    // opens it.
    std::ofstream(path, std::ios::binary) << std::string("RIFF\x04\0\0\0sfbk", 12);
    return path;
  }
  // Offline options that note every soundfont notice.
  BuiltInSynthOptions Noting(std::vector<std::string> soundfonts) {
    BuiltInSynthOptions options;
    options.soundfonts = std::move(soundfonts);
    options.offline = true;
    // The callback holds the fixture, so a backend with these options must not outlive it; the
    // tests keep theirs as locals.
    options.notice = [this](const SoundfontNotice& notice) { notices_.push_back(notice); };
    return options;
  }

  std::filesystem::path dir_;
  // Compared only after WaitUntilReady, when the loading that can add a notice has ended.
  std::vector<SoundfontNotice> notices_;
};

TEST_F(SynthTempDir, NoLoadableSoundfontGivesItsCode) {
  const std::string garbage = (dir_ / "not-a-soundfont.sf2").string();
  std::ofstream(garbage) << "RIFF but nothing else";
  BuiltInSynthOptions options;
  // Three ways to fail the first look: no file, a directory, and a file that starts with "RIFF"
  // but has " not" where "sfbk" belongs. Since nothing passes, Open itself returns the code.
  options.soundfonts = {(dir_ / "missing.sf2").string(), dir_.string(), garbage};
  options.offline = true;
  EXPECT_EQ(OpenWith(options), MidiOpenNoSoundfont);
}

// The device is open by the time the load fails, so the user hears of it in words, and nothing
// waits forever.
TEST_F(SynthTempDir, ASoundfontThatFailsToLoadIsNamedAndWhatWaitedIsDropped) {
  const std::string truncated = TruncatedSoundfont();
  BuiltInSynthBackend synth(Noting({truncated}));
  // Succeeds although the file is useless, because the header is right and the parser has not
  // refused it yet.
  ASSERT_EQ(synth.Open(0), MidiOpenOk);
  synth.NoteOn(0, 60, 100);
  EXPECT_FALSE(synth.WaitUntilReady());
  // One note came before the failure was known and this one comes after it; neither may leave a
  // voice.
  synth.NoteOn(0, 64, 100);
  EXPECT_EQ(synth.Engine()->ActiveVoices(), 0);
  EXPECT_EQ(notices_,
            (std::vector<SoundfontNotice>{{SoundfontNotice::Kind::NothingLoaded, truncated, {}}}));
  synth.Close();
}

// A named soundfont that passes the look but fails FluidSynth's parser gives way to the next place.
TEST_F(SynthTempDir, ASoundfontThatFailsToLoadGivesWayToTheNextAndIsNamed) {
  REQUIRE_SOUNDFONT(soundfont);
  const std::string truncated = TruncatedSoundfont();
  BuiltInSynthBackend synth(Noting({truncated, soundfont}));
  ASSERT_EQ(synth.Open(0), MidiOpenOk);
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_EQ(synth.Soundfont(), soundfont);
  // This notice carries both paths: the file that failed and the one that plays instead.
  EXPECT_EQ(notices_,
            (std::vector<SoundfontNotice>{{SoundfontNotice::Kind::DidNotLoad, truncated, soundfont}}));
}

// A press before the soundfont is there plays once it is, and its release still ends it.
TEST(BuiltInSynth, MessagesBeforeTheSoundfontIsLoadedPlayInOrderOnceItIs) {
  REQUIRE_SOUNDFONT(soundfont);
  BuiltInSynthOptions options;
  options.soundfonts = {soundfont};
  options.offline = true;
  BuiltInSynthBackend synth(options);
  ASSERT_EQ(synth.Open(0), MidiOpenOk);
  synth.NoteOn(0, 60, 127);
  synth.NoteOn(0, 64, 127);
  synth.NoteOn(0, 55, 127);
  // Sent while loading may still be under way. If the waiting messages lost their order, this
  // release could come before its own note-on and G3 would keep sounding.
  synth.NoteOff(0, 55, 127);
  ASSERT_TRUE(synth.WaitUntilReady());
  // Past G3's release, while C4 and E4 still sound.
  Render(*synth.Engine(), std::chrono::milliseconds(300));
  std::vector<float> left(4800), right(4800);
  synth.Engine()->Render(left, right);
  EXPECT_GT(LevelDb(left), -40.0);
  // The band reaches down to 150 Hz so that a G3 still sounding, at about 196 Hz, would be found.
  // The limit of 250 Hz lies between it and C4 at about 262 Hz.
  const std::vector<test::Peak> peaks = StrongestPeaks(left, Rate, 150.0, 450.0, 2);
  ASSERT_EQ(peaks.size(), 2u);
  for (const test::Peak& peak : peaks) EXPECT_GT(peak.frequency, 250.0) << "G3 was ended";
  synth.NoteOff(0, 60, 127);
  synth.NoteOff(0, 64, 127);
  // Overwrites left, so the level compared below is that of the first 4800 frames after the
  // releases, not of the held notes.
  synth.Engine()->Render(left, right);
  std::vector<float> later(48000), laterRight(48000);
  synth.Engine()->Render(later, laterRight);
  EXPECT_LT(LevelDb(Tail(later, std::chrono::milliseconds(200))), LevelDb(left) - 40.0);
}

// A soundfont the user named that cannot be used is named; the next place plays.
TEST_F(SynthTempDir, ANamedSoundfontThatIsNoSoundfontIsNamedAndTheNextPlays) {
  REQUIRE_SOUNDFONT(soundfont);
  const std::string text = (dir_ / "notes.sf2").string();
  std::ofstream(text) << "not a soundfont";
  BuiltInSynthOptions options = Noting({text, soundfont});
  // Marks the text file as the user's own choice as well as the first candidate. It fails the look
  // at its header, so the notice is NotASoundfont and names no replacement.
  options.soundfontSetting = text;
  BuiltInSynthBackend synth(options);
  ASSERT_EQ(synth.Open(0), MidiOpenOk);
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_EQ(synth.Soundfont(), soundfont);
  EXPECT_EQ(notices_,
            (std::vector<SoundfontNotice>{{SoundfontNotice::Kind::NotASoundfont, text, {}}}));
}

TEST(BuiltInSynth, NoWorkingAudioOutputGivesItsCode) {
  REQUIRE_SOUNDFONT(soundfont);
  BuiltInSynthOptions options;
  options.soundfonts = {soundfont};
  // Offline stays unset, so Open needs a real audio driver, and no driver has this name. The
  // soundfont must be a good one, or its own error code would come first.
  options.audioDrivers = {"kiravo-no-such-driver"};
  EXPECT_EQ(OpenWith(options), MidiOpenNoAudioOutput);
}

TEST(BuiltInSynth, ABrokenSoundfontSettingFallsBackToTheNextPlace) {
  REQUIRE_SOUNDFONT(soundfont);
  BuiltInSynthOptions options;
  options.soundfonts = {"/nonexistent/kiravo.sf2", soundfont};
  options.offline = true;
  BuiltInSynthBackend synth(options);
  synth.ListDevices();
  ASSERT_EQ(synth.Open(0), MidiOpenOk);
  EXPECT_EQ(synth.Soundfont(), soundfont);
  // Index 0 is the only device. The refused Open also ends the one that was open before, so the
  // engine is gone afterwards.
  EXPECT_EQ(synth.Open(1), MidiOpenNoSuchDevice);
  EXPECT_EQ(synth.Engine(), nullptr);
}

class SoundfontEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because a later setenv may invalidate the pointer from getenv. An empty
    // optional means the variable was not set, which is different from set but empty.
    if (const char* value = std::getenv(SoundfontVariable)) saved_ = value;
  }
  // The environment belongs to the whole process, so a path left behind here could change which
  // soundfont later tests find.
  void TearDown() override {
    if (saved_) {
      setenv(SoundfontVariable, saved_->c_str(), 1);
    } else {
      unsetenv(SoundfontVariable);
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(SoundfontEnvironment, SettingThenVariableThenStandardPlaces) {
  setenv(SoundfontVariable, "/from/variable.sf2", 1);
  std::vector<std::string> expected = {"/from/setting.sf2", "/from/variable.sf2"};
  for (std::string_view place : StandardSoundfontPlaces) expected.emplace_back(place);
  EXPECT_EQ(SoundfontCandidates("/from/setting.sf2"), expected);

  unsetenv(SoundfontVariable);
  // Drops the setting and the variable. What remains must match exactly, so an empty setting and
  // an unset variable add no empty entries.
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(SoundfontCandidates({}), expected);
  EXPECT_EQ(expected.front(), "/usr/share/sounds/sf2/default-GM.sf2");
}

TEST_F(SoundfontEnvironment, FindSoundfontTakesTheFirstFileThatLooksLikeASoundfont) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("kiravo-find-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".sf2");
  // Twelve bytes with both tags and a size of zero are enough to be found: the search looks at the
  // header and does not load the file.
  std::ofstream(file, std::ios::binary) << std::string("RIFF\0\0\0\0sfbk", 12);
  const std::filesystem::path text = file.string() + ".txt";
  // Begins with "RIFF" too, but bytes 8 to 11 read "WAVE", so checking the first tag alone would
  // wrongly accept it.
  std::ofstream(text) << "RIFF....WAVE, not a soundfont";
  setenv(SoundfontVariable, file.c_str(), 1);
  // A setting that does not exist, and below one that exists with the wrong content, both give way
  // to the variable.
  EXPECT_EQ(FindSoundfont("/nonexistent/setting.sf2"), file.string());
  EXPECT_EQ(FindSoundfont(text.string()), file.string());
  EXPECT_EQ(FindSoundfont(file.string()), file.string());
  EXPECT_FALSE(LooksLikeSoundfont(text.string()));
  EXPECT_FALSE(LooksLikeSoundfont(file.parent_path().string()));
  std::filesystem::remove(file);
  std::filesystem::remove(text);
}

// JACK is never one of them: there the synthesizer renders in Kiravo's own client.
TEST(DesktopAudioDrivers, CompiledOnesInDesktopOrderAndNeverJack) {
  const std::vector<std::string> drivers = DesktopAudioDrivers();
  const std::vector<std::string> compiled = CompiledAudioDrivers();
  // The desktop list may leave out compiled drivers but must not name one that this FluidSynth
  // lacks.
  for (const std::string& driver : drivers) {
    EXPECT_NE(std::find(compiled.begin(), compiled.end(), driver), compiled.end()) << driver;
  }
  EXPECT_EQ(std::find(drivers.begin(), drivers.end(), "jack"), drivers.end());
  EXPECT_EQ(std::find(drivers.begin(), drivers.end(), "file"), drivers.end());
  const auto pulse = std::find(drivers.begin(), drivers.end(), "pulseaudio");
  const auto alsa = std::find(drivers.begin(), drivers.end(), "alsa");
  // The order can only be checked when both drivers are compiled in; a missing one would give the
  // end iterator.
  if (pulse != drivers.end() && alsa != drivers.end()) {
    EXPECT_LT(pulse, alsa);
  }
}

}  // namespace
}  // namespace kiravo
