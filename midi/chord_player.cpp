// The sounding notes: a table per channel and note of who sounds what, each note ended on the
// opening and channel it began on.
#include "midi/chord_player.h"

#include <algorithm>

namespace kiravo {

namespace {

constexpr int HighestNote = 127;
constexpr int HighestChannel = 15;
constexpr std::size_t Pitches = (HighestChannel + 1) * (HighestNote + 1);
constexpr uint32_t None = 0;

// Index into atPitch_: channel 1, note 60 gives 1 * 128 + 60 = 188. There is no range check here;
// Start turns away numbers that would fall outside the table.
uint32_t PitchOf(const SoundingNote& note) {
  return static_cast<uint32_t>(note.channel * (HighestNote + 1) + note.note);
}

// Puts the source above bit 16 and the slot below it, so key >> 16 gives the source back. The cast
// to uint16_t keeps a negative slot out of the source bits: slot -1 becomes 0xFFFF.
uint32_t OwnerKey(ChordOwner owner) {
  return static_cast<uint32_t>(owner.source) << 16 | static_cast<uint16_t>(owner.slot);
}

}  // namespace

ChordPlayer::ChordPlayer(MidiOutPort& port) : port_(port), entries_(1), atPitch_(Pitches) {
  port_.SetCloseHandler([this](MidiHandle closing) { EndNotesOn(closing); });
}

// The handler captures this, so it must be gone from the port before the player is.
ChordPlayer::~ChordPlayer() { port_.SetCloseHandler({}); }

void ChordPlayer::NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity,
                         ChordOwner owner) {
  Start(port, channel, note, velocity, owner);
  Changed();
}

// Records and sends one note but does not call Changed; the callers do that once for a whole chord
// or strum step.
void ChordPlayer::Start(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity,
                        ChordOwner owner) {
  // A number that fits no data byte (128 at the very top) is neither sent nor remembered.
  if (note < 0 || note > HighestNote || channel < 0 || channel > HighestChannel) return;
  const SoundingNote struck{port, channel, note, owner};
  // A note its owner already holds is struck again: the entry counts one more note-on.
  if (const uint32_t held = Find(struck, NoteState::Held); held != None) {
    Entry& entry = entries_[held];
    // The first eight strikes keep their exact order number. From the ninth on only the count and
    // lastOrder move, and InPlayOrder estimates the places in between.
    if (entry.strikes < entry.struck.size()) entry.struck[entry.strikes] = nextOrder_;
    ++entry.strikes;
    entry.lastOrder = nextOrder_++;
  } else {
    NotesOf(owner).held.push_back(Add(struck));
  }
  port_.NoteOn(port, channel, note, velocity);
}

void ChordPlayer::ReleaseAll() {
  strums_.clear();
  ending_.clear();
  // Only collects indices, since Forget relinks the chain being walked here.
  for (uint32_t index = first_; index != None; index = entries_[index].later) {
    const SoundingNote& note = entries_[index].note;
    if (note.owner.source == PlaySource::PassThrough && note.state == NoteState::Held) continue;
    ending_.push_back(index);
  }
  // Passed-on owners keep their held lists because their held entries survive. Their sustained
  // entries are in ending_ like all others, so that count drops to zero for every owner.
  for (auto& [key, notes] : owners_) {
    if (static_cast<PlaySource>(key >> 16) != PlaySource::PassThrough) notes.held.clear();
    notes.sustained = 0;
  }
  sustained_.clear();
  SendAndForget(ending_);
  Changed();
}

