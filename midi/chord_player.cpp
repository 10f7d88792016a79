#include "midi/chord_player.h"

#include "harmony/chord_catalogue.h"
#include "harmony/key_table.h"

namespace kiravo {

namespace {

constexpr int HighestNote = 127;
constexpr int HighestChannel = 15;

}  // namespace

ChordPlayer::ChordPlayer(MidiOutPort& port) : port_(port) {}

void ChordPlayer::NoteOn(MidiHandle port, int16_t note, int16_t channel, uint8_t velocity) {
  // A number that fits no data byte (128 at the very top) is neither sent nor remembered.
  if (note < 0 || note > HighestNote || channel < 0 || channel > HighestChannel) return;
  sounding_.push_back({port, channel, note});
  port_.SendTo(port, NoteOnMessage(channel, note, velocity));
}

void ChordPlayer::ReleaseAll() {
  while (!sounding_.empty()) {
    const SoundingNote entry = sounding_.front();
    port_.SendTo(entry.port, NoteOffMessage(entry.channel, entry.note));
    sounding_.pop_front();
  }
}

void ChordPlayer::PlayChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key,
                            MidiHandle port, int16_t channel, int16_t octave) {
  const int root = KeyIndexOf(key.root) + 12 * octave;
  for (int16_t step : ChordSteps(listSelector, chordTypeIndex)) {
    const int note = root + step - 1;
    if (note < 0 || note > HighestNote) continue;
    NoteOn(port, static_cast<int16_t>(note), channel);
  }
}

}  // namespace kiravo
