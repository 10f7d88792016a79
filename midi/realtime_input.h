// The MIDI input played inside an audio callback: what the callback hands over and where the
// player's messages go, frame by frame.
#pragma once

#include <cstdint>

#include "midi/short_message.h"
#include "midi/transport_position.h"

namespace kiravo {

// Where a real-time player's messages go, at frames of the current period in rising order. False
// when the period has no room left; the player goes on as if the message had gone out.
class FrameSink {
 public:
  virtual bool Send(uint32_t frame, ShortMessage message) = 0;

 protected:
  ~FrameSink() = default;
};

// Runs on the audio thread: no allocation, lock, log or file access in any of these calls.
class RealTimeInput {
 public:
  // First in each period of `frames` frames: where a timebase master's transport stands at its
  // first frame, or null when no master gives bars and beats. What the player plays of its own
  // accord in the period is worked out here and leaves in frame order with what the fed messages
  // play.
  virtual void BeginPeriod(uint32_t /*frames*/, const TransportPosition* /*master*/,
                           FrameSink& /*out*/) {}
  // Each whole channel message of the period, in rising frame order.
  virtual void Feed(uint32_t frame, ShortMessage message, FrameSink& out) = 0;
  // The period of `frames` frames is over: what is due in it goes out.
  virtual void FinishPeriod(uint32_t frames, FrameSink& out) = 0;
  // The output goes elsewhere: every note the player started ends at this frame.
  virtual void EndAll(uint32_t frame, FrameSink& out) = 0;
  // Not on the audio thread: called after periods in which the player was fed, to wake a reader.
  virtual void Fed() {}

 protected:
  ~RealTimeInput() = default;
};

}  // namespace kiravo
