/*
 * Reads the heard notes as a chord and relates the best reading to what the board shows.
 * HearOnBoard lets the board's own chords guide the reading, names the result, then settles the
 * function by panel or, failing that, by degree. OutputsOf reduces that result to plain numbers.
 * Nothing is kept between calls, but the shown panels must stand in the order of ChordPanels,
 * since one index serves both.
 */
#include "board/heard_function.h"

#include <iterator>

#include "board/play_triggers.h"
#include "harmony/key_table.h"

namespace kiravo {

namespace {

// The added type as a function symbol carries it: "7" of G 7 on "D", "7" of A m7 on "T(p)".
std::string AddedType(const ChordReading& reading) {
  const ChordType* type = TypeOf(reading);
  // Type 0 of either list adds nothing, so the panel's symbol stays bare.
  if (type == nullptr || reading.chordType == 0) return {};
  std::string_view name = type->name;
  // Turns "m7" into "7"; a name that is only "m" stays whole.
  if (reading.list == ChordList::Minor && name.size() > 1 && name.front() == 'm') {
    name.remove_prefix(1);
  }
  return std::string(name);
}

}  // namespace

KeyContext BoardKey(const BoardValue& value) {
  const int position = KeyAt(value.keyPosition) != nullptr ? value.keyPosition : 0;
  // The trip through int lets a stored number that is no scale kind fall back to major.
  const ScaleKind kind = ScaleKindAt(static_cast<int>(value.scaleKind)).value_or(ScaleKind::Major);
  return {position, ModeOf(kind)};
}

std::vector<KnownChord> BoardChords(const BoardDisplay& shown) {
  std::vector<KnownChord> chords;
  for (const PanelShown& panel : shown.panels) {
    if (!panel.chord || panel.notes.empty()) continue;
    chords.push_back({PitchClassOf(panel.root), PitchClassesOf(panel.notes)});
  }
  return chords;
}

std::string HeardOnBoard::Text() const {
  if (name.empty() || function.empty()) return name;
  return name + " (" + function + ")";
}

HeardOnBoard HearOnBoard(std::span<const int16_t> notes, const BoardDisplay& shown,
                         const BoardValue& value, NoteNaming naming, const ChordWords& words) {
  HeardOnBoard out;
  const std::vector<KnownChord> board = BoardChords(shown);
  out.heard = ReadChord(notes, board);
  const KeyContext key = BoardKey(value);
  out.name = HeardChordName(out.heard, key, naming, words);
  // Leaves function and panelId at their defaults, and guards the next() and front() below, which
  // need at least one reading.
  if (out.heard.readings.empty()) return out;
  for (auto r = std::next(out.heard.readings.begin()); r != out.heard.readings.end(); ++r) {
    out.otherReadings.push_back(ReadingName(*r, out.heard.bass, key, naming, words));
  }
  const ChordReading& top = out.heard.readings.front();
  // The panel with the same notes first; else one whose chord the heard one adds notes to.
  const ChordPanel* added = nullptr;
  for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
    const PanelShown& panel = shown.panels[i];
    if (!panel.chord || panel.notes.empty()) continue;
    const PitchClassSet set = PitchClassesOf(panel.notes);
    // Octaves, doublings and the bass do not count here, nor does the root. An exact match wins
    // even over a candidate found earlier.
    if (set == out.heard.pitchClasses) {
      out.panelId = ChordPanels[i].id;
      out.function = std::string(FunctionSymbol(ChordPanels[i], value));
      return out;
    }
    // The first panel with the same root whose notes were all heard is kept. With G, B, D shown
    // and G, B, D, F heard, nothing of the panel is left over, and "D" becomes "D7".
    if (added == nullptr && PitchClassOf(panel.root) == top.root &&
        (set & ~out.heard.pitchClasses) == 0) {
      added = &ChordPanels[i];
    }
  }
  if (added != nullptr) {
    out.panelId = added->id;
    out.function = std::string(FunctionSymbol(*added, value)) + AddedType(top);
    return out;
  }
  // The key context holds only the mode, while the degree needs the exact scale kind.
  const ScaleKind kind = ScaleKindAt(static_cast<int>(value.scaleKind)).value_or(ScaleKind::Major);
  out.function = DegreeNumeral(top.root, top.list, key, kind);
  return out;
}

HeardOutputs OutputsOf(const HeardOnBoard& heard) {
  HeardOutputs outputs;
  if (heard.heard.readings.empty()) return outputs;
  const ChordReading& top = heard.heard.readings.front();
  outputs.root = top.root;
  const int majorTypes = static_cast<int>(std::size(TheChordCatalogue.major));
  // Minor types are numbered on after the major list, so a type number is unique across both.
  outputs.type = top.list == ChordList::Major ? top.chordType : majorTypes + top.chordType;
  outputs.panel = DigitForPanel(heard.panelId).value_or(0);
  return outputs;
}

}  // namespace kiravo
