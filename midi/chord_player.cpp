// The sounding notes: recorded at their note-on, each ended on the opening and channel it began on.
#include "midi/chord_player.h"

namespace kiravo {

namespace {

constexpr int HighestNote = 127;
constexpr int HighestChannel = 15;

}  // namespace

ChordPlayer::ChordPlayer(MidiOutPort& port) : port_(port) {}

void ChordPlayer::NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity) {
  // A number that fits no data byte (128 at the very top) is neither sent nor remembered.
  if (note < 0 || note > HighestNote || channel < 0 || channel > HighestChannel) return;
  sounding_.push_back({port, channel, note});
  port_.NoteOn(port, channel, note, velocity);
}

void ChordPlayer::ReleaseAll() {
  while (!sounding_.empty()) {
    const SoundingNote entry = sounding_.front();
    port_.NoteOff(entry.port, entry.channel, entry.note);
    sounding_.pop_front();
  }
}

void ChordPlayer::PlayChord(MidiHandle port, int16_t channel, std::span<const int16_t> notes) {
  for (int16_t note : notes) NoteOn(port, channel, note);
}

}  // namespace kiravo
