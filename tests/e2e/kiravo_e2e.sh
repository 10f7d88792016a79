#!/usr/bin/env bash
# Drives the real program in a real window against a real MIDI peer: its own Xvfb, then
# `kiravo --midi-out midi-monitor`, xdotool for the user and screenshots for what the user sees.
# Runs inside tests/support/with-jack-peer.sh, which provides the JACK server and the monitor.
#
#   kiravo_e2e.sh PROGRAM SCREENSHOT_FOLDER DROP_TARGET CONTROLLER
#
# DROP_TARGET is a window that takes drops as a DAW or file manager would (drop_target.cpp);
# CONTROLLER plays MIDI messages into a JACK port as a keyboard would (jack_midi_send.cpp).
set -euo pipefail

[[ $# -eq 4 ]] || { echo "usage: $0 PROGRAM SCREENSHOT_FOLDER DROP_TARGET CONTROLLER" >&2; exit 2; }
program=$1
shots=$2
drop_target=$3
controller=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dump=${KIRAVO_MIDI_DUMP:?run me through tests/support/with-jack-peer.sh}

for tool in Xvfb xdotool xprop import python3; do
  if ! command -v "$tool" >/dev/null; then
    [[ -n ${CI:-} ]] && { echo "$tool is missing" >&2; exit 1; }
    echo "$tool is missing: skipped" >&2
    exit 77
  fi
done

rm -rf "$shots"
mkdir -p "$shots/config" "$shots/runtime"
chmod 700 "$shots/runtime"

xvfb=
kiravo=
target=
stop() {
  local pid=$1 tick
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((tick = 0; tick < 50; tick++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  local status=$?
  trap - EXIT
  [[ -n $kiravo ]] && stop "$kiravo"
  [[ -n $target ]] && stop "$target"
  [[ -n $xvfb ]] && stop "$xvfb"
  cp "$dump" "$shots/midi-monitor.txt" 2>/dev/null || true
  if [[ $status -ne 0 && $status -ne 77 ]]; then
    echo "screenshots and logs: $shots" >&2
    [[ -s $shots/kiravo.log ]] && { echo "--- kiravo.log"; tail -n 20 "$shots/kiravo.log"; } >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "e2e: $*" >&2
  exit 1
}
check() { python3 "$here/screen_check.py" "$@"; }

# Polls the command for up to `seconds`; true once it succeeds.
within() {
  local seconds=$1 tick
  shift
  for ((tick = 0; tick < seconds * 10; tick++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# --- A display of our own: Xvfb picks a free number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$shots/display" >"$shots/xvfb.log" 2>&1 &
xvfb=$!
within 10 test -s "$shots/display" || fail "Xvfb did not start: $(tail -n 3 "$shots/xvfb.log")"
export DISPLAY=:$(head -n 1 "$shots/display")

# --- The program, on the monitor's port.
export XDG_CONFIG_HOME=$shots/config XDG_RUNTIME_DIR=$shots/runtime QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$program" --midi-out midi-monitor >"$shots/kiravo.log" 2>&1 &
kiravo=$!

find_window() { xdotool search --name '^ - Kiravo$' | head -n 1; }
for ((tick = 0; ; tick++)); do
  win=$(find_window 2>/dev/null || true)
  [[ -n $win ]] && break
  kill -0 "$kiravo" 2>/dev/null || fail "kiravo ended before its window appeared"
  ((tick < 300)) || fail "no window with the caption \" - Kiravo\" within 30 s"
  sleep 0.1
done

caption=$(xdotool getwindowname "$win")
[[ $caption == " - Kiravo" ]] || fail "caption is \"$caption\", expected \" - Kiravo\""
echo "caption \"$caption\""

eval "$(xdotool getwindowgeometry --shell "$win")"
winx=$X winy=$Y width=$WIDTH height=$HEIGHT
formw=617 formh=434
# The form fills the window's width and lies below menu bar and toolbar.
formy=$((height - formh))
((width == formw)) || fail "window is $width x $height; the form is $formw wide"
((formy > 30 && formy < 100)) || fail "window is $width x $height; no room for menu and toolbar"
echo "window $width x $height at $winx,$winy"

hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q "minimum size: $width by $height" <<<"$hints" &&
  grep -q "maximum size: $width by $height" <<<"$hints" ||
  fail "the window's size is not fixed: $hints"
read -r _ _ flags functions decorations _ < <(xprop -id "$win" _MOTIF_WM_HINTS | tr -d ',')
((flags & 1 && !(functions & 0x10))) || fail "the window offers maximising (functions $functions)"
((flags & 2 && !(decorations & 0x40))) || fail "the window has a maximise box (decorations $decorations)"
echo "fixed size, no maximise box"

shot() { import -window "$win" "$shots/$1.png"; }
# Takes screenshots until the board shows the state, for up to `seconds`.
board_shows() {
  local name=$1 state=$2 seconds=$3 tick
  for ((tick = 0; tick < seconds * 2; tick++)); do
    shot "$name"
    check board "$shots/$name.png" 0 "$formy" "$state" >"$shots/$name.txt" && {
      cat "$shots/$name.txt"
      return 0
    }
    sleep 0.5
  done
  fail "$(cat "$shots/$name.txt")"
}
# Screen point of a spot given in form pixels.
at_form() { echo $((winx + $1)) $((winy + formy + $2)); }

# --- The start-up board: key C, "dur", the four variants at their start positions.
board_shows start start 20

# --- A press and a release on the upper tonic panel give three note-ons and three note-offs.
lines=$(wc -l <"$dump")
read -r px py < <(at_form $((108 + 98)) $((28 + 25)))
xdotool mousemove "$px" "$py" mousedown 1
sleep 0.3
xdotool mouseup 1
six_notes() { [[ $(check midi "$dump" "$lines" | wc -l) -ge 6 ]]; }
within 5 six_notes || true
played=$(check midi "$dump" "$lines" | paste -sd ',')
expected="90 3c 7f,90 40 7f,90 43 7f,80 3c 7f,80 40 7f,80 43 7f"
[[ $played == "$expected" ]] || fail "panel 1002 sent [$played], expected [$expected]"
echo "panel 1002: $played"

# Waits for `count` note messages after line `lines` of the dump and checks them.
notes_after() {
  local what=$1 count=$2 expected=$3 played
  enough() { [[ $(check midi "$dump" "$lines" | wc -l) -ge $count ]]; }
  within 5 enough || true
  sleep 0.2
  played=$(check midi "$dump" "$lines" | paste -sd ',')
  [[ $played == "$expected" ]] || fail "$what sent [$played], expected [$expected]"
  echo "$what: $played"
}

# --- Digit key 5 held plays the left dominant, G major, until it goes up; the focus stays where
#     it was, on the key list.
xdotool windowfocus --sync "$win"
lines=$(wc -l <"$dump")
xdotool keydown 5
sleep 0.3
xdotool keyup 5
notes_after "digit key 5" 6 "90 43 7f,90 47 7f,90 4a 7f,80 43 7f,80 47 7f,80 4a 7f"

# --- A controller on Kiravo:in: trigger note F#2 at velocity 80 plays the tonic parallel, A
#     minor, at that velocity until its note-off.
lines=$(wc -l <"$dump")
"$controller" Kiravo:in "90 2a 50" wait:300 "80 2a 00" >"$shots/controller.log" 2>&1 ||
  fail "the controller could not play into Kiravo:in: $(cat "$shots/controller.log")"
notes_after "trigger note 42" 6 "90 45 50,90 48 50,90 4c 50,80 45 7f,80 48 7f,80 4c 7f"

# --- Ctrl held, the upper tonic panel dragged onto another program's window: it gets "T: C dur" as
#     a MIDI file, as its URL and as audio/midi, and the press plays nothing.
mkdir -p "$shots/drop"
"$drop_target" "$shots/drop" >"$shots/drop-target.log" 2>&1 &
target=$!
drop_window() { xdotool search --name '^kiravo-drop-target$' | head -n 1; }
within 10 drop_window || fail "the drop target's window did not appear"
eval "$(xdotool getwindowgeometry --shell "$(drop_window)")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
lines=$(wc -l <"$dump")
read -r px py < <(at_form $((108 + 98)) $((28 + 25)))
xdotool mousemove "$px" "$py" keydown ctrl mousedown 1
for ((step = 1; step <= 20; step++)); do
  xdotool mousemove $((px + (tx - px) * step / 20)) $((py + (ty - py) * step / 20))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1 keyup ctrl
within 10 test -s "$shots/drop/formats" || fail "the drop target got no drop (see drop-target.log)"
grep -qx 'audio/midi' "$shots/drop/formats" && grep -qx 'text/uri-list' "$shots/drop/formats" ||
  fail "the drop offered [$(paste -sd ' ' "$shots/drop/formats")]"
grep -q '^file:///.*/T - C dur\.mid$' "$shots/drop/urls" || fail "the drop's URL is $(cat "$shots/drop/urls")"
cmp -s "$shots/drop/file" "$shots/drop/audio-midi" || fail "the dropped file and audio/midi differ"
[[ $(head -c 4 "$shots/drop/file") == MThd ]] && grep -aq 'T: C dur' "$shots/drop/file" ||
  fail "the dropped file is no MIDI file of \"T: C dur\""
wait "$target" || fail "the drop target ended with an error"
target=
sleep 0.3
[[ -z $(check midi "$dump" "$lines") ]] || fail "the Ctrl-drag played [$(check midi "$dump" "$lines" | paste -sd ',')]"
echo "Ctrl-drag of panel 1002: $(cat "$shots/drop/urls"), $(stat -c %s "$shots/drop/file") bytes, no notes"

# --- The left subdominant button ("F") moves the board to F: the upper tonic panel marks F, A and C.
read -r px py < <(at_form 39 184)
xdotool mousemove "$px" "$py" click 1
board_shows subdominant F 10

# --- Ctrl+N brings back the start-up board in C.
xdotool windowfocus --sync "$win"
xdotool key ctrl+n
board_shows renewed start 10
caption=$(xdotool getwindowname "$win")
[[ $caption == " - Kiravo" ]] || fail "caption after Ctrl+N is \"$caption\""

# --- "Immer im Vorderung" changes nothing of the window itself: not hidden, moved or resized.
geometry() { xwininfo -id "$win" | grep -E 'Absolute|Width|Height|Map State' | tr -s ' ' | paste -sd ' '; }
before=$(geometry)
read -r px py < <(at_form 17 424)
for turn in on off; do
  xdotool mousemove "$px" "$py" click 1
  sleep 0.5
  [[ $(find_window) == "$win" ]] || fail "always on top $turn: the window was made anew"
  after=$(geometry)
  [[ $after == "$before" ]] || fail "always on top $turn: window was [$before], is [$after]"
done
echo "always on top on and off: window kept as it was ($before)"

# --- The About box opens from the toolbar's question mark and closes on a click.
shot toolbar
read -r qx qy < <(check find "$shots/toolbar.png" 0 0 "$width" "$formy" ffe000) ||
  fail "no yellow question mark on the toolbar (see toolbar.png)"
xdotool mousemove $((winx + qx)) $((winy + qy)) click 1
about_window() {
  local id
  for id in $(xdotool search --onlyvisible --class kiravo 2>/dev/null); do
    [[ $id == "$win" ]] && continue
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [[ $WIDTH == 480 && $HEIGHT == 202 ]] && { echo "$id"; return 0; }
  done
  return 1
}
within 10 about_window || fail "no About box of 480 x 202 after a click on the question mark"
about=$(about_window)
eval "$(xdotool getwindowgeometry --shell "$about")"
import -window "$about" "$shots/about.png"
check about "$shots/about.png" 0 0 || fail "the About box does not show its picture"
xdotool mousemove $((X + 300)) $((Y + 150)) click 1
within 5 bash -c "! xdotool search --onlyvisible --class kiravo | grep -qx $about" ||
  fail "the About box stayed open after a click"
echo "About box at $X,$Y opened and closed"

# --- The "Akkordfolge" strip from the Bearbeiten menu, T-S-D-T from its cadence menu, loop on,
#     tempo 240: F5 plays it round after round at the monitor, F5 stops it, every note ended.
xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
plain_height=$HEIGHT
xdotool key alt+b
sleep 0.5
xdotool key f
grown() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  ((HEIGHT > plain_height))
}
within 5 grown || fail "Bearbeiten > Akkordfolge did not show the strip (height $plain_height)"
xdotool key alt+k
sleep 0.5
import -window root "$shots/cadences.png"  # the open menu is a window of its own
xdotool key Down Return
sleep 0.3
xdotool key alt+l
sleep 0.3
xdotool key alt+t
sleep 0.3
xdotool key ctrl+a
xdotool type 240
xdotool key Tab
sleep 0.3
shot strip
lines=$(wc -l <"$dump")
xdotool key F5
# A round of four steps of four beats lasts 4 s at 240 BPM.
cadence="60.64.67 65.69.72 67.71.74 60.64.67"
two_rounds() { check rounds "$dump" "$lines" 2 $cadence; }
within 12 two_rounds || fail "$(check rounds "$dump" "$lines" 2 $cadence)"
check rounds "$dump" "$lines" 2 $cadence
xdotool key F5
sleep 0.5
stopped=$(wc -l <"$dump")
sleep 1
[[ -z $(check midi "$dump" "$stopped") ]] ||
  fail "F5 did not stop the progression: [$(check midi "$dump" "$stopped" | paste -sd ',')]"
check balanced "$dump" || fail "notes left sounding after the progression stopped"
echo "progression played in loop and stopped"

# --- "&Beenden" ends the program with exit code 0.
xdotool windowfocus --sync "$win"
xdotool key alt+d
sleep 0.5
import -window root "$shots/menu.png"  # the open menu is a window of its own
xdotool key b
within 20 bash -c "! kill -0 $kiravo" || fail "kiravo still runs after \"&Beenden\""
status=0
wait "$kiravo" || status=$?
kiravo=
((status == 0)) || fail "kiravo ended with exit code $status"
echo "ended with exit code 0"

# --- Every note the program switched on, it switched off.
check balanced "$dump" || fail "notes left sounding"

# --- A quiet terminal: no trace lines and no lines of the ALSA or JACK libraries by default.
if grep -E '^(ALSA lib|Cannot connect to server|jack_client_open)|out open|starting up' \
  "$shots/kiravo.log" >&2; then
  fail "the terminal was not quiet (see kiravo.log)"
fi
echo "terminal quiet"
