<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AccessibleTexts</name>
    <message>
        <source>Tonika, Dur</source>
        <translation>Tonic, major</translation>
    </message>
    <message>
        <source>Tonika, Moll</source>
        <translation>Tonic, minor</translation>
    </message>
    <message>
        <source>Tonleiter der Tonika, Dur</source>
        <translation>Scale of the tonic, major</translation>
    </message>
    <message>
        <source>Tonleiter der Tonika, Moll</source>
        <translation>Scale of the tonic, minor</translation>
    </message>
    <message>
        <source>Subdominante, links</source>
        <translation>Subdominant, left</translation>
    </message>
    <message>
        <source>Subdominante, rechts</source>
        <translation>Subdominant, right</translation>
    </message>
    <message>
        <source>Dominante, links</source>
        <translation>Dominant, left</translation>
    </message>
    <message>
        <source>Dominante, rechts</source>
        <translation>Dominant, right</translation>
    </message>
    <message>
        <source>Tonikaparallele</source>
        <translation>Relative of the tonic</translation>
    </message>
    <message>
        <source>Tonleiter der Tonikaparallele</source>
        <translation>Scale of the relative of the tonic</translation>
    </message>
    <message>
        <source>Modulieren</source>
        <translation>Modulate</translation>
    </message>
    <message>
        <source>Nach %1 modulieren</source>
        <translation>Modulate to %1</translation>
    </message>
    <message>
        <source>Zurück: keine Tonart</source>
        <translation>Back: no key</translation>
    </message>
    <message>
        <source>Zurück nach %1</source>
        <translation>Back to %1</translation>
    </message>
    <message>
        <source>Grundton</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Kadenzfunktion</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>MIDI-Gerät</source>
        <translation>MIDI device</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Oktave</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>Akkord der Tonika</source>
        <translation>Tonic chord</translation>
    </message>
    <message>
        <source>Akkord der Subdominante, links</source>
        <translation>Subdominant chord, left</translation>
    </message>
    <message>
        <source>Akkord der Subdominante, rechts</source>
        <translation>Subdominant chord, right</translation>
    </message>
    <message>
        <source>Akkord der Dominante, links</source>
        <translation>Dominant chord, left</translation>
    </message>
    <message>
        <source>Akkord der Dominante, rechts</source>
        <translation>Dominant chord, right</translation>
    </message>
    <message>
        <source>Akkord der Tonikaparallele</source>
        <translation>Tonic parallel chord</translation>
    </message>
    <message>
        <source>Funktion der Subdominante, links</source>
        <translation>Subdominant function, left</translation>
    </message>
    <message>
        <source>Funktion der Subdominante, rechts</source>
        <translation>Subdominant function, right</translation>
    </message>
    <message>
        <source>Funktion der Dominante, links</source>
        <translation>Dominant function, left</translation>
    </message>
    <message>
        <source>Funktion der Dominante, rechts</source>
        <translation>Dominant function, right</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Die Einstellungen „%1“ sind keine gewöhnliche Datei; Kiravo liest und schreibt sie nicht.</source>
        <translation>The settings “%1” are no regular file; Kiravo neither reads nor writes them.</translation>
    </message>
</context>
<context>
    <name>ChordDrag</name>
    <message>
        <source>Der Akkord kann nicht gezogen werden: %1</source>
        <translation>The chord cannot be dragged: %1</translation>
    </message>
    <message>
        <source>Im Ordner für vorläufige Dateien „%1“ lässt sich kein Ordner anlegen.</source>
        <translation>No folder can be made in the folder for temporary files “%1”.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ lässt sich nicht anlegen.</source>
        <translation>The folder “%1” cannot be made.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: %1 [Optionen] [Datei]</source>
        <translation>Usage: %1 [options] [file]</translation>
    </message>
    <message>
        <source>%1: %2
%3; mehr mit --help.</source>
        <translation>%1: %2
%3; more with --help.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1%2“.</source>
        <translation>Unknown option “%1%2”.</translation>
    </message>
    <message>
        <source>Bei „%1“ fehlt der Wert.</source>
        <translation>“%1” lacks its value.</translation>
    </message>
    <message>
        <source>Die Befehlszeile ist nicht lesbar.</source>
        <translation>The command line cannot be read.</translation>
    </message>
    <message>
        <source>Bei „--midi-out“ fehlt der Name des Geräts.</source>
        <translation>“--midi-out” lacks the name of the device.</translation>
    </message>
    <message>
        <source>Bei „--export-midi“ fehlt der Name der Datei.</source>
        <translation>“--export-midi” lacks the name of the file.</translation>
    </message>
    <message>
        <source>Es kann nur eine Datei geöffnet werden.</source>
        <translation>Only one file can be opened.</translation>
    </message>
    <message>
        <source>

Zeigt die Kadenzakkorde und Tonleitern einer Tonart auf Klaviaturen und spielt sie
über MIDI.

Optionen:
  -h, --help          Zeigt diese Hilfe.
  -v, --version       Zeigt die Version.
  --midi-out NAME     Wählt beim Start das erste MIDI-Ausgabegerät, dessen Name NAME
                      enthält.
  --export-midi DATEI Schreibt die Akkorde in die MIDI-Datei DATEI und öffnet kein
                      Fenster.
  --progression FOLGE Schreibt dabei die Akkordfolge FOLGE, z. B. &quot;T S(p) D T:2&quot;
                      (Funktionen, je 4 Schläge oder :Schläge).
  --tempo BPM         Das Tempo dieser Folge, 30 bis 300 (sonst 100).

