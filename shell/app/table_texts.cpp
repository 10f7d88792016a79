// The marks of the tables' texts; the tables themselves stay German and free of Qt.
#include "shell/app/table_texts.h"

#include <QtGlobal>

namespace kiravo {

namespace {

// Format: QT_TRANSLATE_NOOP("Kiravo", text of a table, as it stands there)
constexpr const char* Texts[] = {
    // the form's template: labels and the selectors' fixed items
    QT_TRANSLATE_NOOP("Kiravo", "dur"),
    QT_TRANSLATE_NOOP("Kiravo", "moll (rein)"),
    QT_TRANSLATE_NOOP("Kiravo", "moll (harmonisch)"),
    QT_TRANSLATE_NOOP("Kiravo", "moll (melodisch hoch)"),
    QT_TRANSLATE_NOOP("Kiravo", "moll (melodisch runter)"),
    QT_TRANSLATE_NOOP("Kiravo", "Subdominante (auto)"),
    QT_TRANSLATE_NOOP("Kiravo", "S Durakk. auf dem Grundton"),
    QT_TRANSLATE_NOOP("Kiravo", "S(m) Mollakk. auf dem Grundton."),
    QT_TRANSLATE_NOOP("Kiravo", "S(p) Mollpara. der Dur-Subdominante"),
    QT_TRANSLATE_NOOP("Kiravo", "S(p)# Durakk. auf dem Grundt. der S(p)"),
    QT_TRANSLATE_NOOP("Kiravo", "S(m-p) Durparallele von S(m)"),
    QT_TRANSLATE_NOOP("Kiravo", "SS Doppelsubdominate"),
    QT_TRANSLATE_NOOP("Kiravo", "SS(p) Mollparallele der SS"),
    QT_TRANSLATE_NOOP("Kiravo", "Dominante (auto)"),
    QT_TRANSLATE_NOOP("Kiravo", "D Durakk. auf dem Grundton"),
    QT_TRANSLATE_NOOP("Kiravo", "D(m) Mollakk. auf dem Grundton."),
    QT_TRANSLATE_NOOP("Kiravo", "D(p) Mollpara. der Dur-Dominante"),
    QT_TRANSLATE_NOOP("Kiravo", "D(p)# Durakk. auf dem Grundt. der D(p)"),
    QT_TRANSLATE_NOOP("Kiravo", "D(m-p) Durparallele von D(m)"),
    QT_TRANSLATE_NOOP("Kiravo", "DD Doppeldominate"),
    QT_TRANSLATE_NOOP("Kiravo", "DD(p) Mollparallele der DD"),
    QT_TRANSLATE_NOOP("Kiravo", "dur / moll"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.-3"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.-3"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.-3"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.-2"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.-2"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.-2"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.-1"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.-1"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.-1"),
    QT_TRANSLATE_NOOP("Kiravo", "->Grundstellung/Okt. 0"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.1"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.1"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.1"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.2"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.2"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.2"),
    QT_TRANSLATE_NOOP("Kiravo", "1.Umkehrung/Okt.3"),
    QT_TRANSLATE_NOOP("Kiravo", "2.Umkehrung/Okt.3"),
    QT_TRANSLATE_NOOP("Kiravo", "3.Umkehrung/Okt.3"),
    QT_TRANSLATE_NOOP("Kiravo", "D"),
    QT_TRANSLATE_NOOP("Kiravo", "M"),
    QT_TRANSLATE_NOOP("Kiravo", "Grundton T"),
    QT_TRANSLATE_NOOP("Kiravo", "Kadenzfunktion"),
    QT_TRANSLATE_NOOP("Kiravo", "Midi"),
    QT_TRANSLATE_NOOP("Kiravo", "ALLES AUS"),
    QT_TRANSLATE_NOOP("Kiravo", "Umkehrung:"),
    QT_TRANSLATE_NOOP("Kiravo", "Tonika Para. T/(p)"),
    QT_TRANSLATE_NOOP("Kiravo", "Kanal:"),
    QT_TRANSLATE_NOOP("Kiravo", "Okt:"),
    QT_TRANSLATE_NOOP("Kiravo", "Tonleiter"),
    QT_TRANSLATE_NOOP("Kiravo", "Immer im Vorderung"),
    QT_TRANSLATE_NOOP("Kiravo", "Bild halten: Akkord"),
    // the plain triads' names beside "dur"
    QT_TRANSLATE_NOOP("Kiravo", "moll"),
    // the "Lage" menu
    QT_TRANSLATE_NOOP("Kiravo", "Lage"),
    QT_TRANSLATE_NOOP("Kiravo", "Grundstellung"),
    QT_TRANSLATE_NOOP("Kiravo", "1. Umkehrung"),
    QT_TRANSLATE_NOOP("Kiravo", "2. Umkehrung"),
    QT_TRANSLATE_NOOP("Kiravo", "3. Umkehrung"),
    QT_TRANSLATE_NOOP("Kiravo", "Weite Lage"),
    QT_TRANSLATE_NOOP("Kiravo", "Nah an der vorigen"),
    // the preferences' items
    QT_TRANSLATE_NOOP("Kiravo", "zusammen"),
    QT_TRANSLATE_NOOP("Kiravo", "aufwärts"),
    QT_TRANSLATE_NOOP("Kiravo", "abwärts"),
    QT_TRANSLATE_NOOP("Kiravo", "C, C#, ... A#, B"),
    QT_TRANSLATE_NOOP("Kiravo", "Deutsch"),
    QT_TRANSLATE_NOOP("Kiravo", "International"),
    // the MIDI open errors
    QT_TRANSLATE_NOOP("Kiravo", "Der MIDI-Ausgang wurde geöffnet."),
    QT_TRANSLATE_NOOP("Kiravo", "Das gewählte MIDI-Gerät ist nicht (mehr) vorhanden."),
    QT_TRANSLATE_NOOP("Kiravo", "Das MIDI-System hat das Öffnen des Ausgangs abgelehnt."),
    QT_TRANSLATE_NOOP(
        "Kiravo",
        "Der interne Synthesizer hat keine Soundfont gefunden, die er laden kann. Installieren Sie "
        "eine General-MIDI-Soundfont (etwa das Paket timgm6mb-soundfont) oder nennen Sie ihren "
        "Pfad in der Umgebungsvariablen KIRAVO_SOUNDFONT."),
    QT_TRANSLATE_NOOP("Kiravo",
                      "Der interne Synthesizer hat keine funktionierende Audioausgabe gefunden "
                      "(PipeWire, PulseAudio, JACK oder ALSA)."),
    QT_TRANSLATE_NOOP("Kiravo", "Der interne Synthesizer konnte nicht eingerichtet werden."),
    QT_TRANSLATE_NOOP("Kiravo", "Unbekannter Fehler beim Öffnen des MIDI-Ausgangs."),
    // the version line of the About box and --version, written in a configured file
    QT_TRANSLATE_NOOP("Kiravo", "Version %1 vom %2"),
    // the menu and the toolbar
    QT_TRANSLATE_NOOP("Kiravo", "&Datei"),
    QT_TRANSLATE_NOOP("Kiravo", "&Neu\tCtrl+N"),
    QT_TRANSLATE_NOOP("Kiravo", "Ö&ffnen...\tCtrl+O"),
    QT_TRANSLATE_NOOP("Kiravo", "&Speichern\tCtrl+S"),
    QT_TRANSLATE_NOOP("Kiravo", "Speichern &unter...\tCtrl+Shift+S"),
    QT_TRANSLATE_NOOP("Kiravo", "Als &MIDI-Datei exportieren...\tCtrl+E"),
    QT_TRANSLATE_NOOP("Kiravo", "&Einstellungen..."),
    QT_TRANSLATE_NOOP("Kiravo", "&Beenden"),
    QT_TRANSLATE_NOOP("Kiravo", "&Bearbeiten"),
    QT_TRANSLATE_NOOP("Kiravo", "&Rückgänig\tCtrl+Z"),
    QT_TRANSLATE_NOOP("Kiravo", "&Ausscheiden\tCtrl+X"),
    QT_TRANSLATE_NOOP("Kiravo", "&Kopieren\tCtrl+C"),
    QT_TRANSLATE_NOOP("Kiravo", "&Einfügen\tCtrl+V"),
    QT_TRANSLATE_NOOP("Kiravo", "&Zur letzten Tonart zurück\tAlt+Left"),
    QT_TRANSLATE_NOOP("Kiravo", "&?"),
    QT_TRANSLATE_NOOP("Kiravo", "&Über Kiravo..."),
    QT_TRANSLATE_NOOP("Kiravo", "Kiravo Seite öffnen..."),
    QT_TRANSLATE_NOOP("Kiravo", "Morvane Seite öffnen..."),
    QT_TRANSLATE_NOOP("Kiravo", "Über Kiravo..."),
    QT_TRANSLATE_NOOP("Kiravo", "Zur letzten Tonart zurück."),
    QT_TRANSLATE_NOOP("Kiravo", "E-Mail Schreiben..."),
};

}  // namespace

// QT_TRANSLATE_NOOP leaves just the text in the program; the context serves only the tool that
// collects texts for translation. The span therefore holds the German originals, and it stays
// valid for the whole run because the array is static. Translations are looked up by the exact
// source text, so an entry must match its table character by character, including the "&" of a
// shortcut letter, the tab in "&Neu\tCtrl+N", final dots and placeholders such as "%1". When a
// text in a table changes or is added, change it here too, or the interface shows it in German in
// every language.
std::span<const char* const> TableTexts() { return Texts; }

}  // namespace kiravo
