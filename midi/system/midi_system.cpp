/*
 * Sets up the JACK connection and the ALSA ports over one shared input queue, builds the output
 * backends on them and keeps the chosen input source connected. Either system can be switched off,
 * so jack_ and alsa_ are tested for null before use. ConnectInputSource remembers the name, and
 * each Poll tries it again, first at JACK and then, if JACK does not list it, at ALSA.
 */
#include "midi/system/midi_system.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "midi/system/alsa_midi_ports.h"
#include "midi/system/built_in_synth_backend.h"
#include "midi/system/jack_client.h"
#include "midi/system/jack_connection.h"
#include "midi/system/jack_output_backend.h"
#include "midi/system/rtmidi_backend.h"

namespace kiravo {

// Holds the handler apart from MidiSystem, so that a synthesizer that lives longer reports to this
// object and not to a destroyed system.
struct MidiSystem::NoticeRelay {
  std::mutex mutex;
  std::function<void(const SoundfontNotice&)> handler;

  void Tell(const SoundfontNotice& notice) {
    // Held during the call too: once SetNoticeHandler returns, the former handler is neither
    // running nor called again. For the same reason a handler must not call SetNoticeHandler
    // itself, as the mutex is not recursive.
    std::lock_guard lock(mutex);
    if (handler) handler(notice);
  }
};

MidiSystem::MidiSystem(MidiSystemOptions options)
    : options_(std::move(options)),
      notice_(std::make_shared<NoticeRelay>()),
      input_(std::make_shared<MidiInputQueue>()) {
  QuietAlsaLibrary();
  QuietJackLibrary();
  if (options_.jack) jack_ = std::make_shared<JackConnection>(options_.clientName, input_);
  if (options_.alsa) alsa_ = AlsaMidiPorts::Start(options_.clientName, input_);
  if (options_.openJackAtOnce) Start();
}

void MidiSystem::Start() {
  if (jack_) jack_->Start();
}

MidiSystem::~MidiSystem() {
  // The relay, the queue and the connection are shared and may live on in the backends; without
  // their handlers they cannot call into what is gone by then.
  SetNoticeHandler({});
  input_->SetWake({});
  if (jack_) jack_->SetChangeHandler({});
}

std::vector<std::unique_ptr<MidiOutputBackend>> MidiSystem::MakeOutputBackends() {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  if (options_.builtInSynth) {
    BuiltInSynthOptions synth;
    synth.soundfontSetting = options_.soundfont;
    synth.jack = jack_;
    synth.notice = [relay = notice_](const SoundfontNotice& notice) { relay->Tell(notice); };
    backends.push_back(std::make_unique<BuiltInSynthBackend>(std::move(synth)));
  }
  if (jack_) backends.push_back(std::make_unique<JackOutputBackend>(jack_, JackOutputKind::OwnPort));
  if (alsa_) {
    backends.push_back(MakeOwnAlsaOutput(alsa_));
    if (auto ports = StartRtMidiBackend(SystemMidiApi::AlsaSequencer, options_.clientName)) {
      backends.push_back(std::move(ports));
    }
  }
  // Where RtMidi was built without one of these, StartRtMidiBackend gives null, so the loop needs
  // no platform check.
  for (SystemMidiApi api : {SystemMidiApi::WindowsMultimedia, SystemMidiApi::CoreMidi}) {
    if (auto ports = StartRtMidiBackend(api, options_.clientName)) backends.push_back(std::move(ports));
  }
  if (jack_) {
    backends.push_back(std::make_unique<JackOutputBackend>(jack_, JackOutputKind::SystemPorts));
  }
  return backends;
}

std::vector<std::string> MidiSystem::ListInputSources() {
  std::vector<std::string> sources;
  if (jack_) {
    if (JackClient* client = jack_->Client()) sources = client->Sources();
  }
  if (alsa_) {
    for (std::string& name : alsa_->Sources()) sources.push_back(std::move(name));
  }
  return sources;
}

bool MidiSystem::ConnectInputSource(std::string_view name) {
  chosenSource_ = std::string(name);
  // A flag left over from the former source would keep ConnectChosenSource from asking ALSA for
  // the new one.
  alsaSourceConnected_ = false;
  return ConnectChosenSource();
}

// A JACK connection that is already there is kept as it is, so this can run after every change:
// a source that comes back, or a new server, gets connected again.
bool MidiSystem::ConnectChosenSource() {
  if (chosenSource_.empty()) return false;
  if (JackClient* client = jack_ ? jack_->Client() : nullptr) {
    const std::vector<std::string> sources = client->Sources();
    if (std::find(sources.begin(), sources.end(), chosenSource_) != sources.end()) {
      // A name that JACK lists is decided here: if connecting fails, ALSA is not tried.
      return client->ConnectIn(chosenSource_);
    }
  }
  // ALSA is asked until it succeeds once; after that the flag alone answers for this name.
  if (alsa_ && !alsaSourceConnected_) alsaSourceConnected_ = alsa_->ConnectSource(chosenSource_);
  return alsaSourceConnected_;
}

void MidiSystem::SetNoticeHandler(std::function<void(const SoundfontNotice&)> handler) {
  std::lock_guard lock(notice_->mutex);
  notice_->handler = std::move(handler);
}

void MidiSystem::SetChangeHandler(std::function<void()> handler) {
  if (jack_) jack_->SetChangeHandler(std::move(handler));
}

bool MidiSystem::Poll() {
  bool changed = false;
  if (jack_ && jack_->Poll()) changed = true;
  // Runs even when the client stayed the same, since a source can come back on its own. Its result
  // is left out of the return value, which speaks only of the JACK client.
  ConnectChosenSource();
  return changed;
}

bool MidiSystem::HasJack() const { return jack_ && jack_->Client() != nullptr; }

bool MidiSystem::HasAlsa() const { return alsa_ != nullptr; }

std::string MidiSystem::JackClientName() const {
  JackClient* client = jack_ ? jack_->Client() : nullptr;
  return client ? client->Name() : std::string();
}

}  // namespace kiravo