Argumente:
  Datei               Öffnet diese Datei als Dokument.
</source>
        <translation>

Shows the cadence chords and scales of a key on keyboards and plays them over MIDI.

Options:
  -h, --help          Shows this help.
  -v, --version       Shows the version.
  --midi-out NAME     Chooses at start the first MIDI output device whose name contains
                      NAME.
  --export-midi FILE  Writes the chords into the MIDI file FILE and opens no window.
  --progression STEPS Writes the chord progression STEPS instead, e.g. &quot;T S(p) D T:2&quot;
                      (functions, 4 beats each or :beats).
  --tempo BPM         The tempo of that progression, 30 to 300 (else 100).

Arguments:
  file                Opens this file as the document.
</translation>
    </message>
    <message>
        <source>„--progression“ und „--tempo“ gelten nur mit „--export-midi“.</source>
        <translation>“--progression” and “--tempo” only go with “--export-midi”.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Schritt einer Akkordfolge (erlaubt: T, t, Tp, S, S(p), SS, D, D(p), DD, ..., mit :1 bis :16 Schlägen).</source>
        <translation>“%1” is no step of a chord progression (allowed: T, t, Tp, S, S(p), SS, D, D(p), DD, ..., with :1 to :16 beats).</translation>
    </message>
    <message>
        <source>Eine Akkordfolge hat höchstens 32 Schritte.</source>
        <translation>A chord progression has at most 32 steps.</translation>
    </message>
    <message>
        <source>Die Akkordfolge ist leer.</source>
        <translation>The chord progression is empty.</translation>
    </message>
    <message>
        <source>Das Tempo „%1“ liegt nicht zwischen 30 und 300 Schlägen in der Minute.</source>
        <translation>The tempo “%1” is not between 30 and 300 beats a minute.</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>Sie existiert nicht.</source>
        <translation>It does not exist.</translation>
    </message>
    <message>
        <source>Der Zugriff ist nicht erlaubt.</source>
        <translation>Access is not allowed.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner.</source>
        <translation>That is a folder.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>That is no regular file.</translation>
    </message>
    <message>
        <source>Sie lässt sich nicht lesen.</source>
        <translation>It cannot be read.</translation>
    </message>
    <message>
        <source>Sie lässt sich nicht schreiben.</source>
        <translation>It cannot be written.</translation>
    </message>
    <message>
        <source>Den Ordner gibt es nicht.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Der Name ist zu lang.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>Der Name führt im Kreis.</source>
        <translation>The name leads round in a circle.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Der Speicherplatz des Benutzers ist voll.</source>
        <translation>The user&apos;s disk quota is full.</translation>
    </message>
    <message>
        <source>Sie ist schreibgeschützt.</source>
        <translation>It is read-only.</translation>
    </message>
</context>
<context>
    <name>HeardField</name>
    <message>
        <source>Gehört</source>
        <translation>Heard</translation>
    </message>
    <message>
        <source>Tonart: vermutlich %1 (%2)</source>
        <translation>Key: probably %1 (%2)</translation>
    </message>
    <message>
        <source>Gehört: %1</source>
        <translation>Heard: %1</translation>
    </message>
    <message>
        <source>Auch: %1</source>
        <translation>Also: %1</translation>
    </message>
    <message>
        <source>Davor: %1</source>
        <translation>Before: %1</translation>
    </message>
    <message>
        <source>%1; Doppelklick oder Eingabe übernimmt sie</source>
        <translation>%1; double-click or Enter takes it</translation>
    </message>
