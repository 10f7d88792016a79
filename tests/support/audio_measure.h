// Small measurements of rendered audio: level in decibels, one DFT bin, and spectral peaks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace kiravo::test {

// Root mean square of the samples, in dB relative to full scale; -400 for silence.
inline double LevelDb(std::span<const float> samples) {
  if (samples.empty()) return -400.0;
  double sum = 0.0;
  for (float sample : samples) sum += double{sample} * sample;
  const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
  return rms > 0.0 ? 20.0 * std::log10(rms) : -400.0;
}

// The samples under a Hann window, ready for Goertzel.
inline std::vector<double> HannWindowed(std::span<const float> samples) {
  const std::size_t n = samples.size();
  std::vector<double> windowed(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double phase = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    windowed[i] = (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase)) * samples[i];
  }
  return windowed;
}

// Magnitude of windowed samples at one frequency (Goertzel's recurrence).
inline double Magnitude(std::span<const double> windowed, double frequency, double sampleRate) {
  if (windowed.empty()) return 0.0;
  const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
  double s1 = 0.0;
  double s2 = 0.0;
  for (double sample : windowed) {
    const double s0 = sample + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return std::sqrt(std::max(power, 0.0)) / static_cast<double>(windowed.size());
}

struct Peak {
  double frequency;
  double magnitude;
};

// The strongest local maxima between low and high Hz, strongest first, scanned in steps of `step`
// Hz; two peaks are at least `separation` Hz apart.
inline std::vector<Peak> StrongestPeaks(std::span<const float> samples, double sampleRate,
                                        double low, double high, std::size_t count,
                                        double step = 0.5, double separation = 10.0) {
  const std::vector<double> windowed = HannWindowed(samples);
  std::vector<Peak> spectrum;
  for (double f = low; f <= high; f += step) {
    spectrum.push_back({f, Magnitude(windowed, f, sampleRate)});
  }
  std::vector<Peak> maxima;
  for (std::size_t i = 1; i + 1 < spectrum.size(); ++i) {
    if (spectrum[i].magnitude >= spectrum[i - 1].magnitude &&
        spectrum[i].magnitude > spectrum[i + 1].magnitude) {
      maxima.push_back(spectrum[i]);
    }
  }
  std::sort(maxima.begin(), maxima.end(),
            [](const Peak& a, const Peak& b) { return a.magnitude > b.magnitude; });
  std::vector<Peak> chosen;
  for (const Peak& peak : maxima) {
    const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const Peak& other) {
      return std::abs(other.frequency - peak.frequency) >= separation;
    });
    if (apart) chosen.push_back(peak);
    if (chosen.size() == count) break;
  }
  return chosen;
}

}  // namespace kiravo::test
