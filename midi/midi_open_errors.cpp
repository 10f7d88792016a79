// The German causes of the MIDI open errors, shown as the detail of the error box.
#include <array>
#include <string_view>

#include "midi/midi_output_backend.h"

namespace kiravo {

namespace {

struct OpenErrorText {
  int code;
  std::string_view text;
};

// Format: {MidiOpenError code, cause in German}; one row per code, in code order.
constexpr std::array<OpenErrorText, 6> OpenErrorTexts = {{
    {MidiOpenOk, "Der MIDI-Ausgang wurde geöffnet."},
    {MidiOpenNoSuchDevice, "Das gewählte MIDI-Gerät ist nicht (mehr) vorhanden."},
    {MidiOpenDriverError, "Das MIDI-System hat das Öffnen des Ausgangs abgelehnt."},
    {MidiOpenNoSoundfont,
     "Der interne Synthesizer hat keine Soundfont gefunden, die er laden kann. Installieren Sie "
     "eine General-MIDI-Soundfont (etwa das Paket timgm6mb-soundfont) oder nennen Sie ihren Pfad "
     "in der Umgebungsvariablen KIRAVO_SOUNDFONT."},
    {MidiOpenNoAudioOutput,
     "Der interne Synthesizer hat keine funktionierende Audioausgabe gefunden (PipeWire, "
     "PulseAudio, JACK oder ALSA)."},
    {MidiOpenSynthError, "Der interne Synthesizer konnte nicht eingerichtet werden."},
}};
static_assert(OpenErrorTexts.size() == MidiOpenSynthError + 1, "one text per MidiOpenError code");
static_assert(OpenErrorTexts.back().code == MidiOpenSynthError, "rows in code order");

constexpr std::string_view UnknownOpenError = "Unbekannter Fehler beim Öffnen des MIDI-Ausgangs.";

}  // namespace

std::string_view DescribeMidiOpenError(int code) {
  for (const OpenErrorText& row : OpenErrorTexts) {
    if (row.code == code) return row.text;
  }
  return UnknownOpenError;
}

}  // namespace kiravo
