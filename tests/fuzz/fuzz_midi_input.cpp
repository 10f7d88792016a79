// Feeds arbitrary bytes to the MIDI input parser and checks what must hold for any stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "midi/midi_input_parser.h"
#include "midi/short_message.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool IsRealTime(uint8_t byte) { return byte >= 0xF8; }

std::vector<kiravo::ShortMessage> WithoutRealTime(const std::vector<kiravo::ShortMessage>& in) {
  std::vector<kiravo::ShortMessage> out;
  for (const kiravo::ShortMessage& m : in) {
    if (!IsRealTime(m.status)) out.push_back(m);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::vector<kiravo::ShortMessage> messages = kiravo::MidiInputParser().Feed(bytes);

  // Every message is complete and well formed: a status it can carry, data bytes below 0x80, and
  // zero in the data bytes its length leaves unused.
  std::size_t realTime = 0;
  for (const kiravo::ShortMessage& m : messages) {
    const std::size_t length = kiravo::WireLength(m.status);
    Require(length >= 1 && length <= 3);
    Require(m.data1 < 0x80 && m.data2 < 0x80);
    Require(length >= 2 || m.data1 == 0);
    Require(length >= 3 || m.data2 == 0);
    if (IsRealTime(m.status)) ++realTime;
  }

  // Each real-time byte comes out once, and taking them out of the stream changes nothing else.
  std::vector<uint8_t> stripped;
  std::size_t realTimeBytes = 0;
  for (uint8_t byte : bytes) {
    if (IsRealTime(byte)) {
      ++realTimeBytes;
    } else {
      stripped.push_back(byte);
    }
  }
  Require(realTime == realTimeBytes);
  const std::vector<kiravo::ShortMessage> others = WithoutRealTime(messages);
  Require(kiravo::MidiInputParser().Feed(stripped) == others);

  // Where one chunk ends and the next begins does not matter.
  if (size > 0) {
    const std::size_t cut = data[0] % (size + 1);
    kiravo::MidiInputParser parser;
    std::vector<kiravo::ShortMessage> chunked = parser.Feed(bytes.first(cut));
    for (const kiravo::ShortMessage& m : parser.Feed(bytes.subspan(cut))) chunked.push_back(m);
    Require(chunked == messages);
  }

  // Written out again, each with its own status, the messages read back the same.
  std::vector<uint8_t> written;
  for (const kiravo::ShortMessage& m : others) {
    const uint8_t wire[] = {m.status, m.data1, m.data2};
    written.insert(written.end(), wire, wire + kiravo::WireLength(m.status));
  }
  Require(kiravo::MidiInputParser().Feed(written) == others);
  return 0;
}
