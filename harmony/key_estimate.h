// Which key a player is in: the notes of a recent stretch of time, weighted by how long each
// sounded, correlated with the Krumhansl-Kessler probe-tone profiles of the 24 major and minor
// keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "harmony/notation.h"

namespace kiravo {

// Format: weight of each pitch class above the tonic, 0..11 (Krumhansl and Kessler 1982).
inline constexpr std::array<double, 12> MajorKeyProfile = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                                           2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
inline constexpr std::array<double, 12> MinorKeyProfile = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                                           2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

struct KeyEstimate {
  KeyContext key;
  double correlation = 0;  // of the best key, -1..1
  double margin = 0;       // by which it beats the next key
};

// The correlation of the pitch-class weights with each key: index pitch class for major, 12 +
// pitch class for minor. All zero for weights that are all equal.
std::array<double, 24> KeyCorrelations(const std::array<double, 12>& weights);

// How clear a key must be before it is named.
struct KeyClarity {
  int minPitchClasses = 5;  // different pitch classes heard
  double minSeconds = 3.0;  // summed note durations
  double minCorrelation = 0.6;
  double minMargin = 0.02;
};

// The best key of the weights, or none when the weights do not make a key clear.
std::optional<KeyEstimate> EstimateKey(const std::array<double, 12>& weights,
                                       const KeyClarity& clarity = {});

// The notes a player plays over time, for the key of the last `window` seconds. Times are seconds
// on any clock that only goes forward; a note still held counts up to the time asked about.
class KeyListener {
 public:
  explicit KeyListener(double windowSeconds = 30.0) : window_(windowSeconds) {}

  void NoteOn(int note, double time);
  void NoteOff(int note, double time);
  // Every held note ends now (all notes off, a pedal released over them is the caller's).
  void EndAll(double time);
  void Clear();

  // Each pitch class's seconds of sounding within the window ending at `time`.
  std::array<double, 12> Weights(double time) const;
  std::optional<KeyEstimate> Estimate(double time, const KeyClarity& clarity = {}) const;

 private:
  struct Played {
    int pitchClass;
    double start;
    double end;
  };
  void Forget(double time);

  double window_;
  std::array<double, 128> heldSince_ = [] {
    std::array<double, 128> none{};
    none.fill(-1.0);
    return none;
  }();  // negative for a note not held
  std::vector<Played> played_;
};

}  // namespace kiravo
