// The rows of the form's template and the dialog-unit mapping.
#include "board/form_template.h"

#include <algorithm>
#include <cstddef>

#include "board/control_ids.h"

namespace kiravo {

namespace {

using K = ControlKind;
using Items = std::span<const std::string_view>;


// Position p shows the number p + 1, so position 14 reads "15". A surplus string would not
// compile, but a missing one would leave an empty item at the end.
constexpr std::array<std::string_view, ChannelItemCount> ChannelItems = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};

// Unlike in the channel list, position and number agree here: position 3 reads "+3".
constexpr std::array<std::string_view, OctaveItemCount> OctaveItems = {
    "  0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"};

// Both subdominant selectors share this list. Its order is that of the VariantSymbols rows in
// board/chord_file.h, and each item begins with its row's subdominant symbol: position 5, "S(m-p)
// ...", stands beside MinorRelative. Moving an item means moving its row too.
constexpr std::array<std::string_view, 8> SubdominantVariantItems = {
    "Subdominante (auto)",
    "S Durakk. auf dem Grundton",
    "S(m) Mollakk. auf dem Grundton.",
    "S(p) Mollpara. der Dur-Subdominante",
    "S(p)# Durakk. auf dem Grundt. der S(p)",
    "S(m-p) Durparallele von S(m)",
    "SS Doppelsubdominate",
    "SS(p) Mollparallele der SS"};

// Runs position for position with the subdominant list, so one position means the same variant on
// both sides: position 4 is "S(p)#" there and "D(p)#" here.
constexpr std::array<std::string_view, 8> DominantVariantItems = {
    "Dominante (auto)",
    "D Durakk. auf dem Grundton",
    "D(m) Mollakk. auf dem Grundton.",
    "D(p) Mollpara. der Dur-Dominante",
    "D(p)# Durakk. auf dem Grundt. der D(p)",
    "D(m-p) Durparallele von D(m)",
    "DD Doppeldominate",
    "DD(p) Mollparallele der DD"};

// A single item, for the mode selector, whose row is hidden but not disabled.
constexpr std::array<std::string_view, 1> ModeItems = {"dur / moll"};

// The voicings rise from low to high around the root position at position 9. Above it, inversion i
// of octave o stands at 9 + 3 * (o - 1) + i, so "2.Umkehrung/Okt.2" is at 9 + 3 + 2 = 14. Below it
// the inversions count down from 3 to 1 within each octave.
constexpr std::array<std::string_view, 19> InversionItems = {
    "3.Umkehrung/Okt.-3", "2.Umkehrung/Okt.-3",     "1.Umkehrung/Okt.-3", "3.Umkehrung/Okt.-2",
    "2.Umkehrung/Okt.-2", "1.Umkehrung/Okt.-2",     "3.Umkehrung/Okt.-1", "2.Umkehrung/Okt.-1",
    "1.Umkehrung/Okt.-1", "->Grundstellung/Okt. 0", "1.Umkehrung/Okt.1",  "2.Umkehrung/Okt.1",
    "3.Umkehrung/Okt.1",  "1.Umkehrung/Okt.2",      "2.Umkehrung/Okt.2",  "3.Umkehrung/Okt.2",
    "1.Umkehrung/Okt.3",  "2.Umkehrung/Okt.3",      "3.Umkehrung/Okt.3"};

// Spans drop the array length from the type, so lists of 1 to 19 items fit the same field of a
// row. They own nothing; the arrays they point to have static storage and outlive each copy of a
// row.
constexpr Items Scale{ScaleKindItems};
constexpr Items Channel{ChannelItems};
constexpr Items Octave{OctaveItems};
constexpr Items SubVariants{SubdominantVariantItems};
constexpr Items DomVariants{DominantVariantItems};
constexpr Items Mode{ModeItems};
constexpr Items Inversions{InversionItems};
// Combo boxes such as the MIDI device and the chord types carry this too: it says that the
// template fixes no items, not that the control has no list.
constexpr Items None{};

// Row format: id, kind, x, y, width, height (dialog units), text, hidden, disabled, fixed items.
constexpr std::array<ControlTemplate, 63> Rows = {{
    {NoId, K::Label, 60, 30, 8, 8, "D", false, false, None},
    {NoId, K::Label, 60, 61, 8, 8, "M", false, false, None},
    {ids::DominantLeftLabel, K::Label, 60, 160, 8, 8, "D", false, false, None},
    {NoId, K::GroupBox, 7, 5, 337, 85, "Grundton T", false, false, None},
    {NoId, K::GroupBox, 7, 148, 396, 48, " ", false, false, None},
    {ids::SubdominantLeftLabel, K::Label, 60, 107, 8, 8, "D", false, false, None},
    {NoId, K::GroupBox, 7, 96, 396, 46, " ", false, false, None},
    {ids::KeyList, K::ListBox, 13, 15, 32, 52, "", false, false, None},
    {ids::DominantLeftButton, K::PushButton, 13, 159, 26, 12, "", false, false, None},
    {ids::SubdominantLeftButton, K::PushButton, 13, 107, 26, 13, "", false, false, None},
    {ids::ScaleKind, K::ComboBox, 266, 1, 73, 63, "", false, false, Scale},
    {NoId, K::RightLabel, 212, 3, 49, 8, "Kadenzfunktion", false, false, None},
    {NoId, K::GroupBox, 348, 5, 55, 85, "Midi", false, false, None},
    {ids::MidiDevice, K::ComboBox, 352, 17, 45, 120, "", false, false, None},
    {ids::AllOff, K::PushButton, 351, 61, 46, 14, "ALLES AUS", false, false, None},
    {ids::SubdominantLeftChordType, K::ComboBox, 12, 123, 57, 59, "", false, false, None},
    {ids::DominantLeftChordType, K::ComboBox, 13, 175, 55, 68, "", false, false, None},
    {ids::TonicMajorPanel, K::KeyboardPanel, 72, 17, 131, 31, "", false, false, None},
    {ids::MidiChannel, K::ComboBox, 373, 32, 24, 182, "", false, false, Channel},
    {ids::TonicMinorPanel, K::KeyboardPanel, 72, 53, 131, 31, "", false, false, None},
    {ids::SubdominantLeftPanel, K::KeyboardPanel, 72, 106, 131, 31, "", false, false, None},
    {ids::DominantLeftPanel, K::KeyboardPanel, 72, 159, 131, 31, "", false, false, None},
    {ids::SubdominantRightInversion, K::ComboBox, 285, 116, 89, 63, "", true, true, Inversions},
    {NoId, K::Label, 339, 0, 38, 8, "Umkehrung:", true, true, None},
    {ids::SubdominantLeftInversion, K::ComboBox, 88, 94, 90, 63, "", true, true, Inversions},
    {NoId, K::Label, 150, 91, 41, 8, "Umkehrung:", true, true, None},
    {ids::DominantLeftInversion, K::ComboBox, 87, 144, 91, 63, "", true, true, Inversions},
    {NoId, K::Label, 154, 146, 41, 8, "Umkehrung:", true, true, None},
    {ids::MajorScalePanel, K::KeyboardPanel, 207, 17, 131, 31, "", false, false, None},
    {ids::MinorScalePanel, K::KeyboardPanel, 207, 53, 131, 31, "", false, false, None},
    {ids::SubdominantRightPanel, K::KeyboardPanel, 267, 106, 131, 31, "", false, false, None},
    {ids::DominantRightPanel, K::KeyboardPanel, 267, 159, 131, 31, "", false, false, None},
    {ids::SubdominantLeftArrow, K::BackArrow, 43, 108, 11, 9, "", false, false, None},
    {ids::DominantLeftArrow, K::BackArrow, 43, 160, 11, 9, "", false, false, None},
    {ids::TonicChordType, K::ComboBox, 12, 71, 57, 59, "", false, false, None},
    {ids::SubdominantLeftVariant, K::ComboBox, 12, 92, 134, 89, "", false, false, SubVariants},
    {ids::DominantLeftVariant, K::ComboBox, 12, 144, 134, 89, "", false, false, DomVariants},
    {ids::SubdominantRightVariant, K::ComboBox, 207, 92, 134, 89, "", false, false, SubVariants},
    {ids::DominantRightVariant, K::ComboBox, 208, 145, 134, 89, "", false, false, DomVariants},
    {ids::SubdominantRightLabel, K::Label, 256, 108, 8, 8, "D", false, false, None},
    {ids::SubdominantRightButton, K::PushButton, 209, 108, 26, 13, "", false, false, None},
    {ids::SubdominantRightChordType, K::ComboBox, 208, 124, 57, 59, "", false, false, None},
    {ids::SubdominantRightArrow, K::BackArrow, 239, 109, 11, 9, "", false, false, None},
    {ids::DominantRightLabel, K::Label, 255, 161, 8, 8, "D", false, false, None},
    {ids::DominantRightButton, K::PushButton, 208, 160, 26, 12, "", false, false, None},
    {ids::DominantRightChordType, K::ComboBox, 208, 176, 55, 68, "", false, false, None},
    {ids::DominantRightArrow, K::BackArrow, 238, 161, 11, 9, "", false, false, None},
    {ids::ParallelLabel, K::Label, 60, 219, 8, 8, "M", false, false, None},
    {NoId, K::GroupBox, 0, 203, 403, 53, "Tonika Para. T/(p)", false, false, None},
    {ids::ParallelButton, K::PushButton, 13, 218, 26, 12, "", false, false, None},
    {ids::ParallelChordType, K::ComboBox, 12, 234, 56, 65, "", false, false, None},
    {ids::ParallelPanel, K::KeyboardPanel, 72, 218, 131, 31, "", false, false, None},
    {ids::ParallelInversion, K::ComboBox, 87, 200, 91, 63, "", true, true, Inversions},
    {NoId, K::Label, 69, 202, 41, 8, "Umkehrung:", true, true, None},
    {ids::ParallelScalePanel, K::KeyboardPanel, 267, 218, 131, 31, "", false, false, None},
    {ids::ParallelArrow, K::BackArrow, 43, 219, 11, 9, "", false, false, None},
    {ids::MidiOctave, K::ComboBox, 373, 47, 24, 182, "", false, false, Octave},
    {NoId, K::Label, 352, 34, 21, 8, "Kanal:", false, false, None},
    {NoId, K::Label, 353, 48, 14, 8, "Okt:", false, false, None},
    {ids::ModeSelector, K::ComboBox, 105, 1, 99, 63, "", true, false, Mode},
    {NoId, K::RightLabel, 74, 3, 27, 8, "Tonleiter", true, false, None},
    {ids::StayOnTop, K::CheckBox, 7, 256, 78, 10, "Immer im Vorderung", false, false, None},
    {NoId, K::RightLabel, 323, 257, 80, 8, "Bild halten: Akkord", false, false, None},
}};

// Compares each pair of rows once, at compile time. NoId may repeat, since captions and frames
// share it. Any other repeated id would leave the later row out of reach, because
// FindControlTemplate stops at the first match.
constexpr bool IdsUnique() {
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    for (std::size_t j = i + 1; j < Rows.size(); ++j) {
      if (Rows[i].id != NoId && Rows[i].id == Rows[j].id) return false;
    }
  }
  return true;
}

