// The two chord lists: twelve types on the major triad and twelve on the minor triad.
#include <initializer_list>
#include <string_view>

#include "harmony/chord_catalogue.h"

namespace kiravo {
namespace {

constexpr std::size_t kNameWidth = sizeof(ChordType{}.name) - 1;
constexpr std::size_t kStepSlots = sizeof(ChordType{}.steps) / sizeof(int16_t);

// Pads the name with blanks to its field and closes the steps with -1.
constexpr ChordType Type(std::string_view name, std::initializer_list<int16_t> steps) {
  ChordType type{};
  for (std::size_t i = 0; i < kNameWidth; ++i) type.name[i] = i < name.size() ? name[i] : ' ';
  type.name[kNameWidth] = '\0';
  std::size_t slot = 0;
  for (int16_t step : steps) type.steps[slot++] = step;
  for (; slot < kStepSlots; ++slot) type.steps[slot] = -1;
  return type;
}

}  // namespace

// Format: Type(name, steps as 1-based semitones above the root: 1 root, 5 major third, 8 fifth)
constexpr ChordCatalogue TheChordCatalogue{
    .major = {{
        Type("dur", {1, 5, 8}),
        Type("6", {1, 5, 8, 10}),
        Type("add9", {1, 5, 8, 15}),
        Type("6/9", {1, 5, 8, 10, 15}),
        Type("sus2", {1, 3, 8}),
        Type("sus4", {1, 6, 8}),
        Type("maj7", {1, 5, 8, 12}),
        Type("maj7/#5", {1, 5, 9, 12}),
        Type("maj7/9", {1, 5, 8, 12, 15}),
        Type("maj7/#11", {1, 5, 12, 19}),
        Type("maj7/13", {1, 5, 8, 12, 22}),
        Type("maj7/9/13", {1, 5, 8, 12, 15, 22}),
    }},
    .minor = {{
        Type("moll", {1, 4, 8}),
        Type("m6", {1, 4, 8, 10}),
        Type("m6/9", {1, 4, 8, 10, 15}),
        Type("m7", {1, 4, 8, 11}),
        Type("m7/b5", {1, 4, 7, 11}),
        Type("m7/9", {1, 4, 8, 11, 15}),
        Type("mmaj7", {1, 4, 8, 12}),
        Type("mmaj7/9", {1, 4, 8, 12, 15}),
        Type("madd9", {1, 4, 8, 15}),
        Type("m7/11", {1, 4, 8, 11, 18}),
        Type("m7/9/11", {1, 4, 8, 11, 15, 18}),
        Type("madd11", {1, 4, 8, 18}),
    }},
};

// Every name fits its field, every type starts on its root and keeps at least one end mark.
constexpr bool WellFormed(const ChordType& type) {
  if (type.name[kNameWidth] != '\0' || type.name[0] == ' ') return false;
  if (type.steps[0] != 1 || type.steps[kStepSlots - 1] != -1) return false;
  bool ended = false;
  for (int16_t step : type.steps) {
    if (step == -1) {
      ended = true;
    } else if (ended || step < 1) {
      return false;
    }
  }
  return true;
}

constexpr bool CatalogueWellFormed() {
  for (const ChordType& type : TheChordCatalogue.major) {
    if (!WellFormed(type)) return false;
  }
  for (const ChordType& type : TheChordCatalogue.minor) {
    if (!WellFormed(type)) return false;
  }
  return true;
}
static_assert(CatalogueWellFormed(), "names fit their field, steps start at 1 and end with -1");

}  // namespace kiravo
