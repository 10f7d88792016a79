// Kiravo Akkorde: the board as a MIDI effect. Trigger notes in, the board's chords out; the
// parameters are the board's selectors, the state is the board file.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "DistrhoPlugin.hpp"
#include "board/heard_live.h"
#include "board/live_core.h"
#include "board/storage/board_file.h"
#include "midi/short_message.h"
#include "plugin/plugin_parameters.h"

START_NAMESPACE_DISTRHO

namespace {

constexpr const char* StateKey = "board";

// Writes the core's messages into the host's output buffer.
class HostSink final : public kiravo::LiveSink {
 public:
  explicit HostSink(Plugin& plugin) : plugin_(plugin) {}
  bool Send(uint32_t frame, kiravo::ShortMessage message) override {
    MidiEvent event{};
    event.frame = frame;
    event.size = static_cast<uint32_t>(kiravo::WireLength(message.status));
    event.data[0] = message.status;
    event.data[1] = message.data1;
    event.data[2] = message.data2;
    event.dataExt = nullptr;
    return plugin_.writeMidiEvent(event);
  }

 private:
  Plugin& plugin_;
};

}  // namespace

class KiravoAkkorde final : public Plugin {
 public:
  KiravoAkkorde()
      : Plugin(kiravo::PluginParameterCount, 0, 1),
        infos_(kiravo::PluginParameterInfos()),
        table_(std::make_unique<kiravo::LiveChordTable>()),
        core_(*table_) {
    settings_ = ReadSettings();
    hearing_.SetBoard(*table_, settings_.board);
    const kiravo::PluginValues start = kiravo::StartValues();
    for (std::size_t i = 0; i < start.size(); ++i) values_[i].store(start[i]);
    for (auto& voicing : voicings_) voicing.store(start[kiravo::ParamVoicing]);
    core_.SetSettings(ReadSettings());
  }

 protected:
  const char* getLabel() const override { return "kiravo_akkorde"; }
  const char* getDescription() const override {
    return "Spielt auf sieben Trigger-Noten die Kadenzakkorde der Kiravo-Tafel.";
  }
  const char* getMaker() const override { return "Kiravo"; }
  const char* getLicense() const override { return "ISC"; }
  uint32_t getVersion() const override { return d_version(0, 1, 0); }
  int64_t getUniqueId() const override { return d_cconst('K', 'v', 'A', 'k'); }

  void initParameter(uint32_t index, Parameter& parameter) override {
    if (index >= infos_.size()) return;
    const kiravo::PluginParameterInfo& info = infos_[index];
    parameter.hints = kParameterIsInteger;
    if (info.output) {
      parameter.hints |= kParameterIsOutput;
    } else {
      parameter.hints |= kParameterIsAutomatable;
    }
    if (info.toggle) parameter.hints |= kParameterIsBoolean;
    parameter.symbol = String(std::string(info.symbol).c_str());
    parameter.name = String(std::string(info.name).c_str());
    parameter.unit = String(std::string(info.unit).c_str());
    parameter.ranges.min = static_cast<float>(info.minimum);
    parameter.ranges.max = static_cast<float>(info.maximum);
    parameter.ranges.def = static_cast<float>(info.start);
    if (!info.items.empty()) {
      const std::size_t count = info.items.size();
      // The framework owns the labels from here on and frees them with delete[].
      auto labels = std::make_unique<ParameterEnumerationValue[]>(count);
      for (std::size_t i = 0; i < count; ++i) {
        labels[i].value = static_cast<float>(info.minimum + static_cast<int>(i));
        labels[i].label = String(info.items[i].c_str());
      }
      parameter.enumValues.count = static_cast<uint8_t>(count);
      parameter.enumValues.restrictedMode = true;
      parameter.enumValues.values = labels.release();
    }
  }

  void initState(uint32_t index, State& state) override {
    if (index != 0) return;
    state.hints = kStateIsOnlyForDSP;
    state.key = StateKey;
    state.label = "Tafel";
    state.defaultValue = String(kiravo::WriteBoardFile(kiravo::BoardFile{}).c_str());
  }

  float getParameterValue(uint32_t index) const override {
    if (index == kiravo::ParamSounding) return static_cast<float>(sounding_.load());
    if (index == kiravo::ParamHeardRoot) return static_cast<float>(heardRoot_.load());
    if (index == kiravo::ParamHeardType) return static_cast<float>(heardType_.load());
    if (index == kiravo::ParamHeardPanel) return static_cast<float>(heardPanel_.load());
    if (index >= values_.size()) return 0.0f;
    return static_cast<float>(values_[index].load());
  }

  // Called from the audio thread by some hosts and from the main thread by others: stores only.
  void setParameterValue(uint32_t index, float value) override {
    if (index >= values_.size() || kiravo::IsOutputParameter(index)) return;
    const int clamped = kiravo::ClampParameter(index, value);
    values_[index].store(clamped);
    if (index == kiravo::ParamVoicing) {
      for (auto& voicing : voicings_) voicing.store(clamped);
    }
    generation_.fetch_add(1);
  }

