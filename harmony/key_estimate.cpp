/*
 * Turns timed note events into twelve pitch-class weights and picks the best fitting of 24 keys,
 * or none if the evidence is thin. A note waits in heldSince_ until it ends, then moves to played_
 * as a finished stretch; Weights clips both to the window and EstimateKey judges the sums. Ending
 * a note also discards stretches that have left the window, so a later question about an earlier
 * time can miss them.
 */
#include "harmony/key_estimate.h"

#include <algorithm>
#include <cmath>

namespace kiravo {

namespace {

// Pearson correlation with the profile turned so that its first entry falls on the tonic. For
// tonic 7, pitch class 2 reads entry (2 - 7 + 12) % 12 = 7, the fifth. Scaling all weights by one
// positive factor changes nothing.
double Correlation(const std::array<double, 12>& weights, const std::array<double, 12>& profile,
                   int tonic) {
  double meanW = 0;
  double meanP = 0;
  for (int i = 0; i < 12; ++i) {
    meanW += weights[static_cast<std::size_t>(i)];
    meanP += profile[static_cast<std::size_t>(i)];
  }
  meanW /= 12;
  meanP /= 12;
  double cross = 0;
  double varW = 0;
  double varP = 0;
  for (int pc = 0; pc < 12; ++pc) {
    const double w = weights[static_cast<std::size_t>(pc)] - meanW;
    const double p = profile[static_cast<std::size_t>((pc - tonic + 12) % 12)] - meanP;
    cross += w * p;
    varW += w * w;
    varP += p * p;
  }
  // Equal weights have no variance; returning 0 avoids dividing by zero.
  if (varW <= 0 || varP <= 0) return 0;
  return cross / std::sqrt(varW * varP);
}

}  // namespace

std::array<double, 24> KeyCorrelations(const std::array<double, 12>& weights) {
  std::array<double, 24> r{};
  for (int tonic = 0; tonic < 12; ++tonic) {
    r[static_cast<std::size_t>(tonic)] = Correlation(weights, MajorKeyProfile, tonic);
    r[static_cast<std::size_t>(12 + tonic)] = Correlation(weights, MinorKeyProfile, tonic);
  }
  return r;
}

std::optional<KeyEstimate> EstimateKey(const std::array<double, 12>& weights,
                                       const KeyClarity& clarity) {
  int heard = 0;
  double seconds = 0;
  for (double w : weights) {
    if (w > 0) ++heard;
    seconds += w;
  }
  if (heard < clarity.minPitchClasses || seconds < clarity.minSeconds) return std::nullopt;
  const std::array<double, 24> r = KeyCorrelations(weights);
  // Of equal maxima the first wins, but the margin is then 0, which the default clarity rejects.
  const auto best = std::max_element(r.begin(), r.end());
  // No correlation lies below -1, so any other key can replace this start value.
  double second = -1;
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (it != best) second = std::max(second, *it);
  }
  const double margin = *best - second;
  if (*best < clarity.minCorrelation || margin < clarity.minMargin) return std::nullopt;
  // Index 21 is past the twelve major keys: 21 % 12 = 9, A minor.
  const int index = static_cast<int>(best - r.begin());
  return KeyEstimate{{index % 12, index < 12 ? KeyMode::Major : KeyMode::Minor}, *best, margin};
}

void KeyListener::NoteOn(int note, double time) {
  if (note < 0 || note >= static_cast<int>(heldSince_.size())) return;
  // A repeated note-on ends the note that was held.
  NoteOff(note, time);
  // Start times must not be negative, since a negative entry means the note is not held.
  heldSince_[static_cast<std::size_t>(note)] = time;
}

void KeyListener::NoteOff(int note, double time) {
  if (note < 0 || note >= static_cast<int>(heldSince_.size())) return;
  double& since = heldSince_[static_cast<std::size_t>(note)];
  // A note-off without a held note ends here, which lets NoteOn call NoteOff unconditionally.
  if (since < 0) return;
  if (time > since) played_.push_back({note % 12, since, time});
  since = -1;
  Forget(time);
}

void KeyListener::EndAll(double time) {
  // Going through NoteOff keeps the time each note has sounded, which Clear throws away.
  for (int note = 0; note < static_cast<int>(heldSince_.size()); ++note) NoteOff(note, time);
}

void KeyListener::Clear() {
  heldSince_.fill(-1.0);
  played_.clear();
}

void KeyListener::Forget(double time) {
  const double from = time - window_;
  std::erase_if(played_, [from](const Played& p) { return p.end <= from; });
}

std::array<double, 12> KeyListener::Weights(double time) const {
  std::array<double, 12> weights{};
  const double from = time - window_;
  // Adds the part of a note inside the window. With a 30 second window ending at 100, a note from
  // 65 to 75 counts 5 seconds, from 70 on. Octaves of one pitch class add up.
  const auto add = [&](int pitchClass, double start, double end) {
    const double s = std::max(start, from);
    const double e = std::min(end, time);
    if (e > s) weights[static_cast<std::size_t>(pitchClass)] += e - s;
  };
  for (const Played& p : played_) add(p.pitchClass, p.start, p.end);
  for (std::size_t note = 0; note < heldSince_.size(); ++note) {
    if (heldSince_[note] >= 0) add(static_cast<int>(note % 12), heldSince_[note], time);
  }
  return weights;
}

std::optional<KeyEstimate> KeyListener::Estimate(double time, const KeyClarity& clarity) const {
  return EstimateKey(Weights(time), clarity);
}

}  // namespace kiravo
