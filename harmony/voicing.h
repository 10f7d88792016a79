// Voicings of a chord on MIDI note numbers, and the picture marks of the notes a voicing plays.
//
// A chord comes in as its Grundstellung: the notes in step order, root first (root + 12 * octave +
// step - 1, as the player computes them). Grundstellung returns them untouched, so its picture and
// bytes stay those of the plain chord. Every other voicing returns its notes in rising order,
// inside the picture's two octaves from `pictureBottom` (12 * octave, the picture's lowest C; taken
// as 0 to 104, the pictures that lie within the MIDI notes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

// The items of a chord panel's "Lage" menu, in this order.
enum class Voicing : uint8_t {
  RootPosition,     // Grundstellung: the chord's notes as they are
  FirstInversion,   // the second chord tone in the bass
  SecondInversion,  // the third chord tone in the bass
  ThirdInversion,   // the fourth chord tone in the bass; chords of four or more notes
  Open,             // Weite Lage: the bass stays, the tone above it goes up an octave (drop 2)
  Nearest,          // Nah an der vorigen: the inversion nearest to the chord played last
};
inline constexpr std::string_view VoicingMenuTitle = "Lage";
inline constexpr std::array<std::string_view, 6> VoicingItems = {
    "Grundstellung", "1. Umkehrung", "2. Umkehrung",
    "3. Umkehrung",  "Weite Lage",   "Nah an der vorigen"};
static_assert(VoicingItems.size() == static_cast<std::size_t>(Voicing::Nearest) + 1);

// The picture spans two octaves: pictureBottom to pictureBottom + 23.
inline constexpr int PictureSemitones = 24;

// Whether the menu offers the voicing for a chord of this many notes: an inversion needs a chord
// tone for its bass (the third inversion four notes, so a triad's menu shows it disabled), Weite
// Lage three notes; Grundstellung and Nah an der vorigen always apply.
bool VoicingApplies(Voicing voicing, std::size_t noteCount);

// The voicing a chord of this many notes plays: the chosen one where it applies, else
// Grundstellung. A panel keeps its choice, so a triad set to the third inversion plays its
// Grundstellung and gets the inversion back when its type has four notes again.
Voicing EffectiveVoicing(Voicing voicing, std::size_t noteCount);

// Summed semitones that the voices move between two chords, both taken in rising order: equal
// sizes pair the notes rank by rank; otherwise each note of the larger chord goes to one note of
// the smaller, in order and without crossing, and every note of the smaller chord gets at least one
// (the smaller chord doubles voices), the cheapest such pairing. 0 when either chord is empty.
int VoiceLeadingDistance(std::span<const int16_t> from, std::span<const int16_t> to);

// The notes moved into the picture: down an octave as a whole while the top is above it and the
// bottom stays inside (up while the bottom is below it); a voicing wider than the space left keeps
// its bass and brings its outlying notes in by octaves. Rising, each pitch once.
std::vector<int16_t> FitIntoPicture(std::span<const int16_t> notes, int pictureBottom);

// The notes a chord plays in a voicing. `previous` is the chord played last, empty when none;
// Nah an der vorigen without one is Grundstellung. Of equally near inversions it takes the lower.
std::vector<int16_t> VoiceChord(std::span<const int16_t> rootPosition, Voicing voicing,
                                std::span<const int16_t> previous, int pictureBottom);

// Note letters and octave flags that mark exactly these notes on the picture from pictureBottom,
// for DrawKeyboard; notes outside the two octaves are left out.
struct PictureMarks {
  std::string letters;
  std::string flags;
  friend bool operator==(const PictureMarks&, const PictureMarks&) = default;
};
PictureMarks MarksOfNotes(std::span<const int16_t> notes, int pictureBottom);

// The notes as a picture from pictureBottom can mark them: each note above its two octaves moved
// down by octaves into the upper one, each below them up into the lower one; the others as given.
std::vector<int16_t> FoldIntoPicture(std::span<const int16_t> notes, int pictureBottom);

}  // namespace kiravo
