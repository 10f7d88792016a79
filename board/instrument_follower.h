// When the board's instrument goes out: a program change on the board's channel each time a
// device opens, the board's channel changes or another instrument is chosen.
#pragma once

#include <cstdint>
#include <optional>

#include "midi/midi_out_port.h"
#include "midi/short_message.h"

namespace kiravo {

// "keines": no instrument is chosen and no program change is ever sent.
inline constexpr int NoInstrument = 0;

class InstrumentFollower {
 public:
  // The program change due for this opening of the port, the board's channel and the instrument
  // (NoInstrument or a General MIDI program 1..128): one where any of the three differs from the
  // last one sent; none while the port is closed, the channel is none or no instrument is chosen.
  std::optional<ShortMessage> Due(MidiHandle opening, std::optional<int16_t> channel,
                                  int instrument);

 private:
  struct Sent {
    MidiHandle opening;
    int16_t channel;
    int instrument;
    friend bool operator==(const Sent&, const Sent&) = default;
  };
  std::optional<Sent> last_;
};

}  // namespace kiravo
