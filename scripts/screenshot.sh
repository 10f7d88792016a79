#!/usr/bin/env bash
# Takes the README's picture of the window from the real program under an Xvfb of its own: the
# start-up board while the subdominant (digit 3) sounds. Writes docs/kiravo-window.png.
#
#   bash scripts/screenshot.sh [PROGRAM]      # PROGRAM defaults to build/release/app/kiravo
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
program=${1:-build/release/app/kiravo}
if [[ ! -x $program ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRAVO_BUILD_TESTS=OFF \
    -DKIRAVO_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release --parallel "$(nproc)" --target kiravo >/dev/null
fi
# A JACK server and MIDI monitor of their own (the project's peer script), so that the board plays
# on a real port and no audio device is needed.
if [[ -z ${KIRAVO_MIDI_DUMP:-} ]]; then
  exec bash tests/support/with-jack-peer.sh -m midi-monitor -- bash "$0" "$program"
fi
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb= kiravo=
cleanup() {
  [[ -n $kiravo ]] && kill "$kiravo" 2>/dev/null && wait "$kiravo" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for ((i = 0; i < 100; i++)); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# A home of its own: the start-up board and preferences, nothing of the user's read or changed.
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime HOME=$work QT_QPA_PLATFORM=xcb \
  "$program" --midi-out midi-monitor >"$work/kiravo.log" 2>&1 &
kiravo=$!
win=
for ((i = 0; i < 300; i++)); do
  win=$(xdotool search --name ' - Kiravo$' 2>/dev/null | head -n 1 || true)
  [[ -n $win ]] && break
  sleep 0.1
done
[[ -n $win ]] || { echo "no Kiravo window: $(tail -n 3 "$work/kiravo.log")" >&2; exit 1; }
sleep 1
xdotool windowfocus --sync "$win"
xdotool keydown 3
sleep 0.5
import -window "$win" docs/kiravo-window.png
xdotool keyup 3
echo "docs/kiravo-window.png"
