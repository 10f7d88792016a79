#!/usr/bin/env bash
# Measures Kiravo beside VMPK on this machine and prints the ratios: start to the main window,
# memory, idle CPU and context switches with the synth open, and the start without audio output.
# Installs nothing. Builds Kiravo's release program (build/release, as scripts/run.sh does) unless
# --kiravo names a program; the other options go to compare_with_vmpk.py (--help lists them).
#
#   compare_with_vmpk.sh [--kiravo PROGRAM] [--rounds N] [--settle S] [--idle S] [--after S]
#
# Exits 77 when VMPK or a tool it needs is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)

kiravo=
args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --kiravo)
      [[ $# -ge 2 ]] || { echo "--kiravo needs a program" >&2; exit 2; }
      kiravo=$2
      shift 2
      ;;
    -h | --help)
      sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exec python3 "$here/compare_with_vmpk.py" --help
      ;;
    *) args+=("$1"); shift ;;
  esac
done

if ! command -v vmpk >/dev/null; then
  echo "VMPK is not installed (Debian package vmpk), so there is nothing to compare against;" \
    "this script installs nothing." >&2
  exit 77
fi
for tool in python3 Xvfb xev xprop xmessage xdotool stdbuf jackd jack_lsp jack_wait; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (see scripts/packages.txt); this script installs nothing." >&2
    exit 77
  fi
done

if [[ -z $kiravo ]]; then
  echo "== building build/release" >&2
  cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKIRAVO_BUILD_TESTS=OFF -DKIRAVO_BUILD_BENCH=OFF >&2
  cmake --build "$top/build/release" --parallel "$(nproc)" --target kiravo >&2
  kiravo=$top/build/release/app/kiravo
fi
[[ -x $kiravo ]] || { echo "$kiravo is not a program" >&2; exit 2; }

exec bash "$top/tests/support/with-jack-peer.sh" -- \
  python3 "$here/compare_with_vmpk.py" --kiravo "$kiravo" "${args[@]}"
