// The host's time as beats since bar 1 beat 1.
#include "plugin/host_transport.h"

#include <algorithm>
#include <cmath>

namespace kiravo {

namespace {

// Hosts tell the beat with a float's precision (LV2's time:barBeat) or 31 bits of fraction
// (CLAP): a position this close to a whole frame of the beat grid stands on that frame, so that a
// beat that falls on a frame sounds on it.
constexpr double FrameTolerance = 0.01;

double OnFrameGrid(double beat, double bpm, double sampleRate) {
  if (sampleRate <= 0 || bpm <= 0) return beat;
  const double framesPerBeat = 60.0 * sampleRate / bpm;
  const double frames = beat * framesPerBeat;
  const double whole = std::round(frames);
  return std::abs(frames - whole) < FrameTolerance ? whole / framesPerBeat : beat;
}

}  // namespace

TransportPosition TransportAt(const HostTime& time, double sampleRate, int tempo) {
  TransportPosition at;
  at.rolling = time.playing;
  if (time.bbtValid && time.bpm > 0 && time.beatsPerBar > 0 && time.ticksPerBeat > 0) {
    at.bpm = time.bpm;
    at.beat = (time.bar - 1) * time.beatsPerBar + (time.beat - 1) + time.tick / time.ticksPerBeat;
    at.beat = OnFrameGrid(std::max(at.beat, 0.0), at.bpm, sampleRate);
    return at;
  }
  at.bpm = std::clamp(tempo, SequencerMinTempo, SequencerMaxTempo);
  if (sampleRate > 0) {
    at.beat = OnFrameGrid(static_cast<double>(time.frame) * at.bpm / (60.0 * sampleRate), at.bpm,
                          sampleRate);
  }
  return at;
}

TransportPosition TransportFollower::Next(const HostTime& time, uint32_t frames, double sampleRate,
                                          int tempo) {
  TransportPosition at = TransportAt(time, sampleRate, tempo);
  if (frameIsSongPosition_ && known_ && at.rolling && last_.rolling && time.frame == nextFrame_ &&
      sampleRate > 0) {
    at.beat = OnFrameGrid(last_.beat + lastFrames_ * last_.bpm / (60.0 * sampleRate), last_.bpm,
                          sampleRate);
  }
  known_ = true;
  last_ = at;
  nextFrame_ = time.frame + (at.rolling ? frames : 0);
  lastFrames_ = frames;
  return at;
}

}  // namespace kiravo
