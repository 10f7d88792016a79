// The one trace sink of the process.
#include "midi/midi_trace.h"

#include <utility>

namespace kiravo {

namespace {

std::function<void(std::string_view)>& TraceSink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

}  // namespace

void SetMidiTraceSink(std::function<void(std::string_view)> sink) { TraceSink() = std::move(sink); }

void MidiTrace(std::string_view line) {
  if (const auto& sink = TraceSink()) sink(line);
}

}  // namespace kiravo