constexpr int CountKind(ControlKind kind) {
  int n = 0;
  for (const ControlTemplate& row : Rows) n += row.kind == kind ? 1 : 0;
  return n;
}

// Looks at sizes only: position plays no part in the pixel size, so equal units are enough for
// equal pictures.
constexpr bool PanelsAllSameSize() {
  for (const ControlTemplate& row : Rows) {
    if (row.kind == K::KeyboardPanel && (row.width != 131 || row.height != 31)) return false;
  }
  return true;
}

static_assert(IdsUnique(), "a control id occurs twice in the template");
// Matches the ten rows of ChordPanels in board/chord_panels.h.
static_assert(CountKind(K::KeyboardPanel) == 10, "the board has ten keyboard panels");
// Five arrows go with the five panels that have a modulation button; the sixth push button is
// "ALLES AUS".
static_assert(CountKind(K::BackArrow) == 5 && CountKind(K::PushButton) == 6);
static_assert(PanelsAllSameSize(), "every keyboard panel is 131 x 31 dialog units");
// Pins the key list to the eighth row. Row order is also tab order, so a row inserted above it
// stops the build here.
static_assert(Rows[7].id == ids::KeyList && Rows[7].kind == K::ListBox);
// The information line has NoId and can be reached only by its position, so a row added or moved
// before it must show up here. A row too few is caught as well: the last element would be
// zero-filled, with an empty text.
static_assert(Rows[InformationLineRow].kind == K::RightLabel &&
              Rows[InformationLineRow].text == "Bild halten: Akkord");

