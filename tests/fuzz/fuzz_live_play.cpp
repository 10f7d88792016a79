// Plays arbitrary MIDI input into the start-up board and checks that nothing is left sounding: once
// the pedal is up, the pointer has let go and the device has closed, every note-on that went out
// has had its note-off on its channel, and every message that went out was well formed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/key_history.h"
#include "board/live_player.h"
#include "board/play_triggers.h"
#include "midi/chord_player.h"
#include "midi/midi_input_parser.h"
#include "midi/midi_out_port.h"
#include "tests/support/recording_backend.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// The start-up board, refreshed once for every run: the runs only read it, but for the channel.
struct StartUpBoard {
  kiravo::KeyHistory history;
  kiravo::ChordBoard board{history};

  StartUpBoard() {
    board.InitialSelections();
    board.Select(kiravo::ids::MidiOctave, 5);
    board.Select(kiravo::ids::MidiChannel, 0);
    board.RefreshBoard();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiravo;
  if (size < 2) return 0;
  // The first byte moves the lowest trigger, the second says where the board's channel changes.
  const int lowestTrigger = data[0] % (MaxLowestTrigger + 1);
  const std::span<const uint8_t> stream(data + 2, size - 2);
  const std::size_t channelChange = stream.empty() ? 0 : data[1] % (stream.size() + 1);

  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend* recorder = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  MidiOutPort port(std::move(backends));
  port.SetPause([](std::chrono::milliseconds) {});
  Require(port.Open(0) == MidiOpenOk);
  ChordPlayer player(port);

  static StartUpBoard startUp;
  ChordBoard& board = startUp.board;
  board.Select(ids::MidiChannel, 0);
  LivePlayer live(board, player, port);

  MidiInputParser parser;
  const auto feed = [&](std::span<const uint8_t> bytes) {
    for (const ShortMessage& message : parser.Feed(bytes)) live.Input(message, lowestTrigger);
  };
  feed(stream.first(channelChange));
  board.Select(ids::MidiChannel, data[1] % UsedChannels);
  feed(stream.subspan(channelChange));

  const int16_t channel = *board.Channel();
  player.Sustain(port.Handle(), channel, 0);
  player.ReleaseAll();
  port.Close();
  Require(player.SoundingNotes().empty());

  // A device's view: a note-on starts a voice, a note-off ends one of that key's voices.
  std::array<int, 16 * 128> sounding{};
  for (const ShortMessage& m : recorder->SentMessages()) {
    Require(m.status >= 0x80 && m.status < 0xF0);
    Require(m.data1 < 0x80 && m.data2 < 0x80);
    const std::size_t key = (m.status & 0x0F) * 128u + m.data1;
    const uint8_t kind = m.status & 0xF0;
    if (kind == 0x90 && m.data2 > 0) {
      ++sounding[key];
    } else if ((kind == 0x80 || kind == 0x90) && sounding[key] > 0) {
      --sounding[key];
    }
  }
  for (int voices : sounding) Require(voices == 0);
  return 0;
}
