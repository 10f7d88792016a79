// The MIDI room's trace lines ("out open\n", "out closed\n"), routed to wherever the program logs.
#pragma once

#include <functional>
#include <string_view>

namespace kiravo {

// Without a sink the lines go nowhere; the shell sets one that writes to its logging category.
void SetMidiTraceSink(std::function<void(std::string_view)> sink);
void MidiTrace(std::string_view line);

}  // namespace kiravo