// Half away from zero, so that every control lands on the pixel the template was laid out for.
constexpr int RoundedQuotient(int numerator, int denominator) {
  // Integer division cuts toward zero, so half the denominator is added first: 78 / 4 becomes 80 /
  // 4 = 20. A negative numerator is rounded as its positive mirror, -6 / 4 giving -(8 / 4) = -2,
  // where adding the half directly would give -1.
  const int half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

}  // namespace

// The header's extern declaration gives this const array external linkage. constinit demands
// initialisation at compile time, so static initialisers elsewhere can read the table whatever
// order they run in.
constinit const std::array<ControlTemplate, 63> FormTemplate = Rows;

// Four horizontal units make one base width of 6 pixels and eight vertical units one base height
// of 13. The key list at 13, 15 sized 32 x 52 gives left 20, top 24, right 20 + 48 = 68 and bottom
// 24 + 85 = 109.
Rect DialogUnitsToPixels(int x, int y, int width, int height) {
  const int left = RoundedQuotient(x * 6, 4);
  const int top = RoundedQuotient(y * 13, 8);
  // Rounding the far edge itself would let the size vary with the position: a panel 131 wide would
  // get 197 pixels at x = 72 but 196 at x = 207.
  return {left, top, left + RoundedQuotient(width * 6, 4), top + RoundedQuotient(height * 13, 8)};
}

const ControlTemplate* FindControlTemplate(int id) {
  // Needed because the first row already has NoId: the search would return that caption instead of
  // null.
  if (id == NoId) return nullptr;
  const auto it = std::find_if(FormTemplate.begin(), FormTemplate.end(),
                               [id](const ControlTemplate& row) { return row.id == id; });
  // The pointer leads into FormTemplate itself, so it stays valid for the whole run and must not
  // be freed.
  return it == FormTemplate.end() ? nullptr : &*it;
}

}  // namespace kiravo