  String getState(const char* key) const override {
    if (std::string_view(key) != StateKey) return String();
    kiravo::BoardFile file;
    file.board = kiravo::BoardOfValues(Values(), Voicings());
    file.noteNames = static_cast<kiravo::NoteNaming>(noteNames_.load());
    return String(kiravo::WriteBoardFile(file).c_str());
  }

  // Main thread: the text is read here, the audio thread picks the values up at its next block.
  void setState(const char* key, const char* value) override {
    if (std::string_view(key) != StateKey || value == nullptr) return;
    const kiravo::BoardFile file = kiravo::PluginStateFile(value);
    kiravo::PluginValues values = Values();
    kiravo::SetBoardValues(values, file.board);
    for (std::size_t i = 0; i < values.size(); ++i) values_[i].store(values[i]);
    for (std::size_t i = 0; i < voicings_.size(); ++i) {
      voicings_[i].store(kiravo::ClampParameter(kiravo::ParamVoicing,
                                                static_cast<float>(static_cast<int>(file.board.voicings[i]))));
    }
    noteNames_.store(static_cast<int>(file.noteNames));
    generation_.fetch_add(1);
  }

  void activate() override { generation_.fetch_add(1); }
  // Nothing can be sent outside a block: the next block starts by ending what sounded.
  void deactivate() override { endPending_.store(true); }
  void sampleRateChanged(double) override { generation_.fetch_add(1); }

  void run(const float**, float**, uint32_t frames, const MidiEvent* midiEvents,
           uint32_t midiEventCount) override {
    HostSink sink(*this);
    const uint32_t generation = generation_.load();
    if (generation != seen_) {
      seen_ = generation;
      settings_ = ReadSettings();
      core_.SetSettings(settings_);
      hearing_.SetBoard(*table_, settings_.board);
    }
    const bool playing = getTimePosition().playing;
    if (endPending_.exchange(false) || (wasPlaying_ && !playing)) core_.EndAll(0, sink);
    wasPlaying_ = playing;
    bool heardChanged = false;
    for (uint32_t i = 0; i < midiEventCount; ++i) {
      const MidiEvent& event = midiEvents[i];
      if (event.size == 0 || event.size > 3 || event.data[0] < 0x80 || event.data[0] == 0xF0) {
        continue;
      }
      const kiravo::ShortMessage message{event.data[0], event.size > 1 ? event.data[1] : uint8_t{0},
                                         event.size > 2 ? event.data[2] : uint8_t{0}};
      core_.Feed({event.frame, message}, sink);
      if (hearing_.Input(message, settings_.lowestTrigger,
                         static_cast<int16_t>(settings_.board.channel))) {
        heardChanged = true;
      }
    }
    if (heardChanged) {
      const kiravo::HeardOutputs heard = hearing_.Outputs();
      // Kept after the notes end, until the next chord, as the window's field keeps it.
      if (heard.root >= 0) {
        heardRoot_.store(heard.root);
        heardType_.store(heard.type);
      }
      heardPanel_.store(heard.panel);
    }
    core_.FinishBlock(frames, sink);
    sounding_.store(core_.Sounding());
  }

 private:
  kiravo::PluginValues Values() const {
    kiravo::PluginValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = values_[i].load();
    return values;
  }
  std::array<kiravo::Voicing, kiravo::ChordPanelCount> Voicings() const {
    std::array<kiravo::Voicing, kiravo::ChordPanelCount> voicings{};
    for (std::size_t i = 0; i < voicings.size(); ++i) {
      voicings[i] = static_cast<kiravo::Voicing>(voicings_[i].load());
    }
    return voicings;
  }
  kiravo::LiveSettings ReadSettings() const {
    return kiravo::SettingsOfValues(Values(), Voicings(), getSampleRate());
  }

  const std::vector<kiravo::PluginParameterInfo> infos_;
  // Built once here, read by the audio thread: no board computation runs while playing.
  const std::unique_ptr<const kiravo::LiveChordTable> table_;
  kiravo::LiveCore core_;
  std::array<std::atomic<int>, kiravo::PluginParameterCount> values_{};
  std::array<std::atomic<int>, kiravo::ChordPanelCount> voicings_{};
  std::atomic<int> noteNames_{0};
  std::atomic<uint32_t> generation_{1};
  std::atomic<int> sounding_{0};
  std::atomic<int> heardRoot_{-1};
  std::atomic<int> heardType_{-1};
  std::atomic<int> heardPanel_{0};
  kiravo::LiveHearing hearing_;
  kiravo::LiveSettings settings_;
  std::atomic<bool> endPending_{false};
  uint32_t seen_ = 0;
  bool wasPlaying_ = false;

  DISTRHO_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KiravoAkkorde)
};

Plugin* createPlugin() {
  // The framework owns the plugin and deletes it.
  return std::make_unique<KiravoAkkorde>().release();
}

END_NAMESPACE_DISTRHO
