// Which chord panel a digit key or a trigger note plays, and what a MIDI input message asks of
// the board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "harmony/notation.h"
#include "midi/short_message.h"

namespace kiravo {

// The chord panels in the order that digits 1..7 and the seven trigger notes name them.
inline constexpr const std::array<int, ChordPanelCount>& TriggerPanels = ChordPanelIds;

// The lowest trigger note is a setting; the seven notes from it must fit 0..127.
inline constexpr int DefaultLowestTrigger = 36;  // C2
inline constexpr int MaxLowestTrigger = 127 - static_cast<int>(TriggerPanels.size() - 1);

// The setting as given, or the default when it lies outside 0..MaxLowestTrigger.
int ValidLowestTrigger(int lowestTrigger);

// The panel that digit key 1..7 plays; empty for any other digit.
std::optional<int> PanelForDigit(int digit);
// The digit key 1..7 of a chord panel; empty for any other id.
std::optional<int> DigitForPanel(int panelId);
// The panel that this note triggers with the given lowest trigger (made valid first); empty for
// notes outside the seven.
std::optional<int> PanelForTriggerNote(int note, int lowestTrigger);

// A MIDI note as the trigger settings name it: its name in the naming system, black keys as
// sharps, and its octave with 60 as C4 ("C2" for 36, "Fis2" for 42 in Deutsch).
std::string TriggerNoteName(int note, NoteNaming naming);

// What one parsed input message asks of the board.
enum class InputAction {
  Ignore,       // system messages: clock, transport and the like belong to the input connection
  Trigger,      // start panel's chord, every note at velocity
  Release,      // end panel's chord
  SustainOn,    // control 64 at 64 or more: chord endings wait
  SustainOff,   // control 64 below 64: every waiting chord ends
  PassThrough,  // send message to the output device as it stands
};

struct InputDecision {
  InputAction action = InputAction::Ignore;
  int panel = NoId;        // Trigger, Release
  uint8_t velocity = 0;    // Trigger: the trigger note's velocity, 1..127
  ShortMessage message{};  // PassThrough: the message on the board's channel
  friend bool operator==(const InputDecision&, const InputDecision&) = default;
};

// Trigger notes count on any channel, and so does control 64. Every other channel message passes
// through on boardChannel (0..15; only its low four bits are used), its data bytes unchanged.
InputDecision ClassifyInput(ShortMessage message, int lowestTrigger, int16_t boardChannel);

}  // namespace kiravo
