// Random MIDI and random board changes through the live core: once every trigger is up, the
// pedal is up and the core has ended everything, every note-on it sent has had its note-off.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/live_chords.h"
#include "board/live_core.h"
#include "plugin/plugin_parameters.h"

namespace {

struct Balance final : kiravo::LiveSink {
  bool Send(uint32_t, kiravo::ShortMessage m) override {
    const int kind = m.status & 0xF0;
    int& count = open[m.status & 0x0F][m.data1 & 0x7F];
    if (kind == 0x90 && m.data2 > 0) count = 1;
    if (kind == 0x80 || (kind == 0x90 && m.data2 == 0)) count = 0;
    return true;
  }
  std::array<std::array<int, 128>, 16> open{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const kiravo::LiveChordTable table;
  kiravo::LiveCore core(table);
  kiravo::PluginValues values = kiravo::StartValues();
  std::array<kiravo::Voicing, kiravo::ChordPanelCount> voicings{};
  Balance out;
  std::size_t i = 0;
  auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
  while (i + 4 <= size) {
    const uint8_t what = next();
    if (what < 24) {  // a parameter change
      const std::size_t index = what % kiravo::ParamSounding;
      values[index] = kiravo::ClampParameter(index, static_cast<float>(next()) - 10.0f);
      if (index == kiravo::ParamVoicing) voicings.fill(static_cast<kiravo::Voicing>(values[index]));
      core.SetSettings(kiravo::SettingsOfValues(values, voicings, 48000.0));
    } else if (what < 40) {
      core.FinishBlock(next() + 1u, out);
    } else {
      const uint8_t status = static_cast<uint8_t>(0x80 | next());
      core.Feed({next(), {status, static_cast<uint8_t>(next() & 0x7F), static_cast<uint8_t>(next() & 0x7F)}}, out);
    }
  }
  core.FinishBlock(64, out);
  // Every possible trigger note up on every channel, the pedal up: nothing held stays.
  for (uint8_t channel = 0; channel < 16; ++channel) {
    for (uint8_t note = 0; note < 128; ++note) {
      core.Feed({0, {static_cast<uint8_t>(0x80 | channel), note, 0}}, out);
    }
  }
  core.Feed({0, {0xB0, 64, 0}}, out);
  core.FinishBlock(64, out);
  if (core.SoundingNoteCount() != 0) std::abort();
  core.EndAll(0, out);
  for (const auto& channel : out.open) {
    for (int open : channel) {
      if (open != 0) std::abort();
    }
  }
  return 0;
}
