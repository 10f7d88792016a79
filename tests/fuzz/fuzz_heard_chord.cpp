// Plays arbitrary note-ons, note-offs and pedal moves into the heard notes and names what sounds on
// the start-up board: every reading is made of exactly the sounding pitch classes, its bass is the
// lowest note, and the name is empty exactly when fewer than two pitch classes sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/board_display.h"
#include "board/heard_function.h"
#include "board/heard_notes.h"
#include "board/play_triggers.h"
#include "harmony/chord_naming.h"
#include "harmony/key_estimate.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kiravo;
  static const BoardValue value;
  static const BoardDisplay shown = ComputeBoard(value, {});
  HeardNotes notes;
  KeyListener keys;
  double time = 0;
  // Two bytes a message: the kind in the top bits of the first, then the note or pedal value.
  // Sixty-four messages reach every state of the pedal and the notes; more only slow the runs.
  const std::size_t end = std::min<std::size_t>(size, 128);
  for (std::size_t i = 0; i + 1 < end; i += 2) {
    const uint8_t kind = data[i] >> 6;
    const uint8_t channel = data[i] & 0x0F;
    const uint8_t byte = data[i + 1] & 0x7F;
    ShortMessage message;
    switch (kind) {
      case 0:
        message = {static_cast<uint8_t>(0x90 | channel), byte, 100};
        break;
      case 1:
        message = {static_cast<uint8_t>(0x80 | channel), byte, 0};
        break;
      case 2:
        message = {0xB0, 64, byte};
        break;
      default:
        message = {static_cast<uint8_t>(0x90 | channel), byte, 0};
        break;
    }
    const std::vector<int16_t> before = notes.Sounding();
    notes.Input(message, DefaultLowestTrigger, 0);
    const std::vector<int16_t> sounding = notes.Sounding();
    time += 0.05 * (data[i] & 0x30);
    for (int16_t n : before) {
      if (!std::binary_search(sounding.begin(), sounding.end(), n)) keys.NoteOff(n, time);
    }
    for (int16_t n : sounding) {
      if (!std::binary_search(before.begin(), before.end(), n)) keys.NoteOn(n, time);
    }
    const HeardOnBoard heard = HearOnBoard(sounding, shown, value, NoteNaming::German);
    const PitchClassSet set = PitchClassesOf(sounding);
    const bool chord = PitchClassCount(set) >= 2;
    Require(heard.Text().empty() == !chord);
    if (!chord) continue;
    Require(heard.heard.pitchClasses == set);
    Require(heard.heard.bass == sounding.front() % 12);
    for (const ChordReading& reading : heard.heard.readings) {
      const ChordType* type = TypeOf(reading);
      Require(type != nullptr && PitchClassesOf(reading.root, *type) == set);
    }
    Require(heard.otherReadings.size() + (heard.heard.readings.empty() ? 0 : 1) ==
            heard.heard.readings.size());
  }
  if (const auto key = keys.Estimate(time)) {
    Require(key->correlation >= -1.0001 && key->correlation <= 1.0001 && key->margin >= 0);
  }
  return 0;
}
