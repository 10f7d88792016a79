#!/usr/bin/env bash
# Time to the main window's first map, Kiravo beside a minimal Qt Widgets window, on a JACK server
# of its own (dummy driver): median of interleaved rounds and the ratio.
#
#   first_map.sh BUILD_FOLDER [--rounds N]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:?usage: first_map.sh BUILD_FOLDER [--rounds N]}
shift
for tool in python3 Xvfb xev xprop stdbuf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 77; }
done
exec bash "$top/tests/support/with-jack-peer.sh" -- \
  python3 "$here/first_map.py" "$build/app/kiravo" "$build/bench/shell/minimal_window" "$@"