void ChordPlayer::PlayChord(MidiHandle port, int16_t channel, std::span<const int16_t> notes,
                            uint8_t velocity, ChordOwner owner) {
  if (strumStyle_ == StrumStyle::Together) {
    for (int16_t note : notes) Start(port, channel, note, velocity, owner);
  } else {
    strums_.push_back(
        {port, channel, velocity, owner, Strum(notes, strumStyle_, strumGap_, now_())});
    // Goes through every waiting run, so notes of earlier strums that are due by now start here
    // too.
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

std::optional<Strum::Clock::time_point> ChordPlayer::NextStrumDue() const {
  std::optional<Strum::Clock::time_point> next;
  for (const StrumRun& run : strums_) {
    const std::optional<Strum::Clock::time_point> due = run.strum.NextDue();
    if (due && (!next || *due < *next)) next = due;
  }
  return next;
}

void ChordPlayer::StartDue() {
  // One clock reading serves all runs, so they are judged by the same moment. Finished runs are
  // erased after the loop, as erasing inside it would upset the iteration.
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

void ChordPlayer::Changed() {
  // The view is marked stale before the handler runs, so a handler that calls SoundingNotes gets
  // the new state.
  viewStale_ = true;
  if (changed_) changed_();
}

void ChordPlayer::LetGoOf(OwnerNotes& notes) {
  // LetGo does not touch the held list, so the list can be walked here and emptied afterwards.
  for (uint32_t index : notes.held) LetGo(index, sustain_ ? NoteState::Sustained : NoteState::Waiting);
  notes.held.clear();
}

void ChordPlayer::Release(ChordOwner owner) {
  StopStrums([owner](const StrumRun& run) { return run.owner == owner; });
  if (const auto found = owners_.find(OwnerKey(owner)); found != owners_.end()) {
    LetGoOf(found->second);
  }
  // With the pedal down the notes just became sustained, so nothing can end yet. Their pitches are
  // still dropped from letGo_, because Sustain collects them again when the pedal goes up.
  if (!sustain_) EndWaiting();
  letGo_.clear();
  Changed();
}

void ChordPlayer::ReleaseFrom(PlaySource source) {
  StopStrums([source](const StrumRun& run) { return run.owner.source == source; });
  for (auto& [key, notes] : owners_) {
    // LetGo looks owners up with NotesOf, which can insert. Here the owner is already in the map,
    // so the loop's iterators stay valid.
    if (static_cast<PlaySource>(key >> 16) == source) LetGoOf(notes);
  }
  if (!sustain_) EndWaiting();
  letGo_.clear();
  Changed();
}

bool ChordPlayer::EndWith(ChordOwner owner, ShortMessage ending) {
  StopStrums([owner](const StrumRun& run) { return run.owner == owner; });
  const auto found = owners_.find(OwnerKey(owner));
  const bool ended = found != owners_.end() && !found->second.held.empty();
  if (ended) {
    std::vector<uint32_t>& held = found->second.held;
    for (uint32_t index : held) {
      SoundingNote& note = entries_[index].note;
      note.ending = ending;
      // Keeps the kind of message and puts in the note's channel: a status of 0x80 for a note on
      // channel 3 becomes 0x83.
      note.ending.status = static_cast<uint8_t>((ending.status & 0xF0) | ChannelBits(note.channel));
      LetGo(index, NoteState::Waiting);
    }
    held.clear();
    EndWaiting();
  }
  Changed();
  return ended;
}

bool ChordPlayer::Holds(ChordOwner owner) const {
  const auto found = owners_.find(OwnerKey(owner));
  return found != owners_.end() && !found->second.held.empty();
}

bool ChordPlayer::Sounds(ChordOwner owner) const {
  const auto found = owners_.find(OwnerKey(owner));
  return found != owners_.end() && (!found->second.held.empty() || found->second.sustained > 0);
}

void ChordPlayer::Sustain(MidiHandle port, int16_t channel, uint8_t value) {
  port_.SendTo(port, ControlChangeMessage(channel, SustainController, value));
  if (IsPedalDown(value)) {
    sustain_ = true;
    const PedalPlace place{port, channel};
    if (std::find(pedalDown_.begin(), pedalDown_.end(), place) == pedalDown_.end()) {
      pedalDown_.push_back(place);
    }
    // Pressing the pedal changes nothing that sounds, so Changed is not called.
    return;
  }
  // The pedal may have gone down on another channel or device before the board changed.
  for (const PedalPlace& place : pedalDown_) {
    // The place named in the call got its value at the top. With the pedal down on channels 0 and
    // 3, a release on channel 0 sends one message there and one here to channel 3.
    if (place != PedalPlace{port, channel}) {
      port_.SendTo(place.port, ControlChangeMessage(place.channel, SustainController, value));
    }
  }
  pedalDown_.clear();
  sustain_ = false;
  // The list may name an entry twice or one that has gone since; only a sustained one counts.
  for (uint32_t index : sustained_) {
    if (entries_[index].strikes == 0 || entries_[index].note.state != NoteState::Sustained) continue;
    // Once an entry is waiting or joined to another, a second mention of its index fails the test
    // above, so the count drops once for each sustained entry.
    --NotesOf(entries_[index].note.owner).sustained;
    LetGo(index, NoteState::Waiting);
  }
  sustained_.clear();
  EndWaiting();
  letGo_.clear();
  Changed();
}

void ChordPlayer::EndNotesOn(MidiHandle port) {
  // Notes recorded while the port was closed carry this handle. They belong to no device, so no
  // closing device ends them.
  if (port == NoMidiHandle) return;
  StopStrums([port](const StrumRun& run) { return run.port == port; });
  ending_.clear();
  for (uint32_t index = first_; index != None; index = entries_[index].later) {
    const SoundingNote& note = entries_[index].note;
    if (note.port != port) continue;
    if (note.state == NoteState::Sustained) --NotesOf(note.owner).sustained;
    ending_.push_back(index);
  }
  // The owners' lists must lose these indices as well, because Forget frees them and Add may give
  // them to another note.
  for (auto& [key, notes] : owners_) {
    std::erase_if(notes.held, [&](uint32_t index) { return entries_[index].note.port == port; });
  }
  std::erase_if(sustained_, [&](uint32_t index) { return entries_[index].note.port == port; });
  SendAndForget(ending_);
  for (auto place = pedalDown_.begin(); place != pedalDown_.end();) {
    if (place->port != port) {
      ++place;
      continue;
    }
    // sustain_ stays as it is, so releases on other openings still wait for the pedal.
    port_.SendTo(port, ControlChangeMessage(place->channel, SustainController, 0));
    place = pedalDown_.erase(place);
  }
  Changed();
}

// Rebuilds the list only after a change. The returned reference is to the cached list, whose
// contents are replaced by the first call after the next change.
const std::deque<SoundingNote>& ChordPlayer::SoundingNotes() const {
  if (!viewStale_) return view_;
  std::vector<uint32_t> entries;
  for (uint32_t index = first_; index != None; index = entries_[index].later) {
    entries.push_back(index);
  }
  std::vector<uint32_t> strikes;
  InPlayOrder(entries, strikes);
  view_.clear();
  for (uint32_t index : strikes) view_.push_back(entries_[index].note);
  viewStale_ = false;
  return view_;
}

void ChordPlayer::InPlayOrder(std::span<const uint32_t> entries,
                              std::vector<uint32_t>& strikes) const {
  strikes.clear();
  // The position is a double so that estimated strikes can fall between whole order numbers; on a
  // tie the entry struck first goes first.
  struct Strike {
    double at;
    uint64_t first;
    uint32_t index;
  };
  std::vector<Strike> order;
  bool repeated = false;
  for (uint32_t index : entries) {
    const Entry& entry = entries_[index];
    if (entry.strikes == 1) {
      order.push_back({static_cast<double>(entry.order), entry.order, index});
      continue;
    }
    repeated = true;
    // At least 1, since linked entries have one strike or more; known - 1 below relies on that.
    const uint32_t known = std::min<uint32_t>(entry.strikes, entry.struck.size());
    for (uint32_t strike = 0; strike < known; ++strike) {
      order.push_back({static_cast<double>(entry.struck[strike]), entry.order, index});
    }
    // Strikes past those remembered are spread evenly up to the last one.
    const uint32_t rest = entry.strikes - known;
    // Example: ten strikes, the eighth at order 20 and the last at 26. Two are left to place, at
    // 20 + 6 * 1 / 2 = 23 and 20 + 6 * 2 / 2 = 26.
    const double from = static_cast<double>(entry.struck[known - 1]);
    const double span = static_cast<double>(entry.lastOrder) - from;
    for (uint32_t strike = 1; strike <= rest; ++strike) {
      order.push_back({from + span * strike / rest, entry.order, index});
    }
  }
  // Entries taken from the chain are already in order, but EndWaiting collects them by pitch.
  // Repeated strikes need the sort in any case: note 60 struck at 1 and 3 and note 64 at 2 must
  // come out as 60, 64, 60.
  if (repeated || !std::is_sorted(entries.begin(), entries.end(), [this](uint32_t a, uint32_t b) {
        return entries_[a].order < entries_[b].order;
      })) {
    std::stable_sort(order.begin(), order.end(), [](const Strike& a, const Strike& b) {
      return a.at < b.at || (a.at == b.at && a.first < b.first);
    });
  }
  for (const Strike& strike : order) strikes.push_back(strike.index);
}

void ChordPlayer::Send(const SoundingNote& entry) {
  if (entry.ending == NoteOffMessage(entry.channel, entry.note)) {
    port_.NoteOff(entry.port, entry.channel, entry.note);
  } else {
    port_.SendTo(entry.port, entry.ending);
  }
}

void ChordPlayer::SendAndForget(std::vector<uint32_t>& entries) {
  InPlayOrder(entries, strikes_);
  // Every ending is sent before the first entry is forgotten, because Send reads the entries and
  // one index can occur several times.
  for (uint32_t index : strikes_) Send(entries_[index].note);
  for (uint32_t index : entries) Forget(index);
  entries.clear();
}

void ChordPlayer::LetGo(uint32_t index, NoteState state) {
  Entry& entry = entries_[index];
  letGo_.push_back(PitchOf(entry.note));
  // The search has to come before the state changes, or it could find this very entry and join it
  // to itself.
  const uint32_t same = Find(entry.note, state);
  entry.note.state = state;
  if (same != None) {
    // The owner's entry in that state is already counted and listed, so a join adds nothing to
    // either.
    Join(same, index);
  } else if (state == NoteState::Sustained) {
    ++NotesOf(entry.note.owner).sustained;
    sustained_.push_back(index);
  }
}

void ChordPlayer::EndWaiting() {
  // A pitch let go by several owners must be visited once; a second visit would put its waiting
  // entries into ending_ again and send their endings twice.
  std::sort(letGo_.begin(), letGo_.end());
  letGo_.erase(std::unique(letGo_.begin(), letGo_.end()), letGo_.end());
  ending_.clear();
  for (uint32_t pitch : letGo_) {
    const std::vector<uint32_t>& here = atPitch_[pitch];
    // The openings on which something still holds or sustains this pitch; mostly none or one.
    soundingOn_.clear();
    // Example: two owners hold note 60 on the same channel and opening. When the first lets go,
    // the other is still held, so its entry waits and nothing is sent. When the second lets go,
    // nothing holds the pitch any more and both entries end, each with its own message.
    for (uint32_t index : here) {
      const SoundingNote& note = entries_[index].note;
      if (note.state != NoteState::Waiting &&
          std::find(soundingOn_.begin(), soundingOn_.end(), note.port) == soundingOn_.end()) {
        soundingOn_.push_back(note.port);
      }
    }
    for (uint32_t index : here) {
      const SoundingNote& note = entries_[index].note;
      if (note.state == NoteState::Waiting &&
          std::find(soundingOn_.begin(), soundingOn_.end(), note.port) == soundingOn_.end()) {
        ending_.push_back(index);
      }
    }
  }
  letGo_.clear();
  SendAndForget(ending_);
}

// There is at most one match: Start strikes a held entry again instead of adding another, and
// LetGo joins entries that meet in the same state. Channel and note need no test, as the list
// belongs to one pitch.
uint32_t ChordPlayer::Find(const SoundingNote& like, NoteState state) const {
  for (uint32_t index : atPitch_[PitchOf(like)]) {
    const SoundingNote& note = entries_[index].note;
    if (note.state == state && note.owner == like.owner && note.port == like.port) return index;
  }
  return None;
}

uint32_t ChordPlayer::Add(const SoundingNote& note) {
  uint32_t index = None;
  if (free_.empty()) {
    index = static_cast<uint32_t>(entries_.size());
    // Growing the vector can move all entries, so no reference to an entry may be kept across a
    // call to Add.
    entries_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Entry& entry = entries_[index];
  entry = {note, 1, nextOrder_, nextOrder_, {nextOrder_}, last_, None};
  ++nextOrder_;
  if (last_ != None) entries_[last_].later = index;
  if (first_ == None) first_ = index;
  last_ = index;
  AtPitch(note).push_back(index);
  return index;
}

void ChordPlayer::Join(uint32_t into, uint32_t from) {
  // The joining entry can be the older one. An owner lets a note go under the pedal, strikes it
  // again and ends it with EndWith while another owner holds the pitch; when the pedal goes up,
  // the older sustained entry meets the newer waiting one. Keeping the older leaves the chain in
  // play order.
  if (entries_[from].order < entries_[into].order) std::swap(into, from);
  Entry& kept = entries_[into];
  const Entry& gone = entries_[from];
  std::array<uint64_t, 16> both{};
  const auto knownOf = [](const Entry& entry) {
    return std::min<std::size_t>(entry.strikes, entry.struck.size());
  };
  const auto end = std::merge(kept.struck.begin(), kept.struck.begin() + knownOf(kept),
                              gone.struck.begin(), gone.struck.begin() + knownOf(gone), both.begin());
  // Up to 16 known strikes are merged and the earliest eight kept: five and six make eleven, of
  // which three are then only counted and spread towards lastOrder.
  std::copy(both.begin(), std::min(end, both.begin() + kept.struck.size()), kept.struck.begin());
  kept.strikes += gone.strikes;
  kept.lastOrder = std::max(kept.lastOrder, gone.lastOrder);
  Forget(from);
}

void ChordPlayer::Forget(uint32_t index) {
  Entry& entry = entries_[index];
  (entry.earlier != None ? entries_[entry.earlier].later : first_) = entry.later;
  (entry.later != None ? entries_[entry.later].earlier : last_) = entry.earlier;
  // The order within a pitch's list has no meaning, so the last index fills the gap.
  std::vector<uint32_t>& here = AtPitch(entry.note);
  const auto place = std::find(here.begin(), here.end(), index);
  *place = here.back();
  here.pop_back();
  // Zero strikes marks the entry as unused, which lets Sustain skip an index still named in
  // sustained_.
  entry.strikes = 0;
  free_.push_back(index);
}

std::vector<uint32_t>& ChordPlayer::AtPitch(const SoundingNote& note) { return atPitch_[PitchOf(note)]; }

// Creates an empty record for an unknown owner. Holds, Sounds, Release and EndWith use find
// instead, so asking about an owner adds none.
ChordPlayer::OwnerNotes& ChordPlayer::NotesOf(ChordOwner owner) { return owners_[OwnerKey(owner)]; }

}  // namespace kiravo
