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

std::vector<int> RisingUnique(std::vector<int> notes) {
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// Chord tone `bass` (in step order) stays; every other tone at or below it goes up by octaves to
// just above it.
std::vector<int> Inversion(std::span<const int> rootPosition, std::size_t bass) {
  const int bassNote = rootPosition[bass];
  std::vector<int> notes(rootPosition.begin(), rootPosition.end());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    while (i != bass && notes[i] <= bassNote) notes[i] += Octave;
  }
  return RisingUnique(std::move(notes));
}

// The tone above the bass an octave higher: C E G becomes C G E, Cmaj7 C G B E.
std::vector<int> OpenPosition(std::span<const int> rootPosition) {
  std::vector<int> notes = RisingUnique({rootPosition.begin(), rootPosition.end()});
  if (notes.size() < 2) return notes;
  notes[1] += Octave;
  return RisingUnique(std::move(notes));
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The cheapest nearest-inversion candidate; ties go to the lower notes.
std::optional<std::vector<int>> NearestInversion(std::span<const int> rootPosition,
                                                 std::span<const int> previous,
                                                 int pictureBottom) {
  const int pictureTop = pictureBottom + PictureSemitones - 1;
  std::optional<std::vector<int>> best;
  int bestDistance = std::numeric_limits<int>::max();
  const std::size_t inversions = std::min<std::size_t>(rootPosition.size(), 4);
  for (std::size_t bass = 0; bass < inversions; ++bass) {
    const std::vector<int> shape = Inversion(rootPosition, bass);
    // Every whole-octave shift that keeps the shape inside the picture.
    const int lowest = FloorDiv(pictureBottom - shape.front() + Octave - 1, Octave);
    const int highest = FloorDiv(pictureTop - shape.back(), Octave);
    for (int shift = lowest; shift <= highest; ++shift) {
      std::vector<int> candidate = shape;
      for (int& note : candidate) note += shift * Octave;
      const int distance = VoiceLeadingDistance(previous, candidate);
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

int VoiceLeadingDistance(std::span<const int> from, std::span<const int> to) {
  if (from.empty() || to.empty()) return 0;
  std::vector<int> larger = RisingUnique({from.begin(), from.end()});
  std::vector<int> smaller = RisingUnique({to.begin(), to.end()});
  if (larger.size() < smaller.size()) std::swap(larger, smaller);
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
      next[j] = before + std::abs(larger[i] - smaller[j]);
    }
    cost = std::move(next);
  }
  return cost.back();
}

std::vector<int> FitIntoPicture(std::span<const int> notes, int pictureBottom) {
  std::vector<int> fitted = RisingUnique({notes.begin(), notes.end()});
  if (fitted.empty()) return fitted;
  const int pictureTop = pictureBottom + PictureSemitones - 1;
  auto shift = [&fitted](int by) {
    for (int& note : fitted) note += by;
  };
  while (fitted.back() > pictureTop && fitted.front() - Octave >= pictureBottom) shift(-Octave);
  while (fitted.front() < pictureBottom && fitted.back() + Octave <= pictureTop) shift(Octave);
  for (int& note : fitted) {
    while (note > pictureTop) note -= Octave;
    while (note < pictureBottom) note += Octave;
  }
  return RisingUnique(std::move(fitted));
}

std::vector<int> VoiceChord(std::span<const int> rootPosition, Voicing voicing,
                            std::span<const int> previous, int pictureBottom) {
  const std::vector<int> unchanged(rootPosition.begin(), rootPosition.end());
  switch (EffectiveVoicing(voicing, rootPosition.size())) {
    case Voicing::RootPosition:
      return unchanged;
    case Voicing::FirstInversion:
      return FitIntoPicture(Inversion(rootPosition, 1), pictureBottom);
    case Voicing::SecondInversion:
      return FitIntoPicture(Inversion(rootPosition, 2), pictureBottom);
    case Voicing::ThirdInversion:
      return FitIntoPicture(Inversion(rootPosition, 3), pictureBottom);
    case Voicing::Open:
      return FitIntoPicture(OpenPosition(rootPosition), pictureBottom);
    case Voicing::Nearest:
      if (previous.empty() || rootPosition.empty()) return unchanged;
      if (auto nearest = NearestInversion(rootPosition, previous, pictureBottom)) return *nearest;
      return FitIntoPicture(rootPosition, pictureBottom);
  }
  return unchanged;
}

PictureMarks MarksOfNotes(std::span<const int> notes, int pictureBottom) {
  PictureMarks marks;
  bool upper = false;
  for (int note : RisingUnique({notes.begin(), notes.end()})) {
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

}  // namespace kiravo
