// Inversions, Weite Lage, the nearest inversion, and fitting a voicing into the picture.
#include "harmony/voicing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "harmony/note_letters.h"

namespace kiravo {
namespace {

constexpr int Octave = 12;
// The highest picture that still lies within the MIDI notes.
constexpr int HighestPictureBottom = 127 - (PictureSemitones - 1);

// Pitches are worked on as int, so that no octave step can overflow a note number.
using Pitches = std::vector<int>;

Pitches RisingUnique(Pitches notes) {
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

Pitches PitchesOf(std::span<const int16_t> notes) {
  return RisingUnique(Pitches(notes.begin(), notes.end()));
}

std::vector<int16_t> NotesOf(const Pitches& pitches) {
  return std::vector<int16_t>(pitches.begin(), pitches.end());
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Chord tone `bass` (in step order) stays; every other tone at or below it goes up by whole
// octaves to just above it.
Pitches Inversion(std::span<const int16_t> rootPosition, std::size_t bass) {
  const int bassNote = rootPosition[bass];
  Pitches notes(rootPosition.begin(), rootPosition.end());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i != bass && notes[i] <= bassNote) {
      notes[i] += ((bassNote - notes[i]) / Octave + 1) * Octave;
    }
  }
  return RisingUnique(std::move(notes));
}

// The tone above the bass an octave higher: C E G becomes C G E, Cmaj7 C G B E.
Pitches OpenPosition(std::span<const int16_t> rootPosition) {
  Pitches notes = PitchesOf(rootPosition);
  if (notes.size() < 2) return notes;
  notes[1] += Octave;
  return RisingUnique(std::move(notes));
}

Pitches Fit(Pitches notes, int pictureBottom) {
  notes = RisingUnique(std::move(notes));
  if (notes.empty()) return notes;
  const int pictureTop = pictureBottom + PictureSemitones - 1;
  // Whole octaves down while the top is above and the bottom stays inside, up while below.
  int shift = 0;
  if (notes.back() > pictureTop) {
    shift = -std::min(FloorDiv(notes.back() - pictureTop + Octave - 1, Octave),
                      std::max(0, FloorDiv(notes.front() - pictureBottom, Octave)));
  } else if (notes.front() < pictureBottom) {
    shift = std::min(FloorDiv(pictureBottom - notes.front() + Octave - 1, Octave),
                     std::max(0, FloorDiv(pictureTop - notes.back(), Octave)));
  }
  // What still lies outside comes in by octaves, note by note.
  for (int& note : notes) {
    note += shift * Octave;
    if (note > pictureTop) note -= FloorDiv(note - pictureTop + Octave - 1, Octave) * Octave;
    if (note < pictureBottom) note += FloorDiv(pictureBottom - note + Octave - 1, Octave) * Octave;
  }
  return RisingUnique(std::move(notes));
}

int Distance(const Pitches& from, const Pitches& to) {
  if (from.empty() || to.empty()) return 0;
  const Pitches& larger = from.size() >= to.size() ? from : to;
  const Pitches& smaller = from.size() >= to.size() ? to : from;
  // cost[j]: the cheapest pairing of the larger chord's notes so far with the last one going to
  // smaller[j] and every note of the smaller chord up to j used.
  constexpr int Unreachable = std::numeric_limits<int>::max() / 2;
  std::vector<int> cost(smaller.size(), Unreachable);
  for (std::size_t i = 0; i < larger.size(); ++i) {
    std::vector<int> next(smaller.size(), Unreachable);
    for (std::size_t j = 0; j < smaller.size() && j <= i; ++j) {
      const int before = i == 0 ? (j == 0 ? 0 : Unreachable)
                                : std::min(cost[j], j > 0 ? cost[j - 1] : Unreachable);
      if (before >= Unreachable) continue;
      next[j] = std::min(Unreachable, before + std::abs(larger[i] - smaller[j]));
    }
    cost = std::move(next);
  }
  return cost.back();
}

// The inversion, in any octave inside the picture, that moves least from the previous chord;
// ties go to the lower notes. None when no inversion fits the picture.
std::optional<Pitches> NearestInversion(std::span<const int16_t> rootPosition,
                                        const Pitches& previous, int pictureBottom) {
  const int pictureTop = pictureBottom + PictureSemitones - 1;
  std::optional<Pitches> best;
  int bestDistance = 0;
  const std::size_t inversions = std::min<std::size_t>(rootPosition.size(), 4);
  for (std::size_t bass = 0; bass < inversions; ++bass) {
    const Pitches shape = Inversion(rootPosition, bass);
    const int lowest = FloorDiv(pictureBottom - shape.front() + Octave - 1, Octave);
    const int highest = FloorDiv(pictureTop - shape.back(), Octave);
    for (int shift = lowest; shift <= highest; ++shift) {
      Pitches candidate = shape;
      for (int& note : candidate) note += shift * Octave;
      const int distance = Distance(previous, candidate);
      if (!best || distance < bestDistance || (distance == bestDistance && candidate < *best)) {
        bestDistance = distance;
        best = std::move(candidate);
      }
    }
  }
  return best;
}

}  // namespace

bool VoicingApplies(Voicing voicing, std::size_t noteCount) {
  switch (voicing) {
    case Voicing::RootPosition:
    case Voicing::Nearest:
      return true;
    case Voicing::FirstInversion:
      return noteCount >= 2;
    case Voicing::SecondInversion:
    case Voicing::Open:
      return noteCount >= 3;
    case Voicing::ThirdInversion:
      return noteCount >= 4;
  }
  return false;
}

Voicing EffectiveVoicing(Voicing voicing, std::size_t noteCount) {
  return VoicingApplies(voicing, noteCount) ? voicing : Voicing::RootPosition;
}

int VoiceLeadingDistance(std::span<const int16_t> from, std::span<const int16_t> to) {
  return Distance(PitchesOf(from), PitchesOf(to));
}

std::vector<int16_t> FitIntoPicture(std::span<const int16_t> notes, int pictureBottom) {
  pictureBottom = std::clamp(pictureBottom, 0, HighestPictureBottom);
  return NotesOf(Fit(Pitches(notes.begin(), notes.end()), pictureBottom));
}

std::vector<int16_t> VoiceChord(std::span<const int16_t> rootPosition, Voicing voicing,
                                std::span<const int16_t> previous, int pictureBottom) {
  pictureBottom = std::clamp(pictureBottom, 0, HighestPictureBottom);
  const std::vector<int16_t> unchanged(rootPosition.begin(), rootPosition.end());
  switch (EffectiveVoicing(voicing, rootPosition.size())) {
    case Voicing::RootPosition:
      return unchanged;
    case Voicing::FirstInversion:
      return NotesOf(Fit(Inversion(rootPosition, 1), pictureBottom));
    case Voicing::SecondInversion:
      return NotesOf(Fit(Inversion(rootPosition, 2), pictureBottom));
    case Voicing::ThirdInversion:
      return NotesOf(Fit(Inversion(rootPosition, 3), pictureBottom));
    case Voicing::Open:
      return NotesOf(Fit(OpenPosition(rootPosition), pictureBottom));
    case Voicing::Nearest:
      if (previous.empty() || rootPosition.empty()) return unchanged;
      if (auto nearest = NearestInversion(rootPosition, PitchesOf(previous), pictureBottom)) {
        return NotesOf(*nearest);
      }
      return NotesOf(Fit(PitchesOf(rootPosition), pictureBottom));
  }
  return unchanged;
}

PictureMarks MarksOfNotes(std::span<const int16_t> notes, int pictureBottom) {
  PictureMarks marks;
  bool upper = false;
  for (int note : PitchesOf(notes)) {
    const int position = note - pictureBottom;
    if (position < 0 || position >= PictureSemitones) continue;
    marks.letters += NoteLetters[static_cast<std::size_t>(position % Octave)];
    // The first note of the upper octave carries the flag; the later ones follow it.
    const bool first = !upper && position >= Octave;
    upper = upper || first;
    marks.flags += first ? '1' : '0';
  }
  return marks;
}

std::vector<int16_t> FoldIntoPicture(std::span<const int16_t> notes, int pictureBottom) {
  std::vector<int16_t> folded;
  for (int note : notes) {
    while (note >= pictureBottom + PictureSemitones) note -= Octave;
    while (note < pictureBottom) note += Octave;
    folded.push_back(static_cast<int16_t>(note));
  }
  return folded;
}

}  // namespace kiravo
