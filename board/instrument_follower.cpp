// The program changes of the board's instrument.
#include "board/instrument_follower.h"

#include "midi/general_midi.h"

namespace kiravo {

std::optional<ShortMessage> InstrumentFollower::Due(MidiHandle opening,
                                                    std::optional<int16_t> channel,
                                                    int instrument) {
  if (opening == NoMidiHandle || !channel) return std::nullopt;
  const std::optional<ShortMessage> change = ProgramChangeMessage(*channel, instrument);
  if (!change) return std::nullopt;
  const Sent now{opening, *channel, instrument};
  // Before the first change last_ is empty and equals nothing, so that one goes out.
  if (last_ == now) return std::nullopt;
  // Recorded before the message is sent: the caller has to send it, as the same change is not
  // offered twice.
  last_ = now;
  return change;
}

}  // namespace kiravo
