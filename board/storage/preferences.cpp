// The field table of the preferences and their text form.
#include "board/storage/preferences.h"

#include "board/storage/field_text.h"

namespace kiravo {
namespace {

// Names of the text form: a file format, never translated.
constexpr std::array<std::string_view, 3> NoteNamingNames = {"sharps", "german", "international"};
// The names stand in the order of NoteNamingItems. The assertion compares the counts alone: two
// swapped names would still compile and change the meaning of stored files.
static_assert(NoteNamingNames.size() == NoteNamingItems.size(), "one name per naming system");
constexpr std::array<std::string_view, 3> StrumStyleNames = {"together", "up", "down"};
static_assert(StrumStyleNames.size() == StrumStyleItems.size(), "one name per strum style");
constexpr std::array<std::string_view, 2> LanguageNames = {"de", "en"};
// These are the file's words for the languages, apart from the captions in UiLanguageItems; both
// follow the order of UiLanguage.
static_assert(LanguageNames.size() == UiLanguageItems.size(), "one name per language");

// "off" at position 0 and "on" at position 1 match the numbers MidiClockOf returns.
constexpr std::array<std::string_view, 2> SwitchNames = {"off", "on"};

constexpr FieldFormat TriggerNoteFormat{
    .kind = FieldKind::Number, .lowest = 0, .highest = MaxLowestTrigger};
// Longer than any device name a system lists.
constexpr FieldFormat MidiInputFormat{.kind = FieldKind::Text, .longestText = 256};
constexpr FieldFormat NoteNamingFormat{.kind = FieldKind::Choice, .names = NoteNamingNames};
constexpr FieldFormat StrumStyleFormat{.kind = FieldKind::Choice, .names = StrumStyleNames};
// count() drops the unit, so LongestStrumGap has to be held in milliseconds for this bound to fit
// strumGapMs.
constexpr FieldFormat StrumGapFormat{
    .kind = FieldKind::Number, .lowest = 0, .highest = static_cast<int>(LongestStrumGap.count())};
constexpr FieldFormat LanguageFormat{.kind = FieldKind::Choice, .names = LanguageNames};
// The range starts at 1 because a MIDI note-on with velocity 0 means note off.
constexpr FieldFormat PressVelocityFormat{.kind = FieldKind::Number, .lowest = 1, .highest = 127};
// 0 is "keines"; 1..128 the programs as General MIDI counts them.
constexpr FieldFormat InstrumentFormat{
    .kind = FieldKind::Number, .lowest = NoInstrument, .highest = 128};

constexpr FieldFormat SwitchFormat{.kind = FieldKind::Choice, .names = SwitchNames};

using P = Preferences;

// The row's accessors exchange an int, so the bool passes through this pair as 0 or 1; on the way
// back any nonzero number counts as on.
int MidiClockOf(const Preferences& preferences) { return preferences.midiClock ? 1 : 0; }
void SetMidiClock(Preferences& preferences, int on) { preferences.midiClock = on != 0; }

// Counted from 0 in PreferenceFields. A row inserted before "note-names" requires a new number
// here.
constexpr std::size_t NoteNamesRow = 2;

}  // namespace

// Format: NumberRow<member>(name, format), TextRow<member>(name, format) or {name, format, get, set}
constexpr std::array<Field<Preferences>, 9> PreferenceFields = {{
    NumberRow<&P::triggerNote>("trigger-note", TriggerNoteFormat),
    TextRow<&P::midiInput>("midi-input", MidiInputFormat),
    NumberRow<&P::noteNames>("note-names", NoteNamingFormat),
    NumberRow<&P::strum>("strum", StrumStyleFormat),
    NumberRow<&P::strumGapMs>("strum-gap-ms", StrumGapFormat),
    NumberRow<&P::language>("language", LanguageFormat),
    NumberRow<&P::pressVelocity>("press-velocity", PressVelocityFormat),
    NumberRow<&P::instrument>("instrument", InstrumentFormat),
    {"midi-clock", &SwitchFormat, &MidiClockOf, &SetMidiClock},
}};
// Compares the address of the format, which no other row uses, so a shifted row stops the build
// before NoteNamesField could hand out the wrong field.
static_assert(PreferenceFields[NoteNamesRow].format == &NoteNamingFormat);

ChordFileStrum FileStrumOf(const Preferences& preferences) {
  return {preferences.strum, std::chrono::milliseconds(preferences.strumGapMs)};
}

// The result is a one-row view into PreferenceFields, which lives for the whole program, so it can
// be kept.
FieldTable<Preferences> NoteNamesField() {
  return FieldTable<Preferences>(PreferenceFields).subspan(NoteNamesRow, 1);
}

// Fields at their default are written too. The text starts with "kiravo-preferences 1", the header
// ReadPreferences looks for.
std::string WritePreferences(const Preferences& preferences) {
  std::string text;
  WriteHeader(text, PreferencesFormat, PreferencesVersion);
  WriteFields(text, FieldTable<Preferences>(PreferenceFields), preferences);
  return text;
}

PreferencesRead ReadPreferences(std::string_view text) {
  PreferencesRead read;
  FieldTextReader reader(text, PreferencesFormat, PreferencesVersion);
  read.recognised = reader.Recognised();
  // read.preferences starts with the defaults, and Read changes just the fields with a valid line.
  // For a text of another format it changes nothing.
  reader.Read(FieldTable<Preferences>(PreferenceFields), read.preferences);
  // Must follow Read, which claims the entries; before it, known names would be reported as
  // unknown. The notes are strings of their own, so the result does not depend on the text staying
  // alive.
  read.ignored = reader.Ignored();
  return read;
}

}  // namespace kiravo
