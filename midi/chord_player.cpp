// The sounding notes: recorded at their note-on, each ended on the opening and channel it began on.
#include "midi/chord_player.h"

#include <algorithm>

namespace kiravo {

namespace {

constexpr int HighestNote = 127;
constexpr int HighestChannel = 15;

bool SamePitch(const SoundingNote& a, const SoundingNote& b) {
  return a.port == b.port && a.channel == b.channel && a.note == b.note;
}

}  // namespace

ChordPlayer::ChordPlayer(MidiOutPort& port) : port_(port) {
  port_.SetCloseHandler([this](MidiHandle closing) { EndNotesOn(closing); });
}

// The close handler captures this player, so it is replaced before the player goes; the port has
// to outlive the player.
ChordPlayer::~ChordPlayer() { port_.SetCloseHandler({}); }

void ChordPlayer::NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity,
                         ChordOwner owner) {
  Start(port, channel, note, velocity, owner);
  Changed();
}

// Leaves Changed to its callers, so that a whole chord or tick is reported once.
void ChordPlayer::Start(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity,
                        ChordOwner owner) {
  // A number that fits no data byte (128 at the very top) is neither sent nor remembered.
  if (note < 0 || note > HighestNote || channel < 0 || channel > HighestChannel) return;
  sounding_.push_back({port, channel, note, owner});
  port_.NoteOn(port, channel, note, velocity);
}

// Sends each ending directly instead of through EndWaiting, since sustained and waiting notes must
// end too. The pedal state stays, so notes played afterwards are still sustained while it is down.
void ChordPlayer::ReleaseAll() {
  strums_.clear();
  for (auto entry = sounding_.begin(); entry != sounding_.end();) {
    if (entry->owner.source == PlaySource::PassThrough && entry->state == NoteState::Held) {
      ++entry;
      continue;
    }
    Send(*entry);
    entry = sounding_.erase(entry);
  }
  Changed();
}

void ChordPlayer::PlayChord(MidiHandle port, int16_t channel, std::span<const int16_t> notes,
                            uint8_t velocity, ChordOwner owner) {
  if (strumStyle_ == StrumStyle::Together) {
    for (int16_t note : notes) Start(port, channel, note, velocity, owner);
  } else {
    strums_.push_back(
        {port, channel, velocity, owner, Strum(notes, strumStyle_, strumGap_, now_())});
    // Reads the clock again, after the strum got its start time, so the first note goes out within
    // this call.
    StartDue();
  }
  Changed();
}

void ChordPlayer::SetStrum(StrumStyle style, std::chrono::milliseconds gap) {
  strumStyle_ = style;
  strumGap_ = gap;
}

void ChordPlayer::SetClock(std::function<Strum::Clock::time_point()> now) { now_ = std::move(now); }

void ChordPlayer::StrumTick() {
  if (strums_.empty()) return;
  StartDue();
  Changed();
}

void ChordPlayer::StopStrumming() {
  if (strums_.empty()) return;
  strums_.clear();
  Changed();
}

// The earliest time over all strums: with notes due in 40 ms and in 25 ms, it is the one in 25 ms.
std::optional<Strum::Clock::time_point> ChordPlayer::NextStrumDue() const {
  std::optional<Strum::Clock::time_point> next;
  for (const StrumRun& run : strums_) {
    const std::optional<Strum::Clock::time_point> due = run.strum.NextDue();
    if (due && (!next || *due < *next)) next = due;
  }
  return next;
}

void ChordPlayer::StartDue() {
  // One reading for the whole pass, so that every strum is measured against the same moment.
  const Strum::Clock::time_point now = now_();
  for (StrumRun& run : strums_) {
    for (int16_t note : run.strum.TakeDue(now)) {
      Start(run.port, run.channel, note, run.velocity, run.owner);
    }
  }
  std::erase_if(strums_, [](const StrumRun& run) { return run.strum.Finished(); });
}

template <class Stops>
void ChordPlayer::StopStrums(Stops stops) {
  std::erase_if(strums_, [&](const StrumRun& run) { return stops(run); });
}

void ChordPlayer::Changed() const {
  if (changed_) changed_();
}

// Marks all matching notes before any is sent, so that an owner's second entry of a pitch cannot
// hold back the first. If A holds 60, 64 and 67 and B holds 60, releasing A without the pedal ends
// 64 and 67; its 60 waits until B lets go, and then both entries send their endings.
template <class Ends>
void ChordPlayer::ReleaseWhere(Ends ends) {
  bool ended = false;
  for (SoundingNote& entry : sounding_) {
    if (entry.state != NoteState::Held || !ends(entry.owner)) continue;
    entry.state = sustain_ ? NoteState::Sustained : NoteState::Waiting;
    ended = true;
  }
  if (ended && !sustain_) EndWaiting();
}

