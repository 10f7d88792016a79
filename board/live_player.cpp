#include "board/live_player.h"

#include <algorithm>
#include <optional>

#include "board/play_triggers.h"
#include "midi/midi_input_parser.h"

namespace kiravo {

namespace {

// The keypad's digits hold chords of their own beside the top row's.
constexpr int16_t KeypadSlots = 10;

// Keypad digits are shifted by 10, so top-row 3 and keypad 3 become owners 3 and 13.
ChordOwner DigitOwner(int digit, bool keypad) {
  return {PlaySource::DigitKey, static_cast<int16_t>(digit + (keypad ? KeypadSlots : 0))};
}

// Numbers a panel by its digit 1..7. An id that is no chord panel gives none, and the callers then
// play and release nothing.
std::optional<ChordOwner> PanelOwner(PlaySource source, int panelId) {
  const std::optional<int> digit = DigitForPanel(panelId);
  if (!digit) return std::nullopt;
  return ChordOwner{source, static_cast<int16_t>(*digit)};
}

// A passed-on note is held by its note number on its input channel.
ChordOwner PassedNoteOwner(ShortMessage message) {
  // The channel sits above the seven note bits: channel nibble 2 with note 60 gives 2 << 7 | 60 =
  // 316. The largest value, 2047, fits int16_t.
  return {PlaySource::PassThrough, static_cast<int16_t>((message.status & 0x0F) << 7 |
                                                        (message.data1 & 0x7F))};
}

}  // namespace

LivePlayer::LivePlayer(ChordBoard& board, ChordPlayer& player, MidiOutPort& port)
    : board_(board), player_(player), port_(port) {
  triggerNotes_.fill(-1);
}

bool LivePlayer::DigitDown(int digit, bool keypad) {
  const std::optional<int> panel = PanelForDigit(digit);
  if (!panel) return false;
  const ChordOwner owner = DigitOwner(digit, keypad);
  if (!player_.Holds(owner)) {
    board_.PlayPanel(*panel, player_, port_.Handle(), owner, pressVelocity_);
  }
  return true;
}

void LivePlayer::SetPressVelocity(int velocity) {
  pressVelocity_ = static_cast<uint8_t>(std::clamp(velocity, 1, 127));
}

bool LivePlayer::IsPanelDigit(int digit) { return PanelForDigit(digit).has_value(); }

void LivePlayer::DigitUp(int digit, bool keypad) {
  if (PanelForDigit(digit)) player_.Release(DigitOwner(digit, keypad));
}

void LivePlayer::PanelKeyDown(int panelId) {
  const std::optional<ChordOwner> owner = PanelOwner(PlaySource::PanelKey, panelId);
  if (owner && !player_.Holds(*owner)) {
    board_.PlayPanel(panelId, player_, port_.Handle(), *owner, pressVelocity_);
  }
}

void LivePlayer::PanelKeyUp(int panelId) {
  if (const std::optional<ChordOwner> owner = PanelOwner(PlaySource::PanelKey, panelId)) {
    player_.Release(*owner);
  }
}

// Chords of trigger notes and passed-on notes are left sounding, as they do not depend on the
// keyboard.
void LivePlayer::ReleaseKeys() {
  player_.ReleaseFrom(PlaySource::DigitKey);
  player_.ReleaseFrom(PlaySource::PanelKey);
}

void LivePlayer::Input(ShortMessage message, int lowestTrigger) {
  if (IsChannelMessage(message) && KindOf(message) == MessageKind::NoteOff && EndKey(message)) return;
  const std::optional<int16_t> channel = board_.Channel();
  // Without a channel shown nothing can be played or passed on.
  if (!channel) return;
  const InputDecision decision = ClassifyInput(message, lowestTrigger, *channel);
  switch (decision.action) {
    case InputAction::Ignore:
      return;
    case InputAction::Trigger:
      if (const std::optional<ChordOwner> owner =
              PanelOwner(PlaySource::TriggerNote, decision.panel)) {
        if (player_.Holds(*owner)) player_.Release(*owner);
        board_.PlayPanel(decision.panel, player_, port_.Handle(), *owner, decision.velocity);
        triggerNotes_[static_cast<std::size_t>(owner->slot)] = message.data1;
      }
      return;
    case InputAction::Release:
      if (const std::optional<ChordOwner> owner =
              PanelOwner(PlaySource::TriggerNote, decision.panel)) {
        player_.Release(*owner);
      }
      return;
    case InputAction::SustainOn:
    case InputAction::SustainOff:
      player_.Sustain(port_.Handle(), *channel, message.data2);
      return;
    case InputAction::PassThrough:
      PassOn(message, decision.message);
      return;
  }
}

bool LivePlayer::EndKey(ShortMessage noteOff) {
  bool ended = false;
  for (std::size_t digit = 1; digit < triggerNotes_.size(); ++digit) {
    if (triggerNotes_[digit] != noteOff.data1) continue;
    player_.Release({PlaySource::TriggerNote, static_cast<int16_t>(digit)});
    triggerNotes_[digit] = -1;
    ended = true;
  }
  // The ending goes out on the channel of the note it ends.
  if (player_.EndWith(PassedNoteOwner(noteOff), noteOff)) ended = true;
  return ended;
}

void LivePlayer::PassOn(ShortMessage original, ShortMessage onBoardChannel) {
  switch (KindOf(original)) {
    case MessageKind::NoteOn:
      // The owner comes from the original message, not the rewritten one, so the note-off still
      // finds its note if the board's channel has changed in between.
      player_.NoteOn(port_.Handle(), static_cast<int16_t>(onBoardChannel.status & 0x0F),
                     onBoardChannel.data1, onBoardChannel.data2, PassedNoteOwner(original));
      return;
    case MessageKind::NoteOff:
      // A note-off of a note Kiravo did not pass on still goes out, as a controller sent it.
      if (!player_.EndWith(PassedNoteOwner(original), onBoardChannel)) port_.Send(onBoardChannel);
      return;
    default:
      port_.Send(onBoardChannel);
      return;
  }
}

}  // namespace kiravo
