// Everything the board shows and plays, computed from the board value alone: each panel's chord or
// scale with its notes and picture marks, the labels, captions and modulation targets, the lists'
// items, the texts a screen reader reads and the MIDI file's markers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/board_value.h"
#include "board/chord_panels.h"
#include "board/form_template.h"
#include "harmony/chord_catalogue.h"
#include "harmony/function_variants.h"
#include "harmony/key_record.h"
#include "harmony/notation.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"
#include "midi/standard_midi_file.h"

namespace kiravo {

// The words the board writes that belong to the interface's language; German by default.
struct BoardWords {
  ChordWords chords;
  std::string majorLabel = "D";  // the quality labels of the panels
  std::string minorLabel = "M";
  // The scale kinds as the "Kadenzfunktion" list names them, for titles and scale texts.
  std::array<std::string, ScaleKindCount> scaleKinds = [] {
    std::array<std::string, ScaleKindCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(ScaleKindItems[i]);
    return names;
  }();
};

// How the board is shown besides its value.
struct BoardLook {
  NoteNaming naming = NoteNaming::Sharps;
  BoardWords words;
  std::vector<int16_t> previous;     // the chord played last, for "Nah an der vorigen"
  std::optional<int> returnKey;      // the key a back arrow returns to
};

// The chord of a chord panel: type, quality and the key it stands on.
struct PanelPlayState {
  int16_t chordType = 0;
  ChordQuality quality = ChordQuality::Major;
  const KeyRecord* key = nullptr;
  friend bool operator==(const PanelPlayState&, const PanelPlayState&) = default;
};

// A keyboard picture: letters and flags as DrawKeyboard takes them, and the red frame of the
// tonic panel of the board's mode.
struct PanelPicture {
  std::string letters;
  std::string flags;
  bool redFrame = false;
  friend bool operator==(const PanelPicture&, const PanelPicture&) = default;
};

// Where a modulation button leads: its caption (the key as the board spells it) and the key-list
// position of that key, named by its usual name for a screen reader.
struct ModulationShown {
  std::string caption;
  int target = 0;
  std::string targetName;
  friend bool operator==(const ModulationShown&, const ModulationShown&) = default;
};

// One keyboard panel, in the order of ChordPanels.
struct PanelShown {
  PanelPicture picture;
  // "C dur: C, E, G" or "A moll (harmonisch): A, H, C, D, E, F, Gis, A".
  std::string text;
  // Chord panels only: the chord, its root spelled in the board's key, what a press plays at the
  // value's octave and voicing, and the MIDI file's marker, "T: C dur".
  std::optional<PanelPlayState> chord;
  SpelledNote root;
  std::vector<int16_t> notes;
  // What the board's MIDI file plays for the panel: its notes, but at "Nah an der vorigen" the
  // inversion nearest to the chord before it in the file (Grundstellung for the file's first).
  std::vector<int16_t> fileNotes;
  std::string marker;
  // "D" or "M" where the panel has a quality label, empty where it has none.
  std::string qualityLabel;
  std::optional<ModulationShown> modulation;
  friend bool operator==(const PanelShown&, const PanelShown&) = default;
};

struct BoardDisplay {
  std::array<std::string, 12> keyNames;  // the key list, in the board's mode
  std::string keyTitle;                  // "C dur", "Es moll (harmonisch)"
  MidiKeySignature keySignature;
  std::array<PanelShown, ChordPanels.size()> panels;
  // The chord-type lists in the order of BoardValue::chordTypes, each as long as its chord list.
  std::array<std::vector<std::string>, 6> chordTypeItems;
  std::string returnName;  // the key a back arrow returns to, empty when there is none
  friend bool operator==(const BoardDisplay&, const BoardDisplay&) = default;
};

// The one computation of the board. Out-of-range positions of the value count as their start-up
// positions.
BoardDisplay ComputeBoard(const BoardValue& value, const BoardLook& look);

// The notes a press plays for the chord at the octave: the chord in the voicing, inside the
// picture of that octave.
std::vector<int16_t> PanelNotes(const PanelPlayState& chord, Voicing voicing,
                                std::span<const int16_t> previous, int octave);

// The position of a panel in ChordPanels (and BoardDisplay::panels); none for an unknown id.
std::optional<std::size_t> PanelIndex(int panelId);
// The position of a chord panel among the chord panels (BoardValue::voicings); none otherwise.
std::optional<std::size_t> ChordSlot(int panelId);

// The function a chord panel stands for: "T" for both tonic panels, the variant's symbol on a
// subdominant or dominant panel, "T(p)" on the tonic parallel; empty for a scale panel.
std::string_view FunctionSymbol(const ChordPanel& panel, const BoardValue& value);

}  // namespace kiravo
