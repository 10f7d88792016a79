// The MIDI file of a board: its chords one bar each, a marker before each naming the panel's
// function and chord as the board shows them, in the board's key signature.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_form.h"
#include "board/board_value.h"
#include "board/chord_board.h"
#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "harmony/function_variants.h"
#include "harmony/notation.h"
#include "midi/standard_midi_file.h"

namespace kiravo {

// The chord panels in the order the file plays them: tonic major and minor, the subdominants,
// the dominants, the tonic parallel.
inline constexpr std::array<int, ChordPanelCount> ChordFilePanels = {
    ids::TonicMajorPanel,       ids::TonicMinorPanel,   ids::SubdominantLeftPanel,
    ids::SubdominantRightPanel, ids::DominantLeftPanel, ids::DominantRightPanel,
    ids::ParallelPanel};

// Row format: variant, its function symbol on the subdominant side, on the dominant side. The
// symbols are how the variant selectors' items begin; "(auto)" is the plain function.
struct VariantSymbolRow {
  FunctionVariant variant;
  std::string_view subdominant;
  std::string_view dominant;
};
inline constexpr std::array<VariantSymbolRow, 8> VariantSymbols = {{
    {FunctionVariant::Plain, "S", "D"},
    {FunctionVariant::MajorOnRoot, "S", "D"},
    {FunctionVariant::MinorOnRoot, "S(m)", "D(m)"},
    {FunctionVariant::Parallel, "S(p)", "D(p)"},
    {FunctionVariant::ParallelMajor, "S(p)#", "D(p)#"},
    {FunctionVariant::MinorRelative, "S(m-p)", "D(m-p)"},
    {FunctionVariant::Double, "SS", "DD"},
    {FunctionVariant::DoubleParallel, "SS(p)", "DD(p)"},
}};
static_assert(VariantSymbols.size() == FunctionVariantCount, "one row per variant");

// The function a chord panel stands for: "T" for both tonic panels, the variant's symbol for a
// subdominant or dominant panel (a selector without a selection counts as the plain function),
// "T(p)" for the tonic parallel; empty for any other id.
std::string_view PanelFunctionSymbol(const BoardForm& form, int panelId);

// The key the board shows (key list and scale kind) as a key signature; none without a key.
std::optional<MidiKeySignature> BoardKeySignature(const BoardForm& form);

// The key as a title, "C dur", "Es moll (harmonisch)": its name in the naming system and the
// scale kind as the selector shows it; empty without a key.
std::string BoardKeyTitle(const BoardForm& form, NoteNaming naming);

// One chord of the file: "T: C dur" with the notes and channel a press on the panel plays now,
// the root spelled in the board's key. None where the board would play nothing.
std::optional<MarkedChord> PanelFileChord(const ChordBoard& board, int panelId, NoteNaming naming);

// The file of every chord the board plays, in the order of ChordFilePanels; empty when the board
// plays none (before its first refresh).
std::vector<uint8_t> BoardChordFile(const ChordBoard& board, NoteNaming naming);
// The file of one chord panel's chord; empty where the board would play nothing.
std::vector<uint8_t> PanelChordFile(const ChordBoard& board, int panelId, NoteNaming naming);

// The file of a board value (the board Kiravo starts with, a board file's), computed without a
// window, its markers in the naming system and the language's words.
std::vector<uint8_t> BoardValueChordFile(const BoardValue& value, NoteNaming naming,
                                         const BoardWords& words = {});

}  // namespace kiravo
