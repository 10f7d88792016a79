// The twelve key records, written out in alphabet order.
#include <string_view>

#include "harmony/key_table.h"
#include "harmony/note_letters.h"

namespace kiravo {

// Format: root, majorTriad, flags, minorTriad, flags, majorScale, flags, minorScale, flags,
//         dominant, subdominant, relative
constexpr std::array<KeyRecord, 12> KeyTable{{
    {'c', "ceg", "000", "cDg", "000", "cdefgab", "0000000", "cdDfgGA", "0000000", 'g', 'f', 'a'},
    {'C', "CfG", "000", "CeG", "000", "CDfFGAc", "0000001", "CDeFGab", "0000000", 'G', 'F', 'A'},
    {'d', "dFa", "000", "dfa", "000", "deFgabC", "0000001", "defgaAc", "0000001", 'a', 'g', 'b'},
    {'D', "DgA", "000", "DFA", "000", "DfgGAcd", "0000010", "DfFGAbC", "0000001", 'A', 'G', 'c'},
    {'e', "eGb", "000", "egb", "000", "eFGabCD", "0000010", "eFgabcd", "0000010", 'b', 'a', 'C'},
    {'f', "fac", "001", "fGc", "001", "fgaAcde", "0000100", "fgGAcCD", "0000100", 'c', 'A', 'd'},
    {'F', "FAC", "001", "FaC", "001", "FGAbCDf", "0000100", "FGabCde", "0000100", 'C', 'b', 'D'},
    {'g', "gbd", "001", "gAd", "001", "gabcdeF", "0001000", "gaAcdDf", "0001000", 'd', 'c', 'e'},
    {'G', "GcD", "010", "GbD", "001", "GAcCDfg", "0010000", "GAbCDeF", "0001000", 'D', 'C', 'f'},
    {'a', "aCe", "010", "ace", "010", "abCdeFG", "0010000", "abcdefg", "0010000", 'e', 'd', 'F'},
    {'A', "Adf", "010", "ACf", "010", "AcdDfga", "0100000", "AcCDfFG", "0100000", 'f', 'D', 'g'},
    {'b', "bDF", "010", "bdF", "010", "bCDeFGA", "0100000", "bCdeFga", "0100000", 'F', 'e', 'G'},
}};

// The check below indexes NoteLetters with positions of KeyTable, so both need the same length.
static_assert(KeyTable.size() == NoteLetters.size(), "one record per letter of the alphabet");

// KeyIndexOf returns a record's position, and chord spelling and note numbers add their steps to
// it as semitones. A record out of order would therefore shift every chord on its root: with the d
// and D records swapped, d would get index 3 instead of 2 and its chords would sound a semitone
// too high.
constexpr bool RootsFollowTheAlphabet() {
  for (std::size_t i = 0; i < KeyTable.size(); ++i) {
    if (KeyTable[i].root != NoteLetters[i]) return false;
  }
  return true;
}
// Evaluated while compiling, so a misplaced record stops the build. Only the root letters are
// compared; the triads, scales, flags and related keys of a record are not checked here.
static_assert(RootsFollowTheAlphabet(), "record i has root letter i");

}  // namespace kiravo
