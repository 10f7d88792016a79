// The two chord lists: the types on the major triad and those on the minor triad. The first twelve
// of each are the board's old lists; the chords a cadence needs besides come after them.
#include "harmony/chord_catalogue.h"

namespace kiravo {
namespace {

// The steps of one chord type, kept for the whole program.
template <int16_t... S>
constexpr std::array<int16_t, sizeof...(S)> Steps{S...};

// Letters above the root's letter, one per step.
template <int8_t... L>
constexpr std::array<int8_t, sizeof...(L)> Letters{L...};

}  // namespace

// Format: {name, steps as 1-based semitones above the root: 1 root, 5 major third, 8 fifth,
// optionally the letters above the root's letter where a tone is not named as usual}
constexpr ChordCatalogue TheChordCatalogue{
    .major = {{
        {"dur", MajorTriadSteps},
        {"6", Steps<1, 5, 8, 10>},
        {"add9", Steps<1, 5, 8, 15>},
        {"6/9", Steps<1, 5, 8, 10, 15>},
        {"sus2", Steps<1, 3, 8>},
        {"sus4", Steps<1, 6, 8>},
        {"maj7", Steps<1, 5, 8, 12>},
        {"maj7/#5", Steps<1, 5, 9, 12>},
        {"maj7/9", Steps<1, 5, 8, 12, 15>},
        {"maj7/#11", Steps<1, 5, 12, 19>},
        {"maj7/13", Steps<1, 5, 8, 12, 22>},
        {"maj7/9/13", Steps<1, 5, 8, 12, 15, 22>},
        {"7", Steps<1, 5, 8, 11>},
        {"9", Steps<1, 5, 8, 11, 15>},
        {"7/b9", Steps<1, 5, 8, 11, 14>},
        {"7/#9", Steps<1, 5, 8, 11, 16>},
        {"7/13", Steps<1, 5, 8, 11, 22>},
        {"7sus4", Steps<1, 6, 8, 11>},
        {"+", Steps<1, 5, 9>},
        {"7/#5", Steps<1, 5, 9, 11>},
        {"7/b5", Steps<1, 5, 7, 11>},
        {"7/9/13", Steps<1, 5, 8, 11, 15, 22>},
    }},
    .minor = {{
        {"moll", MinorTriadSteps},
        {"m6", Steps<1, 4, 8, 10>},
        {"m6/9", Steps<1, 4, 8, 10, 15>},
        {"m7", Steps<1, 4, 8, 11>},
        {"m7/b5", Steps<1, 4, 7, 11>},
        {"m7/9", Steps<1, 4, 8, 11, 15>},
        {"mmaj7", Steps<1, 4, 8, 12>},
        {"mmaj7/9", Steps<1, 4, 8, 12, 15>},
        {"madd9", Steps<1, 4, 8, 15>},
        {"m7/11", Steps<1, 4, 8, 11, 18>},
        {"m7/9/11", Steps<1, 4, 8, 11, 15, 18>},
        {"madd11", Steps<1, 4, 8, 18>},
        {"dim", Steps<1, 4, 7>},
        {"dim7", Steps<1, 4, 7, 10>, Letters<0, 2, 4, 6>},
        {"m9", Steps<1, 4, 8, 11, 15>},
    }},
};

namespace {

// A name that fits an item without blanks of its own; steps from the root, rising.
constexpr bool WellFormed(const ChordType& type) {
  const std::string_view name = type.name;
  if (name.empty() || name.size() > ChordTypeNameWidth) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  if (type.steps.empty() || type.steps.front() != 1) return false;
  if (!type.letters.empty() && type.letters.size() != type.steps.size()) return false;
  for (std::size_t i = 1; i < type.steps.size(); ++i) {
    if (type.steps[i] <= type.steps[i - 1]) return false;
  }
  return true;
}

template <std::size_t N>
constexpr bool EveryTypeWellFormed(const std::array<ChordType, N>& types) {
  for (const ChordType& type : types) {
    if (!WellFormed(type)) return false;
  }
  return true;
}

constexpr bool SameSteps(std::span<const int16_t> a, std::span<const int16_t> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

static_assert(EveryTypeWellFormed(TheChordCatalogue.major) &&
                  EveryTypeWellFormed(TheChordCatalogue.minor),
              "names fit an item, steps start at the root and rise");
template <std::size_t N>
constexpr bool NamesDistinct(const std::array<ChordType, N>& types) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (types[i].name == types[j].name) return false;
    }
  }
  return true;
}

static_assert(NamesDistinct(TheChordCatalogue.major) && NamesDistinct(TheChordCatalogue.minor),
              "a list names each type once");
static_assert(MajorChordTypeCount >= FirstChordTypeCount &&
                  MinorChordTypeCount >= FirstChordTypeCount,
              "types are only ever appended");
static_assert(SameSteps(TheChordCatalogue.major[0].steps, MajorTriadSteps) &&
                  SameSteps(TheChordCatalogue.minor[0].steps, MinorTriadSteps),
              "each list starts with its plain triad");

}  // namespace
}  // namespace kiravo
