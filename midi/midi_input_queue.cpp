#include "midi/midi_input_queue.h"

#include <utility>

namespace kiravo {

bool IsEnding(ShortMessage message) {
  if (!IsChannelMessage(message)) return false;
  switch (KindOf(message)) {
    case MessageKind::NoteOff:
      return true;
    case MessageKind::ControlChange:
      return (message.data1 == SustainController && !IsPedalDown(message.data2)) ||
             message.data1 == AllSoundOffController || message.data1 == AllNotesOffController;
    default:
      return false;
  }
}

namespace {

uint16_t Packed(ShortMessage message) {
  return static_cast<uint16_t>(message.status << 8 | message.data2);
}

}  // namespace

void PendingEndings::Add(ShortMessage message) {
  if (!IsEnding(message)) return;
  if (KindOf(message) != MessageKind::NoteOff) return Put(message);
  const std::size_t index = (message.status & 0x0F) * Notes + (message.data1 & 0x7F);
  const uint16_t before = notes_[index].exchange(Packed(message), std::memory_order_acq_rel);
  // A note waiting already is ended once more; a new one once.
  const uint16_t count = noteCounts_[index].load(std::memory_order_relaxed);
  const uint16_t waiting = before == 0 ? 0 : (count == 0 ? 1 : count);
  noteCounts_[index].store(static_cast<uint16_t>(waiting + 1), std::memory_order_release);
}

void PendingEndings::Put(ShortMessage message) {
  if (!IsEnding(message)) return;
  const std::size_t channel = message.status & 0x0F;
  Slot* slot = nullptr;
  if (KindOf(message) == MessageKind::NoteOff) {
    noteCounts_[channel * Notes + (message.data1 & 0x7F)].store(1, std::memory_order_relaxed);
    slot = &notes_[channel * Notes + (message.data1 & 0x7F)];
  } else if (message.data1 == SustainController) {
    slot = &pedal_[channel];
  } else if (message.data1 == AllSoundOffController) {
    slot = &soundOff_[channel];
  } else {
    slot = &notesOff_[channel];
  }
  slot->store(Packed(message), std::memory_order_release);
}

void PendingEndings::Take(const std::function<void(ShortMessage)>& deliver) {
  const auto take = [&deliver](Slot& slot, uint8_t data1) {
    const uint16_t packed = slot.exchange(0, std::memory_order_acq_rel);
    if (packed == 0) return;
    deliver(ShortMessage{static_cast<uint8_t>(packed >> 8), data1,
                         static_cast<uint8_t>(packed & 0xFF)});
  };
  for (std::size_t channel = 0; channel < Channels; ++channel) {
    for (std::size_t note = 0; note < Notes; ++note) {
      const std::size_t index = channel * Notes + note;
      const uint16_t packed = notes_[index].exchange(0, std::memory_order_acq_rel);
      const uint16_t count = noteCounts_[index].exchange(0, std::memory_order_acq_rel);
      if (packed == 0) continue;
      const ShortMessage off{static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(note),
                             static_cast<uint8_t>(packed & 0xFF)};
      for (uint16_t i = 0; i < (count == 0 ? 1 : count); ++i) deliver(off);
    }
    take(pedal_[channel], SustainController);
    take(soundOff_[channel], AllSoundOffController);
    take(notesOff_[channel], AllNotesOffController);
  }
}

MidiInputQueue::MidiInputQueue(std::size_t capacity) : ring_(capacity == 0 ? 1 : capacity) {}

bool MidiInputQueue::Push(ShortMessage message) {
  std::lock_guard lock(mutex_);
  bool kept = true;
  if (!overflowing_ && count_ < ring_.size()) {
    ring_[(head_ + count_) % ring_.size()] = message;
    ++count_;
  } else if (IsEnding(message)) {
    pending_.Put(message);
    overflowing_ = true;
  } else {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    kept = false;
  }
  WakeLocked();
  return kept;
}

void MidiInputQueue::AddDropped(uint64_t count) {
  if (count == 0) return;
  std::lock_guard lock(mutex_);
  dropped_.fetch_add(count, std::memory_order_relaxed);
  WakeLocked();
}

void MidiInputQueue::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
  // A message that came while nobody listened wakes the new listener.
  wakePending_ = false;
  if (count_ != 0 || overflowing_) WakeLocked();
}

void MidiInputQueue::WakeLocked() {
  if (wakePending_ || !wake_) return;
  wakePending_ = true;
  wake_();
}

void MidiInputQueue::Take(std::vector<ShortMessage>& messages) {
  messages.clear();
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < count_; ++i) messages.push_back(ring_[(head_ + i) % ring_.size()]);
  head_ = 0;
  count_ = 0;
  if (overflowing_) {
    pending_.Take([&messages](ShortMessage message) { messages.push_back(message); });
    overflowing_ = false;
  }
  wakePending_ = false;
}

void MidiInputStream::Feed(std::span<const uint8_t> bytes) {
  for (uint8_t byte : bytes) {
    if (const std::optional<ShortMessage> message = parser_.Push(byte); message && queue_) {
      queue_->Push(*message);
    }
  }
}

}  // namespace kiravo
