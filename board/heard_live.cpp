/*
 * Names the chord that sounds at the input by comparing its pitch classes with two tables. The
 * constructor fills one with every chord type built on C; SetBoard fills the other with the chords
 * of the board and has to run again when the board changes. Input only keeps the held notes up to
 * date, and Outputs works out root, type and panel afresh from them and the tables, changing
 * nothing.
 */
#include "board/heard_live.h"

#include <tuple>

#include "board/play_triggers.h"

namespace kiravo {

namespace {

// Turns the twelve bits in a circle to transpose a chord; by must lie in 0..11. C major has bits
// 0, 4 and 7; turned by 7 it has bits 7, 11 and 2, since bit 14 is masked off and comes back as
// bit 2.
PitchClassSet Rotated(PitchClassSet set, int by) {
  const unsigned shifted = (static_cast<unsigned>(set) << by) | (static_cast<unsigned>(set) >> (12 - by));
  return static_cast<PitchClassSet>(shifted & 0xFFFu);
}

}  // namespace

LiveHearing::LiveHearing() {
  std::size_t i = 0;
  int16_t position = 0;
  for (const ChordType& type : TheChordCatalogue.major) {
    types_[i++] = {PitchClassesOf(0, type), static_cast<uint8_t>(type.steps.size()),
                   ChordList::Major, position++};
  }
  position = 0;
  for (const ChordType& type : TheChordCatalogue.minor) {
    types_[i++] = {PitchClassesOf(0, type), static_cast<uint8_t>(type.steps.size()),
                   ChordList::Minor, position++};
  }
}

void LiveHearing::SetBoard(const LiveChordTable& table, const BoardValue& board) {
  // In Grundstellung a chord's first note is its root; the voicing moves no pitch class.
  BoardValue rooted = board;
  rooted.voicings.fill(Voicing::RootPosition);
  for (std::size_t slot = 0; slot < board_.size(); ++slot) {
    const LiveChord chord = table.Notes(rooted, slot, {});
    const std::span<const int16_t> notes = chord.Notes();
    board_[slot] = notes.empty() ? BoardChord{}
                                 : BoardChord{notes.front() % 12, PitchClassesOf(notes)};
  }
}

bool LiveHearing::Input(ShortMessage message, int lowestTrigger, int16_t boardChannel) {
  return notes_.Input(message, lowestTrigger, boardChannel);
}

HeardOutputs LiveHearing::Outputs() const {
  HeardOutputs out;
  const std::bitset<128> sounding = notes_.SoundingSet();
  PitchClassSet set = 0;
  int bass = -1;
  // Falling order leaves the lowest note's pitch class in bass: 64, 67 and 72 give bass 4.
  for (int note = 127; note >= 0; --note) {
    if (!sounding.test(static_cast<std::size_t>(note))) continue;
    set = static_cast<PitchClassSet>(set | (1u << (note % 12)));
    bass = note % 12;
  }
  if (PitchClassCount(set) < 2) return out;
  // The ranking of the chord naming: root in the bass, a chord of the board, fewer steps, the
  // catalogue's order.
  using Rank = std::tuple<int, int, int, int, int16_t>;
  bool found = false;
  Rank best{};
  int bestRoot = -1;
  const TypeEntry* bestType = nullptr;
  for (const TypeEntry& type : types_) {
    if (type.steps == 0) continue;
    for (int root = 0; root < 12; ++root) {
      // The match is exact and the root itself must sound; one missing or extra pitch class rules
      // a type out.
      if ((set >> root & 1u) == 0 || Rotated(type.onC, root) != set) continue;
      int boardRank = 2;
      for (const BoardChord& known : board_) {
        if (known.root < 0) continue;
        // Equality with a panel does not depend on root, so it ranks all candidates alike; only
        // rank 1 tells roots apart.
        if (known.pitchClasses == set) {
          boardRank = 0;
          break;
        }
        if (known.root == root && (known.pitchClasses & ~set) == 0) boardRank = 1;
      }
      const Rank rank{root == bass ? 0 : 1, boardRank, type.steps, static_cast<int>(type.list),
                      type.position};
      if (!found || rank < best) {
        found = true;
        best = rank;
        bestRoot = root;
        bestType = &type;
      }
    }
  }
  if (!found) return out;
  out.root = bestRoot;
  out.type = bestType->list == ChordList::Major
                 ? bestType->position
                 : static_cast<int>(MajorChordTypeCount) + bestType->position;
  // The panel with the same pitch classes first; else one whose chord this one adds notes to.
  int added = 0;
  for (std::size_t slot = 0; slot < board_.size(); ++slot) {
    const BoardChord& known = board_[slot];
    if (known.root < 0) continue;
    const int digit = static_cast<int>(slot) + 1;
    if (known.pitchClasses == set) {
      out.panel = digit;
      return out;
    }
    // The first such slot is kept, but the search goes on, as a later slot may match exactly.
    if (added == 0 && known.root == bestRoot && (known.pitchClasses & ~set) == 0) added = digit;
  }
  out.panel = added;
  return out;
}

}  // namespace kiravo
