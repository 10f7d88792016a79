// The musician's preferences: trigger note, MIDI input, note names, strum, language, the velocity
// of presses, the instrument and MIDI clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/storage/field_table.h"
#include "board/instrument_follower.h"
#include "board/play_triggers.h"
#include "harmony/notation.h"
#include "midi/standard_midi_file.h"
#include "midi/strum.h"

namespace kiravo {

// The items of the "Sprache" preference, in this order.
enum class UiLanguage : uint8_t { German, English };
inline constexpr std::array<std::string_view, 2> UiLanguageItems = {"Deutsch", "English"};
static_assert(UiLanguageItems.size() == static_cast<std::size_t>(UiLanguage::English) + 1);

struct Preferences {
  int triggerNote = DefaultLowestTrigger;  // the lowest of the seven trigger notes, 0..121
  std::string midiInput;  // the MIDI input source by name; empty when none is chosen
  NoteNaming noteNames = NoteNaming::Sharps;
  StrumStyle strum = StrumStyle::Together;
  int strumGapMs = static_cast<int>(DefaultStrumGap.count());  // 0..100
  UiLanguage language = UiLanguage::German;
  int pressVelocity = FullVelocity;  // of digit keys, Space and mouse presses, 1..127
  int instrument = NoInstrument;     // NoInstrument, or the General MIDI program 1..128
  bool midiClock = false;  // the progression sends MIDI clock, start and stop
  friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The strum a MIDI file starts its chords with: the one a press plays.
ChordFileStrum FileStrumOf(const Preferences& preferences);

// One row per field, in the order the text form writes them.
extern const std::array<Field<Preferences>, 9> PreferenceFields;
// The row of the note-name preference alone, which board files carry too.
FieldTable<Preferences> NoteNamesField();

inline constexpr std::string_view PreferencesFormat = "kiravo-preferences";
inline constexpr int PreferencesVersion = 1;

std::string WritePreferences(const Preferences& preferences);

struct PreferencesRead {
  bool recognised = false;  // false: not a preferences text; the value is the default
  Preferences preferences;
  std::vector<std::string> ignored;  // German notes on what was not read
};
PreferencesRead ReadPreferences(std::string_view text);

}  // namespace kiravo
