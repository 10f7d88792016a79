// The LV2 bundle from the build folder, loaded through lilv.
#include "tests/plugin/lv2_host.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace kiravo {

namespace {

// Runs a plugin from an LV2 bundle inside the test process and exchanges MIDI with it block by
// block. Construction finds the plugin, builds the features it is offered, then instantiates,
// connects and activates it. After that, values set by symbol lie in floats the plugin reads
// directly, while a run writes events into one atom buffer, calls the plugin and reads MIDI back
// from another. The transport advances after the run, so its position describes the start of the
// next block. Restoring a state replaces the instance but keeps the control values.
constexpr double SampleRate = 48000.0;
constexpr uint32_t BufferBytes = 65536;
constexpr int32_t MaxBlock = 4096;

// The plugin is given raw pointers into this object: the map and options structs, the control
// floats and the atom buffers. The object must therefore stay at one address, and those containers
// must not reallocate while an instance lives.
class Lv2Host final : public TestPluginHost {
 public:
  explicit Lv2Host(const std::string& bundle) {
    world_ = lilv_world_new();
    // The slash is added here because a bundle URI has to end in one; callers pass the folder
    // without it.
    LilvNode* bundleUri = lilv_new_file_uri(world_, nullptr, (bundle + "/").c_str());
    lilv_world_load_bundle(world_, bundleUri);
    lilv_node_free(bundleUri);
    LilvNode* uri = lilv_new_uri(world_, "urn:org.example.kiravo:akkorde");
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri);
    lilv_node_free(uri);
    if (plugin_ == nullptr) throw std::runtime_error("plugin not found in " + bundle);
    // Ids count from 1, since 0 means "no URID" in LV2: the first URI gets 1 and its name lands in
    // names_[0]. A URI seen before keeps its id, and only a new one is added to names_, which
    // keeps both tables in step.
    map_ = {this, [](LV2_URID_Map_Handle h, const char* u) {
              auto* self = static_cast<Lv2Host*>(h);
              auto [it, added] = self->urids_.emplace(u, self->urids_.size() + 1);
              if (added) self->names_.push_back(u);
              return static_cast<LV2_URID>(it->second);
            }};
    unmap_ = {this, [](LV2_URID_Unmap_Handle h, LV2_URID id) {
                auto* self = static_cast<Lv2Host*>(h);
                return id >= 1 && id <= self->names_.size() ? self->names_[id - 1].c_str() : nullptr;
              }};
    // Work requests are answered with success but not carried out: the function ignores its
    // arguments.
    schedule_ = {this, [](LV2_Worker_Schedule_Handle, uint32_t, const void*) {
                   return LV2_WORKER_SUCCESS;
                 }};
    const LV2_URID intType = Map(LV2_ATOM__Int);
    const LV2_URID floatType = Map(LV2_ATOM__Float);
    // Each entry points at a member, and the zeroed last entry ends the list for the plugin.
    options_ = {{LV2_OPTIONS_INSTANCE, 0, Map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t), intType, &maxBlock_},
                {LV2_OPTIONS_INSTANCE, 0, Map(LV2_BUF_SIZE__nominalBlockLength), sizeof(int32_t), intType, &maxBlock_},
                {LV2_OPTIONS_INSTANCE, 0, Map(LV2_PARAMETERS__sampleRate), sizeof(float), floatType, &rate_},
                {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    features_ = {{LV2_URID__map, &map_}, {LV2_URID__unmap, &unmap_},
                 {LV2_WORKER__schedule, &schedule_}, {LV2_OPTIONS__options, options_.data()}};
    // Taken only once features_ is complete, as these are pointers to its elements. The null
    // pointer after them marks the end.
    for (auto& f : features_) featureList_.push_back(&f);
    featureList_.push_back(nullptr);
    midiEvent_ = Map(LV2_MIDI__MidiEvent);
    sequence_ = Map(LV2_ATOM__Sequence);
    chunk_ = Map(LV2_ATOM__Chunk);
    // Comes last because the plugin may use the map, options and feature list while it is being
    // instantiated.
    Instantiate();
  }

  ~Lv2Host() override {
    // instance_ is null if instantiation failed during a restore. The world goes last, as plugin_
    // belongs to it.
    if (instance_ != nullptr) {
      lilv_instance_deactivate(instance_);
      lilv_instance_free(instance_);
    }
    lilv_world_free(world_);
  }

  // Writes into the float the port is connected to, so the plugin finds it at its next run. An
  // unknown symbol throws std::out_of_range.
  void Set(const std::string& symbol, float value) override { controls_.at(symbol) = value; }
  float Get(const std::string& symbol) override { return controls_.at(symbol); }