</context>
<context>
    <name>Kiravo</name>
    <message>
        <source>dur</source>
        <translation>major</translation>
    </message>
    <message>
        <source>moll (rein)</source>
        <translation>minor (natural)</translation>
    </message>
    <message>
        <source>moll (harmonisch)</source>
        <translation>minor (harmonic)</translation>
    </message>
    <message>
        <source>moll (melodisch hoch)</source>
        <translation>minor (melodic up)</translation>
    </message>
    <message>
        <source>moll (melodisch runter)</source>
        <translation>minor (melodic down)</translation>
    </message>
    <message>
        <source>Subdominante (auto)</source>
        <translation>Subdominant (auto)</translation>
    </message>
    <message>
        <source>S Durakk. auf dem Grundton</source>
        <translation>S major chord on the root</translation>
    </message>
    <message>
        <source>S(m) Mollakk. auf dem Grundton.</source>
        <translation>S(m) minor chord on the root</translation>
    </message>
    <message>
        <source>S(p) Mollpara. der Dur-Subdominante</source>
        <translation>S(p) minor relative of the major subdominant</translation>
    </message>
    <message>
        <source>S(p)# Durakk. auf dem Grundt. der S(p)</source>
        <translation>S(p)# major chord on the root of S(p)</translation>
    </message>
    <message>
        <source>S(m-p) Durparallele von S(m)</source>
        <translation>S(m-p) major relative of S(m)</translation>
    </message>
    <message>
        <source>SS Doppelsubdominate</source>
        <translation>SS double subdominant</translation>
    </message>
    <message>
        <source>SS(p) Mollparallele der SS</source>
        <translation>SS(p) minor relative of SS</translation>
    </message>
    <message>
        <source>Dominante (auto)</source>
        <translation>Dominant (auto)</translation>
    </message>
    <message>
        <source>D Durakk. auf dem Grundton</source>
        <translation>D major chord on the root</translation>
    </message>
    <message>
        <source>D(m) Mollakk. auf dem Grundton.</source>
        <translation>D(m) minor chord on the root</translation>
    </message>
    <message>
        <source>D(p) Mollpara. der Dur-Dominante</source>
        <translation>D(p) minor relative of the major dominant</translation>
    </message>
    <message>
        <source>D(p)# Durakk. auf dem Grundt. der D(p)</source>
        <translation>D(p)# major chord on the root of D(p)</translation>
    </message>
    <message>
        <source>D(m-p) Durparallele von D(m)</source>
        <translation>D(m-p) major relative of D(m)</translation>
    </message>
    <message>
        <source>DD Doppeldominate</source>
        <translation>DD double dominant</translation>
    </message>
    <message>
        <source>DD(p) Mollparallele der DD</source>
        <translation>DD(p) minor relative of DD</translation>
    </message>
    <message>
        <source>dur / moll</source>
        <translation>major / minor</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.-3</source>
        <translation>3rd inv./oct.-3</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.-3</source>
        <translation>2nd inv./oct.-3</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.-3</source>
        <translation>1st inv./oct.-3</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.-2</source>
        <translation>3rd inv./oct.-2</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.-2</source>
        <translation>2nd inv./oct.-2</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.-2</source>
        <translation>1st inv./oct.-2</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.-1</source>
        <translation>3rd inv./oct.-1</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.-1</source>
        <translation>2nd inv./oct.-1</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.-1</source>
        <translation>1st inv./oct.-1</translation>
    </message>
    <message>
        <source>-&gt;Grundstellung/Okt. 0</source>
        <translation>-&gt;Root position/oct. 0</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.1</source>
        <translation>1st inv./oct. 1</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.1</source>
        <translation>2nd inv./oct. 1</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.1</source>
        <translation>3rd inv./oct. 1</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.2</source>
        <translation>1st inv./oct. 2</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.2</source>
        <translation>2nd inv./oct. 2</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.2</source>
        <translation>3rd inv./oct. 2</translation>
    </message>
    <message>
        <source>1.Umkehrung/Okt.3</source>
        <translation>1st inv./oct. 3</translation>
    </message>
    <message>
        <source>2.Umkehrung/Okt.3</source>
        <translation>2nd inv./oct. 3</translation>
    </message>
    <message>
        <source>3.Umkehrung/Okt.3</source>
        <translation>3rd inv./oct. 3</translation>
    </message>
    <message>
        <source>D</source>
        <translation>M</translation>
    </message>
    <message>
        <source>M</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Grundton T</source>
        <translation>Tonic T</translation>
    </message>
    <message>
        <source>Kadenzfunktion</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>Midi</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>ALLES AUS</source>
        <translation>ALL OFF</translation>
    </message>
    <message>
        <source>Umkehrung:</source>
        <translation>Inversion:</translation>
    </message>
    <message>
        <source>Tonika Para. T/(p)</source>
        <translation>Tonic rel. T/(p)</translation>
    </message>
    <message>
        <source>Kanal:</source>
        <translation>Ch.:</translation>
    </message>
    <message>
        <source>Okt:</source>
        <translation>Oct:</translation>
    </message>
    <message>
        <source>Tonleiter</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Immer im Vorderung</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>Bild halten: Akkord</source>
        <translation>Hold picture: chord</translation>
    </message>
    <message>
        <source>moll</source>
        <translation>minor</translation>
    </message>
    <message>
        <source>Lage</source>
        <translation>Voicing</translation>
    </message>
    <message>
        <source>Grundstellung</source>
        <translation>Root position</translation>
    </message>
    <message>
        <source>1. Umkehrung</source>
        <translation>1st inversion</translation>
    </message>
    <message>
        <source>2. Umkehrung</source>
        <translation>2nd inversion</translation>
    </message>
    <message>
        <source>3. Umkehrung</source>
        <translation>3rd inversion</translation>
    </message>
    <message>
        <source>Weite Lage</source>
        <translation>Open position</translation>
    </message>
    <message>
        <source>Nah an der vorigen</source>
        <translation>Nearest to the last chord</translation>
    </message>
    <message>
        <source>zusammen</source>
        <translation>together</translation>
    </message>
    <message>
        <source>aufwärts</source>
        <translation>upwards</translation>
    </message>
    <message>
        <source>abwärts</source>
        <translation>downwards</translation>
    </message>
    <message>
        <source>C, C#, ... A#, B</source>
        <translation>C, C#, ... A#, B</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>International</source>
        <translation>International</translation>
    </message>
    <message>
        <source>Der MIDI-Ausgang wurde geöffnet.</source>
        <translation>The MIDI output was opened.</translation>
    </message>
    <message>
        <source>Das gewählte MIDI-Gerät ist nicht (mehr) vorhanden.</source>
        <translation>The chosen MIDI device is not (or no longer) there.</translation>
    </message>
    <message>
        <source>Das MIDI-System hat das Öffnen des Ausgangs abgelehnt.</source>
        <translation>The MIDI system refused to open the output.</translation>
    </message>
    <message>
        <source>Der interne Synthesizer hat keine Soundfont gefunden, die er laden kann. Installieren Sie eine General-MIDI-Soundfont (etwa das Paket timgm6mb-soundfont) oder nennen Sie ihren Pfad in der Umgebungsvariablen KIRAVO_SOUNDFONT.</source>
        <translation>The built-in synthesizer found no soundfont it can load. Install a General MIDI soundfont (such as the package timgm6mb-soundfont) or name its path in the environment variable KIRAVO_SOUNDFONT.</translation>
    </message>
    <message>
        <source>Der interne Synthesizer hat keine funktionierende Audioausgabe gefunden (PipeWire, PulseAudio, JACK oder ALSA).</source>
        <translation>The built-in synthesizer found no working audio output (PipeWire, PulseAudio, JACK or ALSA).</translation>
    </message>
    <message>
        <source>Der interne Synthesizer konnte nicht eingerichtet werden.</source>
        <translation>The built-in synthesizer could not be set up.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler beim Öffnen des MIDI-Ausgangs.</source>
        <translation>Unknown error while opening the MIDI output.</translation>
    </message>
    <message>
        <source>Version %1 vom %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Als &amp;MIDI-Datei exportieren...	Ctrl+E</source>
        <translation>Export as &amp;MIDI file...	Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Einstellungen...</source>
        <translation>&amp;Preferences...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgänig	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Ausscheiden	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Kopieren	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Einfügen	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Über Kiravo...</source>
        <translation>&amp;About Kiravo...</translation>
    </message>
    <message>
        <source>Kiravo Seite öffnen...</source>
        <translation>Open the Kiravo page...</translation>
    </message>
    <message>
        <source>Morvane Seite öffnen...</source>
        <translation>Open the Morvane page...</translation>
    </message>
    <message>
        <source>Über Kiravo...</source>
        <translation>About Kiravo...</translation>
    </message>
    <message>
        <source>Zur letzten Tonart zurück.</source>
        <translation>Back to the last key.</translation>
    </message>
    <message>
        <source>E-Mail Schreiben...</source>
        <translation>Write an e-mail...</translation>
    </message>
    <message>
        <source>&amp;Neu	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Speichern	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...	Ctrl+Shift+S</source>
        <translation>Save &amp;As...	Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Zur letzten Tonart zurück	Alt+Left</source>
        <translation>&amp;Back to the last key	Alt+Left</translation>
    </message>
    <message>
        <source>Akustischer Flügel</source>
        <translation>Acoustic Grand Piano</translation>
    </message>
    <message>
        <source>Heller Flügel</source>
        <translation>Bright Acoustic Piano</translation>
    </message>
    <message>
        <source>Elektrischer Flügel</source>
        <translation>Electric Grand Piano</translation>
    </message>
    <message>
        <source>Honky-Tonk-Klavier</source>
        <translation>Honky-tonk Piano</translation>
    </message>
    <message>
        <source>E-Piano 1</source>
        <translation>Electric Piano 1</translation>
    </message>
    <message>
        <source>E-Piano 2</source>
        <translation>Electric Piano 2</translation>
    </message>
    <message>
        <source>Cembalo</source>
        <translation>Harpsichord</translation>
    </message>
    <message>
        <source>Clavinet</source>
        <translation>Clavinet</translation>
    </message>
    <message>
        <source>Celesta</source>
        <translation>Celesta</translation>
    </message>
    <message>
        <source>Glockenspiel</source>
        <translation>Glockenspiel</translation>
    </message>
    <message>
        <source>Spieluhr</source>
        <translation>Music Box</translation>
    </message>
    <message>
        <source>Vibraphon</source>
        <translation>Vibraphone</translation>
    </message>
    <message>
        <source>Marimba</source>
        <translation>Marimba</translation>
    </message>
    <message>
        <source>Xylophon</source>
        <translation>Xylophone</translation>
    </message>
    <message>
        <source>Röhrenglocken</source>
        <translation>Tubular Bells</translation>
    </message>
    <message>
        <source>Hackbrett</source>
        <translation>Dulcimer</translation>
    </message>
    <message>
        <source>Zugriegelorgel</source>
        <translation>Drawbar Organ</translation>
    </message>
    <message>
        <source>Perkussive Orgel</source>
        <translation>Percussive Organ</translation>
    </message>
    <message>
        <source>Rockorgel</source>
        <translation>Rock Organ</translation>
    </message>
    <message>
        <source>Kirchenorgel</source>
        <translation>Church Organ</translation>
    </message>
    <message>
        <source>Harmonium</source>
        <translation>Reed Organ</translation>
    </message>
    <message>
        <source>Akkordeon</source>
        <translation>Accordion</translation>
    </message>
    <message>
        <source>Mundharmonika</source>
        <translation>Harmonica</translation>
    </message>
    <message>
        <source>Bandoneon</source>
        <translation>Tango Accordion</translation>
    </message>
    <message>
        <source>Akustische Gitarre (Nylon)</source>
        <translation>Acoustic Guitar (nylon)</translation>
    </message>
    <message>
        <source>Akustische Gitarre (Stahl)</source>
        <translation>Acoustic Guitar (steel)</translation>
    </message>
    <message>
        <source>E-Gitarre (Jazz)</source>
        <translation>Electric Guitar (jazz)</translation>
    </message>
    <message>
        <source>E-Gitarre (clean)</source>
        <translation>Electric Guitar (clean)</translation>
    </message>
    <message>
        <source>E-Gitarre (gedämpft)</source>
        <translation>Electric Guitar (muted)</translation>
    </message>
    <message>
        <source>Übersteuerte Gitarre</source>
        <translation>Overdriven Guitar</translation>
    </message>
    <message>
        <source>Verzerrte Gitarre</source>
        <translation>Distortion Guitar</translation>
    </message>
    <message>
        <source>Gitarren-Flageolett</source>
        <translation>Guitar Harmonics</translation>
    </message>
    <message>
        <source>Akustischer Bass</source>
        <translation>Acoustic Bass</translation>
    </message>
    <message>
        <source>E-Bass (Finger)</source>
        <translation>Electric Bass (finger)</translation>
    </message>
    <message>
        <source>E-Bass (Plektrum)</source>
        <translation>Electric Bass (pick)</translation>
    </message>
    <message>
        <source>Bundloser Bass</source>
        <translation>Fretless Bass</translation>
    </message>
    <message>
        <source>Slap-Bass 1</source>
        <translation>Slap Bass 1</translation>
    </message>
    <message>
        <source>Slap-Bass 2</source>
        <translation>Slap Bass 2</translation>
    </message>
    <message>
        <source>Synth-Bass 1</source>
        <translation>Synth Bass 1</translation>
    </message>
    <message>
        <source>Synth-Bass 2</source>
        <translation>Synth Bass 2</translation>
    </message>
    <message>
        <source>Violine</source>
        <translation>Violin</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>Violoncello</source>
        <translation>Cello</translation>
    </message>
    <message>
        <source>Kontrabass</source>
        <translation>Contrabass</translation>
    </message>
    <message>
        <source>Streicher-Tremolo</source>
        <translation>Tremolo Strings</translation>
    </message>
    <message>
        <source>Streicher-Pizzicato</source>
        <translation>Pizzicato Strings</translation>
    </message>
    <message>
        <source>Orchesterharfe</source>
        <translation>Orchestral Harp</translation>
    </message>
    <message>
        <source>Pauken</source>
        <translation>Timpani</translation>
    </message>
    <message>
        <source>Streicher 1</source>
        <translation>String Ensemble 1</translation>
    </message>
    <message>
        <source>Streicher 2</source>
        <translation>String Ensemble 2</translation>
    </message>
    <message>
        <source>Synth-Streicher 1</source>
        <translation>Synth Strings 1</translation>
    </message>
    <message>
        <source>Synth-Streicher 2</source>
        <translation>Synth Strings 2</translation>
    </message>
    <message>
        <source>Chor Aah</source>
        <translation>Choir Aahs</translation>
    </message>
    <message>
        <source>Stimmen Ooh</source>
        <translation>Voice Oohs</translation>
    </message>
    <message>
        <source>Synth-Stimme</source>
        <translation>Synth Voice</translation>
    </message>
    <message>
        <source>Orchesterschlag</source>
        <translation>Orchestra Hit</translation>
    </message>
    <message>
        <source>Trompete</source>
        <translation>Trumpet</translation>
    </message>
    <message>
        <source>Posaune</source>
        <translation>Trombone</translation>
    </message>
    <message>
        <source>Tuba</source>
        <translation>Tuba</translation>
    </message>
    <message>
        <source>Gedämpfte Trompete</source>
        <translation>Muted Trumpet</translation>
    </message>
    <message>
        <source>Horn</source>
        <translation>French Horn</translation>
    </message>
    <message>
        <source>Blechbläser</source>
        <translation>Brass Section</translation>
    </message>
    <message>
        <source>Synth-Blechbläser 1</source>
        <translation>Synth Brass 1</translation>
    </message>
    <message>
        <source>Synth-Blechbläser 2</source>
        <translation>Synth Brass 2</translation>
    </message>
    <message>
        <source>Sopransaxophon</source>
        <translation>Soprano Sax</translation>
    </message>
    <message>
        <source>Altsaxophon</source>
        <translation>Alto Sax</translation>
    </message>
    <message>
        <source>Tenorsaxophon</source>
        <translation>Tenor Sax</translation>
    </message>
    <message>
        <source>Baritonsaxophon</source>
        <translation>Baritone Sax</translation>
    </message>
    <message>
        <source>Oboe</source>
        <translation>Oboe</translation>
    </message>
    <message>
        <source>Englischhorn</source>
        <translation>English Horn</translation>
    </message>
    <message>
        <source>Fagott</source>
        <translation>Bassoon</translation>
    </message>
    <message>
        <source>Klarinette</source>
        <translation>Clarinet</translation>
    </message>
    <message>
        <source>Piccoloflöte</source>
        <translation>Piccolo</translation>
    </message>
    <message>
        <source>Querflöte</source>
        <translation>Flute</translation>
    </message>
    <message>
        <source>Blockflöte</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Panflöte</source>
        <translation>Pan Flute</translation>
    </message>
    <message>
        <source>Flaschenflöte</source>
        <translation>Blown Bottle</translation>
    </message>
    <message>
        <source>Shakuhachi</source>
        <translation>Shakuhachi</translation>
    </message>
    <message>
        <source>Pfeifen</source>
        <translation>Whistle</translation>
    </message>
    <message>
        <source>Okarina</source>
        <translation>Ocarina</translation>
    </message>
    <message>
        <source>Lead 1 (Rechteck)</source>
        <translation>Lead 1 (square)</translation>
    </message>
    <message>
        <source>Lead 2 (Sägezahn)</source>
        <translation>Lead 2 (sawtooth)</translation>
    </message>
    <message>
        <source>Lead 3 (Calliope)</source>
        <translation>Lead 3 (calliope)</translation>
    </message>
    <message>
        <source>Lead 4 (Chiff)</source>
        <translation>Lead 4 (chiff)</translation>
    </message>
    <message>
        <source>Lead 5 (Charang)</source>
        <translation>Lead 5 (charang)</translation>
    </message>
    <message>
        <source>Lead 6 (Stimme)</source>
        <translation>Lead 6 (voice)</translation>
    </message>
    <message>
        <source>Lead 7 (Quinten)</source>
        <translation>Lead 7 (fifths)</translation>
    </message>
    <message>
        <source>Lead 8 (Bass und Lead)</source>
        <translation>Lead 8 (bass + lead)</translation>
    </message>
    <message>
        <source>Pad 1 (New Age)</source>
        <translation>Pad 1 (new age)</translation>
    </message>
    <message>
        <source>Pad 2 (warm)</source>
        <translation>Pad 2 (warm)</translation>
    </message>
    <message>
        <source>Pad 3 (Polysynth)</source>
        <translation>Pad 3 (polysynth)</translation>
    </message>
    <message>
        <source>Pad 4 (Chor)</source>
        <translation>Pad 4 (choir)</translation>
    </message>
    <message>
        <source>Pad 5 (gestrichen)</source>
        <translation>Pad 5 (bowed)</translation>
    </message>
    <message>
        <source>Pad 6 (metallisch)</source>
        <translation>Pad 6 (metallic)</translation>
    </message>
    <message>
        <source>Pad 7 (Halo)</source>
        <translation>Pad 7 (halo)</translation>
    </message>
    <message>
        <source>Pad 8 (Sweep)</source>
        <translation>Pad 8 (sweep)</translation>
    </message>
    <message>
        <source>FX 1 (Regen)</source>
        <translation>FX 1 (rain)</translation>
    </message>
    <message>
        <source>FX 2 (Soundtrack)</source>
        <translation>FX 2 (soundtrack)</translation>
    </message>
    <message>
        <source>FX 3 (Kristall)</source>
        <translation>FX 3 (crystal)</translation>
    </message>
    <message>
        <source>FX 4 (Atmosphäre)</source>
        <translation>FX 4 (atmosphere)</translation>
    </message>
    <message>
        <source>FX 5 (Helligkeit)</source>
        <translation>FX 5 (brightness)</translation>
    </message>
    <message>
        <source>FX 6 (Kobolde)</source>
        <translation>FX 6 (goblins)</translation>
    </message>
    <message>
        <source>FX 7 (Echos)</source>
        <translation>FX 7 (echoes)</translation>
    </message>
    <message>
        <source>FX 8 (Sci-Fi)</source>
        <translation>FX 8 (sci-fi)</translation>
    </message>
    <message>
        <source>Sitar</source>
        <translation>Sitar</translation>
    </message>
    <message>
        <source>Banjo</source>
        <translation>Banjo</translation>
    </message>
    <message>
        <source>Shamisen</source>
        <translation>Shamisen</translation>
    </message>
    <message>
        <source>Koto</source>
        <translation>Koto</translation>
    </message>
    <message>
        <source>Kalimba</source>
        <translation>Kalimba</translation>
    </message>
    <message>
        <source>Dudelsack</source>
        <translation>Bagpipe</translation>
    </message>
    <message>
        <source>Fiedel</source>
        <translation>Fiddle</translation>
    </message>
    <message>
        <source>Shanai</source>
        <translation>Shanai</translation>
    </message>
    <message>
        <source>Glöckchen</source>
        <translation>Tinkle Bell</translation>
    </message>
    <message>
        <source>Agogo</source>
        <translation>Agogo</translation>
    </message>
    <message>
        <source>Steeldrums</source>
        <translation>Steel Drums</translation>
    </message>
    <message>
        <source>Holzblock</source>
        <translation>Woodblock</translation>
    </message>
    <message>
        <source>Taiko-Trommel</source>
        <translation>Taiko Drum</translation>
    </message>
    <message>
        <source>Melodische Tom</source>
        <translation>Melodic Tom</translation>
    </message>
    <message>
        <source>Synth-Trommel</source>
        <translation>Synth Drum</translation>
    </message>
    <message>
        <source>Rückwärts-Becken</source>
        <translation>Reverse Cymbal</translation>
    </message>
    <message>
        <source>Gitarren-Bundgeräusch</source>
        <translation>Guitar Fret Noise</translation>
    </message>
    <message>
        <source>Atemgeräusch</source>
        <translation>Breath Noise</translation>
    </message>
    <message>
        <source>Meeresrauschen</source>
        <translation>Seashore</translation>
    </message>
    <message>
        <source>Vogelgezwitscher</source>
        <translation>Bird Tweet</translation>
    </message>
    <message>
        <source>Telefonklingeln</source>
        <translation>Telephone Ring</translation>
    </message>
    <message>
        <source>Hubschrauber</source>
        <translation>Helicopter</translation>
    </message>
    <message>
        <source>Applaus</source>
        <translation>Applause</translation>
    </message>
    <message>
        <source>Schuss</source>
        <translation>Gunshot</translation>
    </message>
    <message>
        <source>Akkord&amp;folge</source>
        <translation>Chord pro&amp;gression</translation>
    </message>
    <message>
        <source>Akkordfolge &amp;abspielen	F5</source>
        <translation>&amp;Play the progression	F5</translation>
    </message>