void ChordPlayer::Release(ChordOwner owner) {
  // Without this, a later tick would start notes of a chord that has already been released.
  StopStrums([owner](const StrumRun& run) { return run.owner == owner; });
  ReleaseWhere([owner](ChordOwner holder) { return holder == owner; });
  Changed();
}

void ChordPlayer::ReleaseFrom(PlaySource source) {
  StopStrums([source](const StrumRun& run) { return run.owner.source == source; });
  ReleaseWhere([source](ChordOwner holder) { return holder.source == source; });
  Changed();
}

bool ChordPlayer::EndWith(ChordOwner owner, ShortMessage ending) {
  StopStrums([owner](const StrumRun& run) { return run.owner == owner; });
  bool ended = false;
  for (SoundingNote& entry : sounding_) {
    if (entry.owner != owner || entry.state != NoteState::Held) continue;
    entry.ending = ending;
    // Keeps the kind of message and replaces its channel: status 0x80 for a note on channel 3
    // becomes 0x83.
    entry.ending.status = static_cast<uint8_t>((ending.status & 0xF0) | ChannelBits(entry.channel));
    // Waiting rather than Sustained, which is what lets the ending pass the pedal.
    entry.state = NoteState::Waiting;
    ended = true;
  }
  if (ended) EndWaiting();
  Changed();
  // Tells of held notes only; a strum stopped above does not count.
  return ended;
}

// Sustained and waiting notes do not count, as their owner has already let go.
bool ChordPlayer::Holds(ChordOwner owner) const {
  return std::any_of(sounding_.begin(), sounding_.end(), [&](const SoundingNote& entry) {
    return entry.owner == owner && entry.state == NoteState::Held;
  });
}

void ChordPlayer::Sustain(MidiHandle port, int16_t channel, uint8_t value) {
  port_.SendTo(port, ControlChangeMessage(channel, SustainController, value));
  if (IsPedalDown(value)) {
    sustain_ = true;
    const PedalPlace place{port, channel};
    // A pedal that reports several values on its way down, such as 70 and then 127, is recorded
    // once per place.
    if (std::find(pedalDown_.begin(), pedalDown_.end(), place) == pedalDown_.end()) {
      pedalDown_.push_back(place);
    }
    return;
  }
  // The pedal may have gone down on another channel or device before the board changed.
  for (const PedalPlace& place : pedalDown_) {
    if (place != PedalPlace{port, channel}) {
      port_.SendTo(place.port, ControlChangeMessage(place.channel, SustainController, value));
    }
  }
  pedalDown_.clear();
  sustain_ = false;
  // All sustained notes change state before any is ended, because one left as Sustained would hold
  // back others of its pitch.
  for (SoundingNote& entry : sounding_) {
    if (entry.state == NoteState::Sustained) entry.state = NoteState::Waiting;
  }
  EndWaiting();
  Changed();
}

void ChordPlayer::EndNotesOn(MidiHandle port) {
  if (port == NoMidiHandle) return;
  StopStrums([port](const StrumRun& run) { return run.port == port; });
  for (auto entry = sounding_.begin(); entry != sounding_.end();) {
    if (entry->port != port) {
      ++entry;
      continue;
    }
    // Sent whatever the note's state, pedal or not, because the device is about to close.
    Send(*entry);
    entry = sounding_.erase(entry);
  }
  for (auto place = pedalDown_.begin(); place != pedalDown_.end();) {
    if (place->port != port) {
      ++place;
      continue;
    }
    port_.SendTo(port, ControlChangeMessage(place->channel, SustainController, 0));
    place = pedalDown_.erase(place);
  }
  Changed();
}

void ChordPlayer::Send(const SoundingNote& entry) {
  // An ending equal to the default goes out as a plain note-off; any other is sent as the message
  // given to EndWith.
  if (entry.ending == NoteOffMessage(entry.channel, entry.note)) {
    port_.NoteOff(entry.port, entry.channel, entry.note);
  } else {
    port_.SendTo(entry.port, entry.ending);
  }
}

void ChordPlayer::EndWaiting() {
  const auto stillSounding = [this](const SoundingNote& waiting) {
    return std::any_of(sounding_.begin(), sounding_.end(), [&](const SoundingNote& other) {
      // Held and sustained notes both keep a pitch alive. The entry under test is itself Waiting,
      // so it never counts as its own reason to stay.
      return other.state != NoteState::Waiting && SamePitch(other, waiting);
    });
  };
  for (auto entry = sounding_.begin(); entry != sounding_.end();) {
    if (entry->state != NoteState::Waiting || stillSounding(*entry)) {
      ++entry;
      continue;
    }
    Send(*entry);
    entry = sounding_.erase(entry);
  }
}

}  // namespace kiravo
