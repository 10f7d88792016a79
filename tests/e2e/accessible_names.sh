#!/usr/bin/env bash
# The real program under an Xvfb of its own on a desktop accessibility bus of its own, read by
# accessible_names.py as a screen reader reads it. Runs inside dbus-run-session and
# tests/support/with-jack-peer.sh (the program plays on the monitor's port, no audio needed).
#
#   accessible_names.sh PROGRAM WORK_FOLDER
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 PROGRAM WORK_FOLDER" >&2; exit 2; }
program=$1
work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
reader=/usr/bin/python3  # Debian's, which has pyatspi
if [[ ! -x $launcher ]] || ! "$reader" -c 'import pyatspi' 2>/dev/null; then
  [[ -n ${CI:-} ]] && { echo "at-spi2-core or python3-pyatspi is missing" >&2; exit 1; }
  echo "at-spi2-core or python3-pyatspi is missing: skipped" >&2
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$program" --midi-out midi-monitor >"$work/kiravo.log" 2>&1 &
pids+=($!)
"$reader" "$here/accessible_names.py"