</context>
<context>
    <name>KiravoDoc</name>
    <message>
        <source>Kiravo-Brett (*%1)</source>
        <translation>Kiravo board (*%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geöffnet werden: %2</source>
        <translation>The file %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht gespeichert werden: %2 Die alte Datei bleibt, wie sie war.</source>
        <translation>The file %1 cannot be saved: %2 The old file stays as it was.</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Sie ist zu groß für ein Kiravo-Brett.</source>
        <translation>It is too large for a Kiravo board.</translation>
    </message>
    <message>
        <source>Sie lässt sich nicht lesen.</source>
        <translation>It cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist kein Kiravo-Brett und wird nicht überschrieben. Bitte einen anderen Namen wählen.</source>
        <translation>The file %1 is no Kiravo board and is not overwritten. Please choose another name.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>MidiExport</name>
    <message>
        <source>Es gibt keinen Akkord zu schreiben.</source>
        <translation>There is no chord to write.</translation>
    </message>
    <message>
        <source>Die MIDI-Datei „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The MIDI file “%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>Als MIDI-Datei exportieren</source>
        <translation>Export as MIDI file</translation>
    </message>
    <message>
        <source>MIDI-Dateien (*.mid *.midi)</source>
        <translation>MIDI files (*.mid *.midi)</translation>
    </message>
</context>
<context>
    <name>MidiGroupControls</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>SessionLink</name>
    <message>
        <source>kiravo: Der Sitzungsverwalter lehnt Kiravo ab: %1</source>
        <translation>kiravo: The session manager refuses Kiravo: %1</translation>
    </message>
    <message>
        <source>kiravo: Kein Sitzungsverwalter unter NSM_URL (%1); Kiravo läuft ohne Sitzung.</source>
        <translation>kiravo: No session manager at NSM_URL (%1); Kiravo runs without a session.</translation>
    </message>
    <message>
        <source>kiravo: Der Sitzungsverwalter lehnt Kiravo ab: %1; Kiravo läuft ohne Sitzung.</source>
        <translation>kiravo: The session manager refuses Kiravo: %1; Kiravo runs without a session.</translation>
    </message>
</context>
<context>
    <name>WindowSystemStart</name>
    <message>
        <source>Die Fensterplattform „%1“ lässt sich nicht starten.</source>
        <translation>The window platform “%1” cannot be started.</translation>
    </message>
    <message>
        <source>Es ist keine Anzeige eingestellt (DISPLAY ist leer).</source>
        <translation>No display is set (DISPLAY is empty).</translation>
    </message>
    <message>
        <source>Die Anzeige „%1“ ist nicht erreichbar.</source>
        <translation>The display “%1” cannot be reached.</translation>
    </message>
    <message>
        <source>Kiravo kann kein Fenster öffnen: %1 Ohne Fenster schreibt „kiravo --export-midi DATEI“ die Akkorde in eine MIDI-Datei.</source>
        <translation>Kiravo cannot open a window: %1 Without a window, “kiravo --export-midi FILE” writes the chords into a MIDI file.</translation>
    </message>
</context>
<context>
    <name>kiravo::KiravoApp</name>
    <message>
        <source>Kein MIDI-Ausgabegerät hat „%1“ im Namen; Kiravo nimmt das erste der Liste.</source>
        <translation>No MIDI output device has “%1” in its name; Kiravo takes the first of the list.</translation>
    </message>
    <message>
        <source>Die Soundfont „%1“ ist keine lesbare Soundfont-Datei.</source>
        <translation>The soundfont “%1” is no readable soundfont file.</translation>
    </message>
    <message>
        <source>Die Soundfont „%1“ lässt sich nicht laden; Kiravo spielt mit „%2“.</source>
        <translation>The soundfont “%1” cannot be loaded; Kiravo plays with “%2”.</translation>
    </message>
    <message>
        <source>Die Soundfont „%1“ lässt sich nicht laden; der interne Synthesizer bleibt stumm.</source>
        <translation>The soundfont “%1” cannot be loaded; the built-in synthesizer stays silent.</translation>
    </message>
    <message>
        <source>Das zuletzt gewählte MIDI-Gerät „%1“ ist nicht da.</source>
        <translation>The MIDI device chosen last, “%1”, is not there.</translation>
    </message>
    <message>
        <source>Das zuletzt gewählte MIDI-Gerät „%1“ ist nicht da; es spielt „%2“.</source>
        <translation>The MIDI device chosen last, “%1”, is not there; “%2” plays.</translation>
    </message>
    <message>
        <source>Kiravo kann den Ordner „%1“ der Sitzung nicht anlegen.</source>
        <translation>Kiravo cannot make the session’s folder “%1”.</translation>
    </message>
    <message>
        <source>Brett geladen</source>
        <translation>Board loaded</translation>
    </message>
    <message>
        <source>Nicht alles gelesen: %1</source>
        <translation>Not everything was read: %1</translation>
    </message>
    <message>
        <source>Brett geladen, nicht alles gelesen</source>
        <translation>Board loaded, not everything read</translation>
    </message>
    <message>
        <source>Brett gespeichert</source>
        <translation>Board saved</translation>
    </message>
    <message>
        <source>Die Sitzung hat Kiravo noch keinen Ordner gegeben.</source>
        <translation>The session has not given Kiravo a folder yet.</translation>
    </message>
    <message>
        <source>Die Sitzung kann nicht gespeichert werden: „%1“: %2</source>
        <translation>The session cannot be saved: “%1”: %2</translation>
    </message>
</context>
<context>
    <name>kiravo::KiravoView</name>
    <message>
        <source>MIDI-Gerät „%1“ getrennt</source>
        <translation>MIDI device “%1” disconnected</translation>
    </message>
    <message>
        <source>Taste %1 oder MIDI-Note %2 (%3)</source>
        <translation>Key %1 or MIDI note %2 (%3)</translation>
    </message>
    <message>
        <source>Kein Ton: kein MIDI-Gerät verbunden</source>
        <translation>No sound: no MIDI device connected</translation>
    </message>
    <message>
        <source>%1 Schritte</source>
        <translation>%1 steps</translation>
    </message>
</context>
<context>
    <name>kiravo::LiveInputLink</name>
    <message>
        <source>Die Akkordfolge spielt über JACK: den internen Synthesizer mit JACK oder einen JACK-Ausgang wählen</source>
        <translation>The progression plays through JACK: choose the built-in synthesizer with JACK or a JACK output</translation>
    </message>
</context>
<context>
    <name>kiravo::MidiInputLink</name>
    <message>
        <source>MIDI-Eingang „%1“ fehlt; Kiravo verbindet ihn, sobald es ihn gibt.</source>
        <translation>MIDI input “%1” is missing; Kiravo connects it as soon as it is there.</translation>
    </message>
    <message>
        <source>MIDI-Eingang überlastet: %1 Nachrichten verworfen</source>
        <translation>MIDI input overloaded: %1 messages dropped</translation>
    </message>
</context>
<context>
    <name>kiravo::PreferencesDialog</name>
    <message>
        <source>Einstellungen</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Die sieben MIDI-Noten ab dieser spielen die Akkordbilder der Tasten 1 bis 7.</source>
        <translation>The seven MIDI notes from this one up play the chord pictures of the keys 1 to 7.</translation>
    </message>
    <message>
        <source>Tiefste &amp;Auslösenote:</source>
        <translation>Lowest &amp;trigger note:</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1 (nicht vorhanden)</source>
        <translation>%1 (not there)</translation>
    </message>
    <message>
        <source>Diese MIDI-Quelle verbindet Kiravo beim Start mit seinem Eingang.</source>
        <translation>Kiravo connects this MIDI source to its input at start.</translation>
    </message>
    <message>
        <source>MIDI-&amp;Eingang verbinden:</source>
        <translation>Connect MIDI &amp;input:</translation>
    </message>
    <message>
        <source>So heißen die Noten und Tonarten auf dem ganzen Brett; gespielt wird dasselbe.</source>
        <translation>How the notes and keys are named on the whole board; what plays stays the same.</translation>
    </message>
    <message>
        <source>&amp;Notennamen:</source>
        <translation>&amp;Note names:</translation>
    </message>
    <message>
        <source>Wie ein Akkord angeschlagen wird: alle Töne zugleich oder nacheinander.</source>
        <translation>How a chord is struck: all notes at once or one after the other.</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Abstand zwischen zwei Tönen des Anschlags</source>
        <translation>Gap between two notes of the strum</translation>
    </message>
    <message>
        <source>An&amp;schlag:</source>
        <translation>&amp;Strum:</translation>
    </message>
    <message>
        <source>Gilt ab dem nächsten Start.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source>S&amp;prache:</source>
        <translation>L&amp;anguage:</translation>
    </message>
    <message>
        <source>So stark klingen die Akkorde der Zifferntasten, der Leertaste und der Maus (1 bis 127).</source>
        <translation>How hard the chords of the digit keys, the space bar and the mouse sound (1 to 127).</translation>
    </message>
    <message>
        <source>Anschlag der &amp;Tasten:</source>
        <translation>Key &amp;velocity:</translation>
    </message>
    <message>
        <source>keines</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Dieses General-MIDI-Instrument stellt Kiravo auf dem Kanal des Bretts ein; bei „keines“ bleibt das Instrument des Geräts.</source>
        <translation>Kiravo sets this General MIDI instrument on the board&apos;s channel; with “none” the device keeps its instrument.</translation>
    </message>
    <message>
        <source>&amp;Instrument:</source>
        <translation>&amp;Instrument:</translation>
    </message>
    <message>
        <source>MIDI-&amp;Clock senden</source>
        <translation>Send MIDI &amp;clock</translation>
    </message>
    <message>
        <source>Während die Akkordfolge spielt, sendet Kiravo auf Kiravo:out den MIDI-Takt (24 je Viertel) mit Start und Stopp.</source>
        <translation>While the progression plays, Kiravo sends MIDI clock (24 per quarter) with start and stop on Kiravo:out.</translation>
    </message>
</context>
<context>
    <name>kiravo::ProgressionStrip</name>
    <message>
        <source>Schritte der Akkordfolge</source>
        <translation>Steps of the progression</translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Letzten löschen</source>
        <translation>Delete last</translation>
    </message>
    <message>
        <source>Leeren</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Schläge:</source>
        <translation>Beats:</translation>
    </message>
    <message>
        <source>Schläge des Schritts</source>
        <translation>Beats of the step</translation>
    </message>
    <message>
        <source>Schritt nach links</source>
        <translation>Step to the left</translation>
    </message>
    <message>
        <source>Schritt nach rechts</source>
        <translation>Step to the right</translation>
    </message>
    <message>
        <source>Kadenz</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>&amp;Tempo:</source>
        <translation>&amp;Tempo:</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Schleife</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Abspielen und anhalten (F5)</source>
        <translation>Play and stop (F5)</translation>
    </message>
    <message>
        <source>&amp;Einzählen</source>
        <translation>&amp;Count-in</translation>
    </message>
    <message>
        <source>Ein Takt Klicks vor dem ersten Schritt</source>
        <translation>A bar of clicks before the first step</translation>
    </message>
    <message>
        <source>Kl&amp;ick</source>
        <translation>Cl&amp;ick</translation>
    </message>
    <message>
        <source>Ein Klick auf jedem Schlag, auf Kanal 10</source>
        <translation>A click on every beat, on channel 10</translation>
    </message>
    <message>
        <source>Die Akkordfolge kann nicht gezogen werden: %1</source>
        <translation>The progression cannot be dragged: %1</translation>
    </message>
    <message>
        <source>&amp;Kadenz</source>
        <translation>&amp;Cadence</translation>
    </message>
    <message>
        <source>Sch&amp;leife</source>
        <translation>&amp;Loop</translation>
    </message>
    <message>
        <source>Einzählen</source>
        <translation>Count-in</translation>
    </message>
    <message>
        <source>Klick</source>
        <translation>Click</translation>
    </message>
</context>
</TS>
