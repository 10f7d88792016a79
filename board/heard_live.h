// What a host without a window shows of the chord played at the input: its root, its type and the
// panel whose chord it is, read as the window's "Gehört:" field reads it, but with tables made
// beforehand, so that the audio thread allocates nothing.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "board/board_value.h"
#include "board/chord_panels.h"
#include "board/heard_function.h"
#include "board/heard_notes.h"
#include "board/live_chords.h"
#include "harmony/chord_catalogue.h"
#include "harmony/chord_naming.h"
#include "midi/short_message.h"

namespace kiravo {

class LiveHearing {
 public:
  // Every chord type of both lists, once, off the audio thread.
  LiveHearing();

  // The board's chords from the live table, for the board the input is heard on; no allocation.
  void SetBoard(const LiveChordTable& table, const BoardValue& board);
  // One input message, classified as the live player classifies it; true when what sounds
  // changed.
  bool Input(ShortMessage message, int lowestTrigger, int16_t boardChannel);
  // The chord that sounds now: the first reading by the ranking of the chord naming, and the
  // panel with the same pitch classes, else the one whose chord it adds notes to. Nothing below
  // two pitch classes.
  HeardOutputs Outputs() const;
  void Clear() { notes_.Clear(); }

 private:
  struct TypeEntry {
    PitchClassSet onC = 0;  // the type's pitch classes on C
    uint8_t steps = 0;
    ChordList list = ChordList::Major;
    int16_t position = 0;
  };
  struct BoardChord {
    int root = -1;  // pitch class; -1 for a panel that shows no chord
    PitchClassSet pitchClasses = 0;
  };

  std::array<TypeEntry, MajorChordTypeCount + MinorChordTypeCount> types_{};
  std::array<BoardChord, ChordPanelCount> board_{};  // in the order of ChordPanelIds
  HeardNotes notes_;
};

}  // namespace kiravo
