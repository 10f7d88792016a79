#include "midi/system/built_in_synth_backend.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "midi/system/jack_client.h"
#include "midi/system/jack_connection.h"
#include "midi/midi_trace.h"
#include "midi/short_message.h"
#include "midi/system/soundfont_search.h"

namespace kiravo {

namespace {

// Format: FluidSynth driver name, in desktop order.
constexpr std::array<const char*, 6> DesktopOrder = {
    "pipewire", "pulseaudio", "alsa", "wasapi", "dsound", "coreaudio",
};

}  // namespace

std::vector<std::string> DesktopAudioDrivers() {
  const std::vector<std::string> compiled = CompiledAudioDrivers();
  std::vector<std::string> drivers;
  for (const char* name : DesktopOrder) {
    if (std::find(compiled.begin(), compiled.end(), name) != compiled.end()) {
      drivers.emplace_back(name);
    }
  }
  return drivers;
}

// One opening of the synthesizer: the engine, the thread that loads its soundfont, the messages
// that wait for it, and the JACK client's view of it.
struct BuiltInSynthBackend::Loading final : JackAudioSource {
  std::unique_ptr<FluidSynthEngine> engine;
  std::vector<std::string> candidates;  // the chosen soundfont first, then the later places
  std::string soundfont;
  std::shared_ptr<JackConnection> jack;  // set while rendering in Kiravo's JACK client
  std::function<void(const SoundfontNotice&)> notice;

  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool loaded = false;
  std::vector<std::array<uint8_t, 3>> waiting;  // messages sent before the soundfont was loaded
  std::atomic<bool> ready{false};
  std::atomic<uint64_t> messages{0};  // played so far; the render thread resumes on a new one
  std::thread loader;

  // Of the render thread alone.
  static constexpr std::size_t QuietFrames = 2 * static_cast<std::size_t>(FluidSynthEngine::SampleRate);
  static constexpr float SilentLevel = 1e-6f;
  uint64_t heard_ = 0;
  std::size_t silentFrames_ = 0;

  ~Loading() override {
    if (loader.joinable()) loader.join();
    if (jack) jack->SetAudioSource(nullptr);
  }

  // A synthesizer that has been silent for a while and got no message since renders nothing more
  // (the buffers stay silent): an idle Kiravo costs the JACK cycle little more than its wake-up.
  void Render(std::span<float> left, std::span<float> right) override {
    if (!ready.load(std::memory_order_acquire)) return;
    const uint64_t seen = messages.load(std::memory_order_acquire);
    if (seen == heard_ && silentFrames_ >= QuietFrames) return;
    engine->Render(left, right);
    if (seen != heard_) {
      heard_ = seen;
      silentFrames_ = 0;
    }
    const auto loud = [](float sample) { return sample > SilentLevel || sample < -SilentLevel; };
    if (std::any_of(left.begin(), left.end(), loud) || std::any_of(right.begin(), right.end(), loud)) {
      silentFrames_ = 0;
    } else {
      silentFrames_ += left.size();
    }
  }

  void Load() {
    std::string used;
    for (const std::string& place : candidates) {
      if (LooksLikeSoundfont(place) && engine->LoadSoundfont(place)) {
        used = place;
        break;
      }
    }
    if (!used.empty()) engine->SelectPianoEverywhere();
    std::lock_guard lock(mutex);
    if (!used.empty()) {
      if (used != soundfont && notice) {
        notice({SoundfontNotice::Kind::DidNotLoad, soundfont, used});
      }
      soundfont = used;
      for (const auto& bytes : waiting) Play(bytes);
      loaded = true;
      ready.store(true, std::memory_order_release);
    } else if (notice) {
      notice({SoundfontNotice::Kind::NothingLoaded, soundfont, {}});
    }
    waiting.clear();
    finished = true;
    MidiTrace(loaded ? "soundfont loaded: " + soundfont : "no soundfont loaded");
    done.notify_all();
  }

  // A message of the live input, on the render thread between two renders. Before the soundfont
  // is loaded it is not heard: the thread that loads it owns the waiting messages.
  void Play(ShortMessage message) override {
    if (!ready.load(std::memory_order_acquire)) return;
    Play(std::array<uint8_t, 3>{message.status, message.data1, message.data2});
  }

  // Takes the message now or keeps it for when the soundfont is there.
  void Take(std::array<uint8_t, 3> bytes) {
    if (ready.load(std::memory_order_acquire)) {
      Play(bytes);
      return;
    }
    std::lock_guard lock(mutex);
    if (loaded) {
      Play(bytes);
    } else if (!finished) {
      waiting.push_back(bytes);
    }
  }

  void Silence() {
    {
      std::lock_guard lock(mutex);
      waiting.clear();
    }
    if (ready.load(std::memory_order_acquire)) engine->Silence();
  }

