#include "board/live_input.h"

#include <utility>

namespace kiravo {

LiveInput::LiveInput(const LiveChordTable& table) : core_(table) { sink_.progression = &held_; }

void LiveInput::Publish(const LiveSettings& settings) {
  settings_[back_] = settings;
  back_ = middle_.exchange(static_cast<uint8_t>(back_ | Fresh), std::memory_order_acq_rel) & 3;
}

void LiveInput::TakeSettings() {
  if ((middle_.load(std::memory_order_relaxed) & Fresh) == 0) return;
  front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
  core_.SetSettings(settings_[front_]);
}

void LiveInput::PublishProgression(const LiveProgression& progression) {
  progressions_[progressionBack_] = progression;
  progressionBack_ = progressionMiddle_.exchange(static_cast<uint8_t>(progressionBack_ | Fresh),
                                                 std::memory_order_acq_rel) &
                     3;
}

void LiveInput::TakeProgression() {
  if ((progressionMiddle_.load(std::memory_order_relaxed) & Fresh) == 0) return;
  progressionFront_ = progressionMiddle_.exchange(progressionFront_, std::memory_order_acq_rel) & 3;
  const LiveProgression& progression = progressions_[progressionFront_];
  sequencer_.SetSampleRate(progression.sampleRate);
  sequencer_.SetSteps(progression.steps);
  sequencer_.SetTempo(progression.tempo);
  sequencer_.SetLoop(progression.loop);
  sequencer_.SetCountIn(progression.countIn ? BeatsPerBar : 0);
  sequencer_.SetClick(progression.click);
  sequencer_.SetClockOut(progression.clock);
  // A new Play starts from step 1, also after the last step; a new table or tempo while it plays,
  // or after it ended by itself, starts nothing.
  if (progression.playing && (!armed_ || progression.plays != plays_)) sequencer_.Start();
  plays_ = progression.plays;
  if (!progression.playing) sequencer_.Stop();
  armed_ = progression.playing;
}

void LiveInput::BeginPeriod(uint32_t frames, const TransportPosition* master, FrameSink& out) {
  TakeSettings();
  TakeProgression();
  hasMaster_ = master != nullptr;
  if (master) master_ = *master;
  sequencerSink_.out = &out;
  held_.Clear();
  // The progression's events wait in `held_` for the input's of the same frames: beats fall on
  // their frames, a strum's later notes after them.
  const bool follow = armed_ && hasMaster_;
  if (follow) {
    sequencer_.ProcessFollowing(frames, master_, held_);
  } else {
    // The master went away while it played: on from step 1 on its own tempo.
    if (wasFollowing_ && armed_) sequencer_.Start();
    sequencer_.Process(frames, held_);
  }
  wasFollowing_ = follow;
  playingStep_.store(sequencer_.SoundingStep(), std::memory_order_relaxed);
  running_.store(follow || sequencer_.Running(), std::memory_order_relaxed);
  followsMaster_.store(hasMaster_, std::memory_order_relaxed);
}

void LiveInput::Feed(uint32_t frame, ShortMessage message, FrameSink& out) {
  TakeSettings();
  sink_.out = &out;
  sequencerSink_.out = &out;
  core_.Feed({frame, message}, sink_);
  Report(message);
}

void LiveInput::FinishPeriod(uint32_t frames, FrameSink& out) {
  TakeSettings();
  sink_.out = &out;
  sequencerSink_.out = &out;
  core_.FinishBlock(frames, sink_);
  held_.WriteRest();
  held_.Clear();
}

void LiveInput::EndAll(uint32_t frame, FrameSink& out) {
  sink_.out = &out;
  sequencerSink_.out = &out;
  core_.EndAll(frame, sink_);
  // A playing progression ends too, at once; what it held for this period goes first.
  held_.WriteRest();
  held_.Clear();
  sequencer_.Stop();
  sequencer_.Process(0, sequencerSink_);
  armed_ = false;
  wasFollowing_ = false;
  playingStep_.store(-1, std::memory_order_relaxed);
  running_.store(false, std::memory_order_relaxed);
}

void LiveInput::Report(ShortMessage input) {
  const std::size_t written = written_.load(std::memory_order_relaxed);
  if (written - read_.load(std::memory_order_acquire) >= reports_.size()) {
    lost_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  LiveReport& report = reports_[written % reports_.size()];
  report.input = input;
  const int sounding = core_.Sounding();
  report.sounding = static_cast<uint8_t>(sounding);
  report.chord = core_.ChordOf(sounding);
  written_.store(written + 1, std::memory_order_release);
}

void LiveInput::Take(std::vector<LiveReport>& reports) {
  reports.clear();
  wakePending_.store(false, std::memory_order_release);
  const std::size_t written = written_.load(std::memory_order_acquire);
  std::size_t read = read_.load(std::memory_order_relaxed);
  for (; read != written; ++read) reports.push_back(reports_[read % reports_.size()]);
  read_.store(read, std::memory_order_release);
}

void LiveInput::SetWake(std::function<void()> wake) {
  std::lock_guard lock(wakeMutex_);
  wake_ = std::move(wake);
}

void LiveInput::Fed() {
  if (wakePending_.exchange(true, std::memory_order_acq_rel)) return;
  std::lock_guard lock(wakeMutex_);
  if (wake_) wake_();
}

}  // namespace kiravo