  // Control inputs and outputs in port index order; the atom ports are left out.
  std::vector<std::string> Symbols() override {
    std::vector<std::string> symbols;
    LilvNode* control = lilv_new_uri(world_, LV2_CORE__ControlPort);
    for (uint32_t i = 0; i < lilv_plugin_get_num_ports(plugin_); ++i) {
      const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, i);
      if (lilv_port_is_a(plugin_, port, control)) {
        symbols.emplace_back(lilv_node_as_string(lilv_port_get_symbol(plugin_, port)));
      }
    }
    lilv_node_free(control);
    return symbols;
  }

  std::vector<LiveEvent> Run(const std::vector<LiveEvent>& input, uint32_t frames) override {
    // The input sequence.
    auto* in = reinterpret_cast<LV2_Atom_Sequence*>(inBuffer_.data());
    in->atom.type = sequence_;
    // A size of the bare body makes the sequence empty, dropping the last block's events;
    // appending then grows it.
    in->atom.size = sizeof(LV2_Atom_Sequence_Body);
    in->body.unit = 0;
    in->body.pad = 0;
    // The position goes in before the MIDI because it holds for frame 0 and events are appended in
    // the order given.
    if (transport_.IsSet() && (positionEveryBlock_ || transport_.Changed())) AppendPosition(in);
    for (const LiveEvent& event : input) {
      // The message bytes must lie directly behind the event head, because appending copies the
      // head and body as one run.
      struct {
        LV2_Atom_Event head;
        uint8_t bytes[4];
      } e{};
      e.head.time.frames = event.frame;
      e.head.body.type = midiEvent_;
      const auto bytes = event.message.Bytes();
      e.head.body.size = static_cast<uint32_t>(WireLength(event.message.status));
      std::memcpy(e.bytes, bytes.data(), 3);
      lv2_atom_sequence_append_event(in, BufferBytes, &e.head);
    }
    auto* out = reinterpret_cast<LV2_Atom_Sequence*>(outBuffer_.data());
    out->atom.type = chunk_;
    // Before a run, an atom output's size tells the plugin how much room it has: 65536 - 8 = 65528
    // bytes. It must be set again each block, since the plugin overwrites it.
    out->atom.size = BufferBytes - sizeof(LV2_Atom);
    lilv_instance_run(instance_, frames);
    std::vector<LiveEvent> sent;
    LV2_ATOM_SEQUENCE_FOREACH(out, ev) {
      if (ev->body.type != midiEvent_) continue;
      const auto* data = reinterpret_cast<const uint8_t*>(ev + 1);
      // Data bytes a short message lacks become 0, so nothing is read past its body.
      ShortMessage message{data[0], ev->body.size > 1 ? data[1] : uint8_t{0},
                           ev->body.size > 2 ? data[2] : uint8_t{0}};
      sent.push_back({static_cast<uint32_t>(ev->time.frames), message});
    }
    transport_.Advance(frames);
    return sent;
  }

  std::string SaveState() override {
    // The callback returns null for each port, so control values are not in the saved text, only
    // what the plugin itself stores.
    LilvState* state = lilv_state_new_from_instance(
        plugin_, instance_, &map_, nullptr, nullptr, nullptr, nullptr,
        [](const char*, void*, uint32_t*, uint32_t*) -> const void* { return nullptr; }, this,
        LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, featureList_.data());
    char* text = lilv_state_to_string(world_, &map_, &unmap_, state, "urn:kiravo:test-state", nullptr);
    std::string result = text;
    lilv_free(text);
    lilv_state_free(state);
    return result;
  }

  void RestoreState(const std::string& stateText) override {
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
    // Cleared so that the destructor doesn't free the old instance again if Instantiate throws.
    instance_ = nullptr;
    Instantiate();
    LilvState* state = lilv_state_new_from_string(world_, &map_, stateText.c_str());
    if (state == nullptr) throw std::runtime_error("state text not read");
    // With no callback for port values, the controls stay as they were before the restore.
    lilv_state_restore(state, instance_, nullptr, nullptr, 0, featureList_.data());
    lilv_state_free(state);
  }

  void Deactivate() override { lilv_instance_deactivate(instance_); }
  void Activate() override { lilv_instance_activate(instance_); }

 private:
  LV2_URID Map(const char* uri) { return map_.map(map_.handle, uri); }

