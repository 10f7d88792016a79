// Kiravo Akkorde: the board as a MIDI effect. Trigger notes in, the board's chords out; the
// parameters are the board's selectors, the state is the board file.
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "DistrhoPlugin.hpp"
#include "board/heard_live.h"
#include "board/live_core.h"
#include "board/progression.h"
#include "board/storage/board_file.h"
#include "midi/sequencer_block.h"
#include "midi/short_message.h"
#include "midi/step_sequencer.h"
#include "plugin/host_transport.h"
#include "plugin/plugin_parameters.h"
#include "plugin/plugin_progression.h"

START_NAMESPACE_DISTRHO

namespace {

constexpr const char* StateKey = "board";

#if defined(DISTRHO_PLUGIN_TARGET_LV2)
// LV2's frame is the song's position; CLAP's is the host's running sample count.
constexpr bool FrameIsSongPosition = true;
#else
constexpr bool FrameIsSongPosition = false;
#endif

bool WriteToHost(Plugin& plugin, uint32_t frame, kiravo::ShortMessage message) {
  MidiEvent event{};
  event.frame = frame;
  event.size = static_cast<uint32_t>(kiravo::WireLength(message.status));
  event.data[0] = message.status;
  event.data[1] = message.data1;
  event.data[2] = message.data2;
  event.dataExt = nullptr;
  return plugin.writeMidiEvent(event);
}

// The progression's events straight into the host's output buffer.
class HostWriter final : public kiravo::SequencerOutput {
 public:
  explicit HostWriter(Plugin& plugin) : plugin_(plugin) {}
  void Send(uint32_t frame, const kiravo::ShortMessage& message) override {
    WriteToHost(plugin_, frame, message);
  }

 private:
  Plugin& plugin_;
};

// Writes the core's messages into the host's output buffer, after the progression's earlier ones.
class HostSink final : public kiravo::LiveSink {
 public:
  HostSink(Plugin& plugin, kiravo::SequencerBlock& progression)
      : plugin_(plugin), progression_(progression) {}
  bool Send(uint32_t frame, kiravo::ShortMessage message) override {
    progression_.WriteUntil(frame);
    return WriteToHost(plugin_, frame, message);
  }

 private:
  Plugin& plugin_;
  kiravo::SequencerBlock& progression_;
};

kiravo::HostTime HostTimeOf(const TimePosition& time) {
  kiravo::HostTime host;
  host.playing = time.playing;
  host.frame = time.frame;
  host.bbtValid = time.bbt.valid;
  host.bar = time.bbt.bar;
  host.beat = time.bbt.beat;
  host.tick = time.bbt.tick;
  host.beatsPerBar = time.bbt.beatsPerBar;
  host.ticksPerBeat = time.bbt.ticksPerBeat;
  host.bpm = time.bbt.beatsPerMinute;
  return host;
}

// A fresh instance has no editor to build a progression with: the switch plays the first cadence
// until a state brings another (or none).
kiravo::Progression StartProgression() {
  kiravo::Progression progression;
  progression.steps = kiravo::CadenceSteps(kiravo::Cadences[0]);
  return progression;
}

}  // namespace

class KiravoAkkorde final : public Plugin {
 public:
  KiravoAkkorde()
      : Plugin(kiravo::PluginParameterCount, 0, 1),
        infos_(kiravo::PluginParameterInfos()),
        table_(std::make_unique<kiravo::LiveChordTable>()),
        core_(*table_),
        sequencer_(SequencerRate(getSampleRate())),
        transport_(FrameIsSongPosition) {
    settings_ = ReadSettings();
    hearing_.SetBoard(*table_, settings_.board);
    const kiravo::PluginValues start = kiravo::StartValues();
    for (std::size_t i = 0; i < start.size(); ++i) values_[i].store(start[i]);
    for (auto& voicing : voicings_) voicing.store(start[kiravo::ParamVoicing]);
    core_.SetSettings(ReadSettings());
    progression_ = StartProgression();
    handOver_.Publish(kiravo::PluginProgressionOf(progression_));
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
    kiravo::BoardFile start;
    start.progression = StartProgression();
    state.defaultValue = String(kiravo::WriteBoardFile(start).c_str());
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
    file.progression = progression_;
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
    progression_ = file.progression;
    handOver_.Publish(kiravo::PluginProgressionOf(progression_));
    generation_.fetch_add(1);
  }

  void activate() override { generation_.fetch_add(1); }
  // Nothing can be sent outside a block: the next block starts by ending what sounded.
  void deactivate() override { endPending_.store(true); }
  void sampleRateChanged(double) override { generation_.fetch_add(1); }

  void run(const float**, float**, uint32_t frames, const MidiEvent* midiEvents,
           uint32_t midiEventCount) override {
    kiravo::SequencerBlock& progressionEvents = sequencerEvents_;
    progressionEvents.Clear();
    HostSink sink(*this, progressionEvents);
    bool stepsChanged = false;
    const uint32_t generation = generation_.load();
    if (generation != seen_) {
      seen_ = generation;
      settings_ = ReadSettings();
      core_.SetSettings(settings_);
      hearing_.SetBoard(*table_, settings_.board);
      sequencer_.SetSampleRate(SequencerRate(getSampleRate()));
      stepsChanged = true;
    }
    if (handOver_.Take(progressionTable_)) {
      sequencer_.SetTempo(progressionTable_.tempo);
      sequencer_.SetLoop(progressionTable_.loop);
      stepsChanged = true;
    }
    // A new table sounds from the next step on; the chord that sounds ends with its own notes.
    if (stepsChanged) {
      sequencer_.SetSteps(kiravo::PluginSequencerSteps(*table_, settings_, progressionTable_));
    }
    const TimePosition& time = getTimePosition();
    const bool playing = time.playing;
    const bool ending = endPending_.exchange(false);
    if (ending || (wasPlaying_ && !playing)) core_.EndAll(0, sink);
    wasPlaying_ = playing;
    // Off, stopped or deactivated, the progression ends what it sounds at the block's first frame.
    kiravo::TransportPosition at =
        transport_.Next(HostTimeOf(time), frames, getSampleRate(), progressionTable_.tempo);
    at.rolling = at.rolling && !ending && values_[kiravo::ParamProgression].load() != 0;
    sequencer_.ProcessFollowing(frames, at, progressionEvents);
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
    progressionEvents.WriteRest();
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
  static uint32_t SequencerRate(double sampleRate) {
    return sampleRate >= 1.0 ? static_cast<uint32_t>(std::lround(sampleRate)) : 1u;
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
  // The state's progression, kept by the host's main thread for the next save.
  kiravo::Progression progression_;
  kiravo::ProgressionHandOver handOver_;
  // The audio thread's: the progression it plays, its sequencer and the host's transport.
  kiravo::PluginProgression progressionTable_;
  kiravo::StepSequencer sequencer_;
  kiravo::TransportFollower transport_;
  HostWriter hostWriter_{*this};
  kiravo::SequencerBlock sequencerEvents_{hostWriter_};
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
