/*
 * Maps digits and trigger notes to chord panels and sorts incoming MIDI messages into actions. The
 * lookups rest on the order of TriggerPanels: a note is first turned into a digit, and
 * DigitForPanel reverses PanelForDigit. ClassifyInput keeps no state and sends nothing itself; its
 * caller carries out the decision.
 */
#include "board/play_triggers.h"

#include "midi/midi_input_parser.h"

namespace kiravo {

// An invalid setting is replaced, not clamped: 122 gives 36, not 121.
int ValidLowestTrigger(int lowestTrigger) {
  return lowestTrigger >= 0 && lowestTrigger <= MaxLowestTrigger ? lowestTrigger
                                                                 : DefaultLowestTrigger;
}

std::optional<int> PanelForDigit(int digit) {
  if (digit < 1 || digit > static_cast<int>(TriggerPanels.size())) return std::nullopt;
  return TriggerPanels[static_cast<std::size_t>(digit - 1)];
}

std::optional<int> DigitForPanel(int panelId) {
  for (std::size_t i = 0; i < TriggerPanels.size(); ++i) {
    if (TriggerPanels[i] == panelId) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::optional<int> PanelForTriggerNote(int note, int lowestTrigger) {
  // With 36 as the lowest, note 42 becomes digit 7, while 35 and 43 become 0 and 8, which
  // PanelForDigit rejects.
  return PanelForDigit(note - ValidLowestTrigger(lowestTrigger) + 1);
}

std::string TriggerNoteName(int note, NoteNaming naming) {
  // Format: the letter and accidental of each pitch class from C, sharps on the black keys.
  constexpr std::array<SpelledNote, 12> SharpSpelling = {{
      {Letter::C, 0}, {Letter::C, 1}, {Letter::D, 0}, {Letter::D, 1}, {Letter::E, 0},
      {Letter::F, 0}, {Letter::F, 1}, {Letter::G, 0}, {Letter::G, 1}, {Letter::A, 0},
      {Letter::A, 1}, {Letter::B, 0},
  }};
  // C++ remainders can be negative, so 12 is added to keep the index in 0..11. Note 42 gives pitch
  // class 6 and octave 36 / 12 - 1 = 2.
  const int pitchClass = ((note % 12) + 12) % 12;
  const int octave = (note - pitchClass) / 12 - 1;
  return NoteName(SharpSpelling[static_cast<std::size_t>(pitchClass)], naming) +
         std::to_string(octave);
}

InputDecision ClassifyInput(ShortMessage message, int lowestTrigger, int16_t boardChannel) {
  if (!IsChannelMessage(message)) return {};

  const MessageKind kind = KindOf(message);
  if (kind == MessageKind::NoteOn || kind == MessageKind::NoteOff) {
    // Tested before the pass-through, so a trigger note is not passed on as a note as well.
    if (const std::optional<int> panel = PanelForTriggerNote(message.data1, lowestTrigger)) {
      if (kind == MessageKind::NoteOn) {
        return {.action = InputAction::Trigger, .panel = *panel, .velocity = message.data2};
      }
      return {.action = InputAction::Release, .panel = *panel};
    }
  }
  if (kind == MessageKind::ControlChange && message.data1 == SustainController) {
    return {.action =
                IsPedalDown(message.data2) ? InputAction::SustainOn : InputAction::SustainOff};
  }

  ShortMessage onBoardChannel = message;
  // Keeps the kind and swaps the channel: 0x93 with board channel 4 becomes 0x94.
  onBoardChannel.status =
      static_cast<uint8_t>((message.status & 0xF0) | (static_cast<unsigned>(boardChannel) & 0x0F));
  return {.action = InputAction::PassThrough, .message = onBoardChannel};
}

}  // namespace kiravo