  // The transport at the block's first frame as a time:Position object, in 4/4.
  void AppendPosition(LV2_Atom_Sequence* in) {
    struct {
      LV2_Atom_Event head;
      uint8_t body[256];
    } event{};
    event.head.time.frames = 0;
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &map_);
    // The forge writes from the event's atom header on, leaving out the 8-byte time stamp: 272 - 8
    // = 264 bytes. The object takes 16 and its seven properties 24 each, 184 in all, so three more
    // would fit.
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(&event.head.body),
                              sizeof(event) - sizeof(event.head.time));
    const double beat = transport_.Beat();
    // Bars count from 0 here: beat 5.5 gives bar 1 and barBeat 1.5. Rounding down keeps barBeat
    // from going negative before the start: beat -1 is bar -1, barBeat 3.
    const double bar = std::floor(beat / 4.0);
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_object(&forge, &frame, 0, Map(LV2_TIME__Position));
    lv2_atom_forge_key(&forge, Map(LV2_TIME__frame));
    lv2_atom_forge_long(&forge, transport_.Frame());
    lv2_atom_forge_key(&forge, Map(LV2_TIME__speed));
    lv2_atom_forge_float(&forge, transport_.Rolling() ? 1.0f : 0.0f);
    lv2_atom_forge_key(&forge, Map(LV2_TIME__bar));
    lv2_atom_forge_long(&forge, static_cast<int64_t>(bar));
    lv2_atom_forge_key(&forge, Map(LV2_TIME__barBeat));
    lv2_atom_forge_double(&forge, beat - bar * 4.0);
    lv2_atom_forge_key(&forge, Map(LV2_TIME__beatUnit));
    lv2_atom_forge_int(&forge, 4);
    lv2_atom_forge_key(&forge, Map(LV2_TIME__beatsPerBar));
    lv2_atom_forge_float(&forge, 4.0f);
    lv2_atom_forge_key(&forge, Map(LV2_TIME__beatsPerMinute));
    lv2_atom_forge_double(&forge, transport_.Bpm());
    lv2_atom_forge_pop(&forge, &frame);
    lv2_atom_sequence_append_event(in, BufferBytes, &event.head);
  }

  void Instantiate() {
    instance_ = lilv_plugin_instantiate(plugin_, SampleRate, featureList_.data());
    if (instance_ == nullptr) throw std::runtime_error("instantiate failed");
    const uint32_t ports = lilv_plugin_get_num_ports(plugin_);
    std::vector<float> mins(ports), maxs(ports), defaults(ports);
    lilv_plugin_get_port_ranges_float(plugin_, mins.data(), maxs.data(), defaults.data());
    LilvNode* control = lilv_new_uri(world_, LV2_CORE__ControlPort);
    LilvNode* input = lilv_new_uri(world_, LV2_CORE__InputPort);
    // Defaults are for the first instance only; a later one is connected to the values already
    // set.
    const bool fresh = controls_.empty();
    for (uint32_t i = 0; i < ports; ++i) {
      const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, i);
      const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin_, port));
      if (lilv_port_is_a(plugin_, port, control)) {
        if (fresh || !controls_.count(symbol)) controls_[symbol] = defaults[i];
        // A std::map doesn't move its elements when others are added, so this address stays good
        // for the instance's life.
        lilv_instance_connect_port(instance_, i, &controls_[symbol]);
      } else if (lilv_port_is_a(plugin_, port, input)) {
        lilv_instance_connect_port(instance_, i, inBuffer_.data());
      } else {
        lilv_instance_connect_port(instance_, i, outBuffer_.data());
      }
    }
    lilv_node_free(control);
    lilv_node_free(input);
    lilv_instance_activate(instance_);
  }

  LilvWorld* world_ = nullptr;
  const LilvPlugin* plugin_ = nullptr;
  LilvInstance* instance_ = nullptr;
  std::map<std::string, std::size_t> urids_;
  std::vector<std::string> names_;
  LV2_URID_Map map_{};
  LV2_URID_Unmap unmap_{};
  LV2_Worker_Schedule schedule_{};
  int32_t maxBlock_ = MaxBlock;
  float rate_ = static_cast<float>(SampleRate);
  std::vector<LV2_Options_Option> options_;
  std::vector<LV2_Feature> features_;
  std::vector<const LV2_Feature*> featureList_;
  std::map<std::string, float> controls_;
  // Atom buffers, 8-byte aligned.
  std::vector<uint64_t> inBuffer_ = std::vector<uint64_t>(BufferBytes / 8);
  std::vector<uint64_t> outBuffer_ = std::vector<uint64_t>(BufferBytes / 8);
  LV2_URID midiEvent_ = 0, sequence_ = 0, chunk_ = 0;
};

}  // namespace

// Returns a host already activated and ready to run, or throws if the plugin is not found or
// cannot be instantiated.
std::unique_ptr<TestPluginHost> LoadLv2(const std::string& bundle) {
  return std::make_unique<Lv2Host>(bundle);
}

}  // namespace kiravo
