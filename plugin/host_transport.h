// Where the host's transport stands at a block's first frame, in beats since bar 1 beat 1: from
// its bars, beats and ticks when it gives them, from its frame at the progression's tempo when it
// does not.
#pragma once

#include <cstdint>

#include "midi/step_sequencer.h"

namespace kiravo {

// The host's time at a block's first frame, as the plugin framework reports it.
struct HostTime {
  bool playing = false;
  uint64_t frame = 0;
  bool bbtValid = false;
  int32_t bar = 1;   // from 1
  int32_t beat = 1;  // from 1, inside the bar
  double tick = 0;   // inside the beat
  double beatsPerBar = 4;
  double ticksPerBeat = 1920;
  double bpm = 120;
};

// The position of one block; without bars and beats the frame counts at `tempo`. A position
// within a hundredth of a frame of the beat grid's frame stands on it.
TransportPosition TransportAt(const HostTime& time, double sampleRate, int tempo);

// Block after block. Where the frame is the song's own position (LV2), a frame that runs on from
// the block before marks a transport that ran on, and the position is reckoned on from the block
// before at its tempo: between the host's position updates the framework counts on in floats and
// counts a bar ahead near each bar line. A start, or a frame that jumps (a relocation), takes the
// host's bars and beats. Where the frame is the host's running count (CLAP), the host's bars and
// beats hold in every block.
class TransportFollower {
 public:
  explicit TransportFollower(bool frameIsSongPosition) : frameIsSongPosition_(frameIsSongPosition) {}

  TransportPosition Next(const HostTime& time, uint32_t frames, double sampleRate, int tempo);

 private:
  bool frameIsSongPosition_;
  bool known_ = false;
  TransportPosition last_{};
  uint64_t nextFrame_ = 0;
  uint32_t lastFrames_ = 0;
};

}  // namespace kiravo
