// The CLAP file from the build folder: dlopen, clap_entry, its plugin factory, one instance.
#include "tests/plugin/clap_host.h"

#include <dlfcn.h>

#include <clap/entry.h>
#include <clap/events.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/host.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>
#include <clap/process.h>

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

namespace {

constexpr double SampleRate = 48000.0;
// The largest block Activate promises the plugin; the frames given to Run must lie between 1 and
// this.
constexpr uint32_t MaxBlock = 4096;
constexpr const char* PluginId = "org.example.kiravo.akkorde";

// The block's input: parameter changes first, then the MIDI events, in rising time.
struct InputList {
  std::vector<clap_event_param_value_t> params;
  std::vector<clap_event_midi_t> midi;
  // Holds the address of this very object, so an InputList must stay where it was built; a copy
  // would still read the original's lists.
  clap_input_events_t events{this, &Size, &Get};

  static uint32_t Size(const clap_input_events_t* list) {
    const auto* self = static_cast<const InputList*>(list->ctx);
    return static_cast<uint32_t>(self->params.size() + self->midi.size());
  }
  static const clap_event_header_t* Get(const clap_input_events_t* list, uint32_t index) {
    const auto* self = static_cast<const InputList*>(list->ctx);
    // One index runs over both lists. With two parameter changes and three MIDI events, index 1 is
    // params[1], index 4 is midi[2] and index 5 gives null.
    if (index < self->params.size()) return &self->params[index].header;
    index -= static_cast<uint32_t>(self->params.size());
    return index < self->midi.size() ? &self->midi[index].header : nullptr;
  }
};

// What the plugin sends in one block; only its MIDI counts here.
struct OutputList {
  std::vector<LiveEvent> sent;
  clap_output_events_t events{this, &TryPush};

  static bool TryPush(const clap_output_events_t* list, const clap_event_header_t* event) {
    auto* self = static_cast<OutputList*>(list->ctx);
    if (event->space_id == CLAP_CORE_EVENT_SPACE_ID && event->type == CLAP_EVENT_MIDI) {
      const auto* midi = reinterpret_cast<const clap_event_midi_t*>(event);
      // The bytes are copied, since the event need not outlive the call.
      self->sent.push_back({event->time, {midi->data[0], midi->data[1], midi->data[2]}});
    }
    // Also true for events that were dropped, so the plugin does not take the list for full.
    return true;
  }
};

// Library, entry and factory last as long as the host, while the plugin instance can be replaced:
// Create and Destroy make and end one, and RestoreState uses both. Changes from Set wait in
// pending_ until the next Run carries them into the plugin.
class ClapHost final : public TestPluginHost {
 public:
  explicit ClapHost(const std::string& file) {
    // RTLD_NOW makes an unresolved function fail here and not in the middle of a test; RTLD_LOCAL
    // keeps the plugin's symbols away from libraries loaded later.
    library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    entry_ = static_cast<const clap_plugin_entry_t*>(dlsym(library_, "clap_entry"));
    // The order counts: the version is checked before init, the first call into the plugin's code.
    if (entry_ == nullptr || !clap_version_is_compatible(entry_->clap_version) ||
        !entry_->init(file.c_str())) {
      // A constructor that throws gets no destructor call, so the library is closed by hand.
      dlclose(library_);
      throw std::runtime_error("no usable clap_entry in " + file);
    }
    factory_ = static_cast<const clap_plugin_factory_t*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
    if (factory_ == nullptr) throw std::runtime_error("no plugin factory in " + file);
    host_.clap_version = CLAP_VERSION;
    // host_ has to be complete before Create, which passes its address to the plugin. The plugin
    // may use that address for as long as it lives.
    host_.host_data = this;
    host_.name = "Kiravo test host";
    host_.vendor = "Kiravo";
    host_.url = "";
    host_.version = "1";
    // The host offers no extensions, and the requests below do nothing: a plugin that asks for a
    // callback gets none.
    host_.get_extension = [](const clap_host_t*, const char*) -> const void* { return nullptr; };
    host_.request_restart = [](const clap_host_t*) {};
    host_.request_process = [](const clap_host_t*) {};
    host_.request_callback = [](const clap_host_t*) {};
    Create();
  }

