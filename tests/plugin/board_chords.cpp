// What the board with this key plays on its seven triggers, as the MIDI monitor shows it: for
// each trigger in turn its note-ons (velocity 100, the board's channel) and then its note-offs.
//
//   board_chords KEY      e.g. board_chords 7
#include <cstdio>
#include <string>

#include "board/board_display.h"
#include "board/chord_panels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s KEY\n", argv[0]);
    return 2;
  }
  kiravo::BoardValue board;
  board.keyPosition = std::stoi(argv[1]);
  const kiravo::BoardDisplay display = kiravo::ComputeBoard(board, kiravo::BoardLook{});
  const unsigned channel = static_cast<unsigned>(board.channel);
  for (std::size_t slot = 0; slot < kiravo::ChordPanelCount; ++slot) {
    const auto& notes = display.panels[*kiravo::PanelIndex(kiravo::ChordPanelIds[slot])].notes;
    for (int16_t note : notes) std::printf("%02x %02x 64\n", 0x90 | channel, static_cast<unsigned>(note));
    for (int16_t note : notes) std::printf("%02x %02x\n", 0x80 | channel, static_cast<unsigned>(note));
  }
  return 0;
}
