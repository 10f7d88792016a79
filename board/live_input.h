// The board played by the MIDI input inside the audio callback: the live core behind a lock-free
// hand-over of the settings, and a lock-free report of what sounded for the window.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "board/live_chords.h"
#include "board/live_core.h"
#include "midi/realtime_input.h"
#include "midi/sequencer_block.h"
#include "midi/step_sequencer.h"

namespace kiravo {

// One message the core played, with what sounded after it.
struct LiveReport {
  ShortMessage input;
  uint8_t sounding = 0;  // 1..7: the trigger slot of the chord started last that still sounds
  LiveChord chord;       // that chord's notes; empty when none sounds
};

// A progression to play in time in the callback: its chords, tempo and loop, a bar's count-in and
// the click, whether it plays, and the sample rate its beats are counted in. While a timebase
// master gives bars and beats, a playing progression is armed: it sounds while the master's
// transport rolls, on the master's beats and tempo, and is silent while it stands; without a
// master it runs on its own tempo.
struct LiveProgression {
  SequencerSteps steps;
  int tempo = 100;
  bool loop = false;
  bool countIn = false;  // one bar before the first step, from the next start on
  bool click = false;
  bool playing = false;
  uint32_t plays = 0;  // counts the presses of Play: a new count starts from step 1
  bool clock = false;  // MIDI clock with start and stop
  uint32_t sampleRate = 48000;
};

class LiveInput final : public RealTimeInput {
 public:
  static constexpr std::size_t ReportCapacity = 4096;

  // The table must outlive the input.
  explicit LiveInput(const LiveChordTable& table);

  // One thread (the window's): what every message from the next one on plays with. Nothing that
  // sounds ends: each chord ends with its own notes.
  void Publish(const LiveSettings& settings);
  // One thread (the window's): the reports since the last Take, oldest first. `reports` is
  // cleared first.
  void Take(std::vector<LiveReport>& reports);
  // One thread (the window's): the progression from the next period on. A change of chords is
  // taken at the next step, a stop ends the sounding chord at the next period's start.
  void PublishProgression(const LiveProgression& progression);
  // The step that sounds, -1 when none does; any thread.
  int PlayingStep() const { return playingStep_.load(std::memory_order_relaxed); }
  // Whether the progression runs (also in its count-in); false again after its last step. Under a
  // timebase master, whether it is armed, rolling or not.
  bool ProgressionRunning() const { return running_.load(std::memory_order_relaxed); }
  // Whether a timebase master gave bars and beats in the last period; any thread.
  bool FollowsMaster() const { return followsMaster_.load(std::memory_order_relaxed); }
  // Reports that found the ring full (the messages themselves were played).
  uint64_t LostReports() const { return lost_.load(std::memory_order_relaxed); }
  // Called off the audio thread after periods with input, once until the next Take.
  void SetWake(std::function<void()> wake);

  void BeginPeriod(uint32_t frames, const TransportPosition* master, FrameSink& out) override;
  void Feed(uint32_t frame, ShortMessage message, FrameSink& out) override;
  void FinishPeriod(uint32_t frames, FrameSink& out) override;
  void EndAll(uint32_t frame, FrameSink& out) override;
  void Fed() override;

 private:
  // The core's sink over the callback's, after the progression's events due by then.
  struct Sink final : LiveSink {
    FrameSink* out = nullptr;
    SequencerBlock* progression = nullptr;
    bool Send(uint32_t frame, ShortMessage message) override {
      progression->WriteUntil(frame);
      return out->Send(frame, message);
    }
  };
  void TakeSettings();
  void TakeProgression();
  // The sequencer's events into the callback's output.
  struct SequencerSink final : SequencerOutput {
    FrameSink* out = nullptr;
    void Send(uint32_t frame, const ShortMessage& message) override { out->Send(frame, message); }
  };
  void Report(ShortMessage input);

  LiveCore core_;
  Sink sink_;
  // Three slots: the publisher's, the one handed over, the core's. The hand-over's index and
  // whether it is newer than the core's live in `middle_`.
  static constexpr uint8_t Fresh = 4;
  std::array<LiveSettings, 3> settings_{};
  std::atomic<uint8_t> middle_{1};
  uint8_t back_ = 0;   // the publisher's
  uint8_t front_ = 2;  // the core's

  // The progression's hand-over, as the settings'.
  std::array<LiveProgression, 3> progressions_{};
  std::atomic<uint8_t> progressionMiddle_{1};
  uint8_t progressionBack_ = 0;
  uint8_t progressionFront_ = 2;
  StepSequencer sequencer_{48000};
  SequencerSink sequencerSink_;
  SequencerBlock held_{sequencerSink_};  // the period's progression events
  bool armed_ = false;          // the progression plays (the callback's copy)
  uint32_t plays_ = 0;          // the count of Plays last taken
  bool hasMaster_ = false;      // this period's transport has a timebase master
  bool wasFollowing_ = false;   // the last period followed it
  TransportPosition master_{};  // where it stands at this period's first frame
  std::atomic<int> playingStep_{-1};
  std::atomic<bool> running_{false};
  std::atomic<bool> followsMaster_{false};
  std::array<LiveReport, ReportCapacity> reports_{};
  std::atomic<std::size_t> written_{0};  // by the audio thread
  std::atomic<std::size_t> read_{0};     // by the window's thread
  std::atomic<uint64_t> lost_{0};

  std::mutex wakeMutex_;
  std::function<void()> wake_;
  std::atomic<bool> wakePending_{false};
};

}  // namespace kiravo
