// Where a host's or a JACK timebase master's transport stands, as the sequencer follows it.
#pragma once

namespace kiravo {

// Where a host's or JACK master's transport stands at a block's first frame.
struct TransportPosition {
  bool rolling = false;
  double beat = 0;   // beats since bar 1 beat 1 (4/4 steps), at the block's first frame
  double bpm = 120;  // the master's tempo
};

}  // namespace kiravo
