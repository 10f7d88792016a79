// The host's time in beats since bar 1 beat 1, and the plugin's own count where the framework's
// bar count runs ahead.
#include "plugin/host_transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiravo {
namespace {

constexpr double Rate = 48000;

HostTime Bbt(int32_t bar, int32_t beat, double tick, double bpm = 120, bool playing = true) {
  HostTime time;
  time.playing = playing;
  time.bbtValid = true;
  time.bar = bar;
  time.beat = beat;
  time.tick = tick;
  time.bpm = bpm;
  return time;
}

HostTime Frame(uint64_t frame, bool playing = true) {
  HostTime time;
  time.playing = playing;
  time.frame = frame;
  time.bpm = 120;
  return time;
}

TEST(TransportAt, BeatsFromBarsBeatsAndTicksOrFromTheFrame) {
  struct Case {
    std::string name;
    HostTime time;
    int tempo;
    double beat;
    double bpm;
  };
  HostTime threeFour = Bbt(3, 2, 480, 90);
  threeFour.beatsPerBar = 3;
  threeFour.ticksPerBeat = 960;
  const Case cases[] = {
      {"bar 1 beat 1", Bbt(1, 1, 0), 100, 0.0, 120},
      {"bar 3 beat 2 and a half", Bbt(3, 2, 960), 100, 9.5, 120},
      {"three beats a bar", threeFour, 100, 7.5, 90},
      {"no bars: the frame at the progression's tempo", Frame(48000), 90, 1.5, 90},
      {"no bars, a tempo out of range", Frame(48000), 1000, 5.0, 300},
      // A float's barBeat 3.9999998 lies 0.005 frames before beat 4: on it.
      {"a float's precision", Bbt(1, 4, 0.9999998 * 1920), 100, 4.0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransportPosition at = TransportAt(c.time, Rate, c.tempo);
    EXPECT_TRUE(at.rolling);
    EXPECT_DOUBLE_EQ(at.beat, c.beat);
    EXPECT_DOUBLE_EQ(at.bpm, c.bpm);
  }
  EXPECT_FALSE(TransportAt(Bbt(1, 1, 0, 120, false), Rate, 100).rolling);
}

// Two blocks of 12000 frames at 120 BPM: half a beat each.
TEST(TransportFollower, ABarCountAheadWhileTheFrameRunsOnIsCountedOver) {
  TransportFollower follower(true);
  HostTime first = Bbt(1, 4, 0);
  first.frame = 72000;
  EXPECT_DOUBLE_EQ(follower.Next(first, 12000, Rate, 100).beat, 3.0);
  HostTime ahead = Bbt(2, 4, 960);  // a bar too far
  ahead.frame = 84000;
  EXPECT_DOUBLE_EQ(follower.Next(ahead, 12000, Rate, 100).beat, 3.5);
  HostTime right = Bbt(2, 1, 0);
  right.frame = 96000;
  EXPECT_DOUBLE_EQ(follower.Next(right, 12000, Rate, 100).beat, 4.0);
}

// The framework's float count between the host's updates strays off the beat grid.
TEST(TransportFollower, BetweenUpdatesTheCountIsReckonedOn) {
  TransportFollower follower(true);
  HostTime first = Bbt(1, 1, 0);
  first.frame = 0;
  follower.Next(first, 256, Rate, 100);
  double reckoned = 0;
  for (uint64_t block = 1; block < 400; ++block) {
    HostTime strayed = Bbt(1, 1, 0);
    const double beat = static_cast<double>(block) * 256 / 24000 + 3e-5;
    strayed.bar = static_cast<int32_t>(beat / 4) + 1;
    strayed.beat = static_cast<int32_t>(beat) % 4 + 1;
    strayed.tick = (beat - std::floor(beat)) * 1920;
    strayed.frame = block * 256;
    reckoned = follower.Next(strayed, 256, Rate, 100).beat;
  }
  EXPECT_DOUBLE_EQ(reckoned * 24000, 399.0 * 256);
}

TEST(TransportFollower, AFrameThatJumpsIsARelocation) {
  TransportFollower follower(true);
  HostTime first = Bbt(1, 1, 0);
  first.frame = 0;
  follower.Next(first, 12000, Rate, 100);
  HostTime jumped = Bbt(5, 1, 0);
  jumped.frame = 384000;
  EXPECT_DOUBLE_EQ(follower.Next(jumped, 12000, Rate, 100).beat, 16.0);
}

// CLAP's frame is the host's running count: a jump of the beats is always the host's word.
TEST(TransportFollower, WithoutTheSongsFrameTheHostsBeatHolds) {
  TransportFollower follower(false);
  HostTime first = Bbt(1, 1, 0);
  first.frame = 0;
  follower.Next(first, 12000, Rate, 100);
  HostTime jumped = Bbt(5, 1, 0);
  jumped.frame = 12000;
  EXPECT_DOUBLE_EQ(follower.Next(jumped, 12000, Rate, 100).beat, 16.0);
}

// Starting again after a stop takes the host's position, whatever the frame.
TEST(TransportFollower, AStartTakesTheHostsPosition) {
  TransportFollower follower(true);
  HostTime stopped = Bbt(1, 1, 0, 120, false);
  stopped.frame = 0;
  follower.Next(stopped, 12000, Rate, 100);
  HostTime start = Bbt(3, 1, 0);
  start.frame = 0;
  EXPECT_DOUBLE_EQ(follower.Next(start, 12000, Rate, 100).beat, 8.0);
}

}  // namespace
}  // namespace kiravo