  void Play(const std::array<uint8_t, 3>& bytes) {
    FluidSynthEngine& synth = *engine;
    messages.fetch_add(1, std::memory_order_release);
    const uint8_t status = bytes[0];
    const uint8_t channel = ChannelBits(status);
    const uint8_t data1 = DataBits(bytes[1]);
    const uint8_t data2 = DataBits(bytes[2]);
    switch (status & 0xF0) {
      case 0x80:
        synth.NoteOff(channel, data1);  // FluidSynth has no release velocity
        break;
      case 0x90:
        if (data2 == 0) {
          synth.NoteOff(channel, data1);
        } else {
          synth.NoteOn(channel, data1, data2);
        }
        break;
      case 0xA0:
        synth.KeyPressure(channel, data1, data2);
        break;
      case 0xB0:
        synth.ControlChange(channel, data1, data2);
        break;
      case 0xC0:
        synth.ProgramChange(channel, data1);
        break;
      case 0xD0:
        synth.ChannelPressure(channel, data1);
        break;
      case 0xE0:
        synth.PitchBend(channel, data1 | data2 << 7);
        break;
      default:
        if (status == 0xFF) synth.SystemReset();
        break;
    }
  }
};

BuiltInSynthBackend::BuiltInSynthBackend(BuiltInSynthOptions options)
    : options_(std::move(options)) {
  if (options_.jack && !options_.offline) {
    out_ = std::make_unique<JackOutputBackend>(options_.jack, JackOutputKind::OwnPort);
  }
}

BuiltInSynthBackend::~BuiltInSynthBackend() { Close(); }

std::vector<std::string> BuiltInSynthBackend::ListDevices() { return {BuiltInSynthName}; }

MidiOpenError BuiltInSynthBackend::Open(std::size_t index) {
  Close();
  if (index != 0) return MidiOpenNoSuchDevice;
  // Where the sound goes comes first: without it no soundfont is read at all.
  JackConnection* jack = options_.offline ? nullptr : options_.jack.get();
  JackClient* client = jack ? jack->Client() : nullptr;
  const bool viaJack = client != nullptr;
  auto loading = std::make_unique<Loading>();
  loading->engine = std::make_unique<FluidSynthEngine>(
      viaJack ? static_cast<double>(client->SampleRate()) : FluidSynthEngine::SampleRate);
  loading->notice = options_.notice;
  if (!loading->engine->IsReady()) return MidiOpenSynthError;
  if (!options_.offline && !viaJack) {
    const std::vector<std::string> drivers =
        options_.audioDrivers.empty() ? DesktopAudioDrivers() : options_.audioDrivers;
    if (!loading->engine->StartAudio(drivers)) return MidiOpenNoAudioOutput;
  }

  const std::vector<std::string> places = options_.soundfonts.empty()
                                              ? SoundfontCandidates(options_.soundfontSetting)
                                              : options_.soundfonts;
  const auto first = std::find_if(places.begin(), places.end(), LooksLikeSoundfont);
  // Only a place the user named is worth a word; the standard places are often just absent.
  const char* variable = std::getenv(SoundfontVariable);
  for (auto skipped = places.begin(); skipped != first; ++skipped) {
    const bool named = *skipped == options_.soundfontSetting || (variable && *skipped == variable);
    if (named && options_.notice) {
      options_.notice({SoundfontNotice::Kind::NotASoundfont, *skipped, {}});
    }
  }
  if (first == places.end()) return MidiOpenNoSoundfont;
  loading->candidates.assign(first, places.end());
  loading->soundfont = *first;

  if (viaJack) {
    loading->jack = options_.jack;
    options_.jack->SetAudioSource(loading.get());
    options_.jack->OpenedOutput();
  }
  Loading& state = *loading;
  loading->loader = std::thread([&state] { state.Load(); });
  loading_ = std::move(loading);
  return MidiOpenOk;
}

void BuiltInSynthBackend::SendBytes(std::span<const uint8_t> bytes) {
  if (!loading_ || bytes.empty()) return;
  const std::size_t length = WireLength(bytes[0]);
  if (length == 0 || bytes.size() < length) return;
  std::array<uint8_t, 3> message{};
  std::copy_n(bytes.begin(), length, message.begin());
  loading_->Take(message);
  Mirror(bytes.first(length));
}

void BuiltInSynthBackend::Mirror(std::span<const uint8_t> bytes) {
  if (!out_) return;
  if (!out_->StillThere()) {
    out_->ListDevices();
    if (out_->Open(0) != MidiOpenOk) return;
  }
  out_->SendBytes(bytes);
}

void BuiltInSynthBackend::Reset() {
  if (!loading_) return;
  loading_->Silence();
  if (out_ && out_->StillThere()) out_->Reset();
}

bool BuiltInSynthBackend::StillThere() {
  return !loading_ || !loading_->jack || loading_->jack->Client() != nullptr;
}

void BuiltInSynthBackend::Close() {
  // The live input's notes end, in the synthesizer too, before it goes.
  if (loading_ && loading_->jack) loading_->jack->ClosedOutput();
  loading_.reset();
  if (out_) out_->Close();
}

bool BuiltInSynthBackend::WaitUntilReady() {
  if (!loading_) return false;
  std::unique_lock lock(loading_->mutex);
  loading_->done.wait(lock, [this] { return loading_->finished; });
  return loading_->loaded;
}

FluidSynthEngine* BuiltInSynthBackend::Engine() {
  return loading_ ? loading_->engine.get() : nullptr;
}

const std::string& BuiltInSynthBackend::Soundfont() const {
  static const std::string none;
  return loading_ ? loading_->soundfont : none;
}

}  // namespace kiravo
