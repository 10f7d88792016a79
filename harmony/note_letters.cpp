// Letters of the chromatic run at any position.
#include "harmony/note_letters.h"

namespace kiravo {

char LetterAtRunPosition(int position) {
  // The remainder keeps the sign of the position, so negative positions are folded back up.
  int index = position % static_cast<int>(NoteLetters.size());
  if (index < 0) index += static_cast<int>(NoteLetters.size());
  return NoteLetters[static_cast<std::size_t>(index)];
}

}  // namespace kiravo