  ~ClapHost() override {
    // Instance first, then the entry, then the library: each step still needs the code that the
    // next one takes away.
    Destroy();
    entry_->deinit();
    dlclose(library_);
  }

  void Set(const std::string& symbol, float value) override {
    clap_event_param_value_t event{};
    event.header = {sizeof(event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    // An unknown symbol throws std::out_of_range.
    event.param_id = ids_.at(symbol);
    // In CLAP, -1 is the wildcard: the change applies to the whole parameter, not to one note,
    // port, channel or key.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    pending_.push_back(event);
  }

  float Get(const std::string& symbol) override {
    double value = 0.0;
    // Asks the plugin itself, so a change still waiting in pending_ is not considered.
    if (!params_->get_value(plugin_, ids_.at(symbol), &value)) throw std::runtime_error(symbol);
    return static_cast<float>(value);
  }

  // By id, which must be the index.
  std::vector<std::string> Symbols() override {
    std::vector<std::string> symbols;
    for (uint32_t i = 0; i < params_->count(plugin_); ++i) {
      clap_param_info_t info{};
      // A parameter whose id differs from its index is left out, so a mismatch shows as a missing
      // symbol.
      if (params_->get_info(plugin_, i, &info) && info.id == i) symbols.emplace_back(info.module);
    }
    return symbols;
  }

  std::vector<LiveEvent> Run(const std::vector<LiveEvent>& input, uint32_t frames) override {
    InputList in;
    // The swap empties pending_, so each change is delivered once. All changes carry time 0 and so
    // come before the MIDI events.
    in.params.swap(pending_);
    for (const LiveEvent& event : input) {
      clap_event_midi_t midi{};
      // Nothing sorts the events: the caller gives them in rising frame order.
      midi.header = {sizeof(midi), event.frame, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
      midi.port_index = 0;
      midi.data[0] = event.message.status;
      midi.data[1] = event.message.data1;
      midi.data[2] = event.message.data2;
      in.midi.push_back(midi);
    }
    OutputList out;
    // Zeroed, so the block has no audio inputs or outputs.
    clap_process_t process{};
    process.steady_time = steadyTime_;
    process.frames_count = frames;
    // Declared outside the branch because process reads it through a pointer. Without a transport
    // set, that pointer stays null.
    clap_event_transport_t transport{};
    process.transport = nullptr;
    if (transport_.IsSet()) {
      transport = TransportEvent();
      process.transport = &transport;
    }
    process.in_events = &in.events;
    process.out_events = &out.events;
    if (plugin_->process(plugin_, &process) == CLAP_PROCESS_ERROR) {
      throw std::runtime_error("process failed");
    }
    // Only after the block: the plugin is given the time at the block's first frame.
    steadyTime_ += frames;
    transport_.Advance(frames);
    return out.sent;
  }

  std::string SaveState() override {
    std::string bytes;
    clap_ostream_t stream{&bytes, [](const clap_ostream_t* s, const void* buffer, uint64_t size) {
                            static_cast<std::string*>(s->ctx)->append(static_cast<const char*>(buffer), size);
                            // Reports the whole buffer as written, so the plugin has no remainder
                            // to send.
                            return static_cast<int64_t>(size);
                          }};
    if (!state_->save(plugin_, &stream)) throw std::runtime_error("state not saved");
    return bytes;
  }

  void RestoreState(const std::string& bytes) override {
    // A fresh instance, so that what Get returns afterwards cannot be left over from the old one.
    // Changes in pending_ survive and reach the new instance with the next Run.
    Destroy();
    Create();
    struct Reader {
      const std::string& bytes;
      std::size_t at = 0;
    } reader{bytes};
    clap_istream_t stream{&reader, [](const clap_istream_t* s, void* buffer, uint64_t size) {
                            auto* r = static_cast<Reader*>(s->ctx);
                            // Ten bytes read in fours come as 4, 4, 2 and then 0, which CLAP takes
                            // as the end of the stream.
                            const std::size_t n = std::min<std::size_t>(size, r->bytes.size() - r->at);
                            std::memcpy(buffer, r->bytes.data() + r->at, n);
                            r->at += n;
                            return static_cast<int64_t>(n);
                          }};
    if (!state_->load(plugin_, &stream)) throw std::runtime_error("state not loaded");
  }

  // Does nothing when already inactive, so Destroy can call it after a test has. Processing has to
  // stop before the plugin is deactivated.
  void Deactivate() override {
    if (!active_) return;
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
    active_ = false;
  }
  void Activate() override {
    if (active_) return;
    if (!plugin_->activate(plugin_, SampleRate, 1, MaxBlock)) throw std::runtime_error("activate");
    if (!plugin_->start_processing(plugin_)) throw std::runtime_error("start_processing");
    active_ = true;
  }

 private:
  // The transport at the block's first frame, in 4/4.
  clap_event_transport_t TransportEvent() const {
    clap_event_transport_t event{};
    event.header = {sizeof(event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0};
    event.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
                  CLAP_TRANSPORT_HAS_TIME_SIGNATURE;
    // Tempo and position are sent while stopped too; only this flag tells the two apart.
    if (transport_.Rolling()) event.flags |= CLAP_TRANSPORT_IS_PLAYING;
    const double beat = transport_.Beat();
    // CLAP counts beats in fixed point, hence the factor and the rounding.
    event.song_pos_beats = std::llround(beat * static_cast<double>(CLAP_BEATTIME_FACTOR));
    event.tempo = transport_.Bpm();
    // Bars count from 0. Beat 9.5 gives floor(2.375) = 2, so bar 2, which starts at beat 8.
    const double bar = std::floor(beat / 4.0);
    event.bar_start = std::llround(bar * 4.0 * static_cast<double>(CLAP_BEATTIME_FACTOR));
    event.bar_number = static_cast<int32_t>(bar);
    event.tsig_num = 4;
    event.tsig_denom = 4;
    return event;
  }

  void Create() {
    plugin_ = factory_->create_plugin(factory_, &host_, PluginId);
    if (plugin_ == nullptr || !plugin_->init(plugin_)) throw std::runtime_error("no plugin instance");
    // Extensions may be asked for only after init. The pointers belong to this instance, so every
    // Create fetches them anew.
    params_ = static_cast<const clap_plugin_params_t*>(plugin_->get_extension(plugin_, CLAP_EXT_PARAMS));
    state_ = static_cast<const clap_plugin_state_t*>(plugin_->get_extension(plugin_, CLAP_EXT_STATE));
    if (params_ == nullptr || state_ == nullptr) throw std::runtime_error("no params or state");
    // The framework names each parameter by its symbol in the info's module path.
    ids_.clear();
    for (uint32_t i = 0; i < params_->count(plugin_); ++i) {
      clap_param_info_t info{};
      if (params_->get_info(plugin_, i, &info)) ids_[info.module] = info.id;
    }
    Activate();
  }

  void Destroy() {
    if (plugin_ == nullptr) return;
    // CLAP requires a plugin to be inactive before it is destroyed.
    Deactivate();
    plugin_->destroy(plugin_);
    plugin_ = nullptr;
  }

  void* library_ = nullptr;
  const clap_plugin_entry_t* entry_ = nullptr;
  const clap_plugin_factory_t* factory_ = nullptr;
  clap_host_t host_{};
  const clap_plugin_t* plugin_ = nullptr;
  const clap_plugin_params_t* params_ = nullptr;
  const clap_plugin_state_t* state_ = nullptr;
  // Parameter symbol to CLAP id, rebuilt by Create; Set and Get look up here.
  std::map<std::string, clap_id> ids_;
  std::vector<clap_event_param_value_t> pending_;
  int64_t steadyTime_ = 0;
  bool active_ = false;
};

}  // namespace

std::unique_ptr<TestPluginHost> LoadClap(const std::string& file) {
  return std::make_unique<ClapHost>(file);
}

}  // namespace kiravo
