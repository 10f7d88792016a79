#!/usr/bin/env bash
# CPU and repaint per key change, chord type, digit key and trigger of the tree at hand beside
# earlier trees, on a JACK server of its own (dummy driver), offscreen: the same probe built in
# each, median of interleaved rounds, and the ratios.
#
#   refresh_cost.sh BUILD_FOLDER [--before NAME=REVISION]... [--rounds N]
#
# BUILD_FOLDER is a configured build of this tree (a release build, as the earlier trees get). An
# earlier tree is the commit's files, unpacked with `git archive` into
# BUILD_FOLDER/refresh-cost/COMMIT/ with this tree's probe beside its benchmarks, and built there
# (release, no tests, no plugin); it stays for the next run. Without --before: the tree before
# panels were repainted only when their pictures changed, and the tree before trigger notes were
# played in the JACK process callback.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
usage() {
  echo "usage: $0 BUILD_FOLDER [--before NAME=REVISION]... [--rounds N]" >&2
  exit 2
}
[[ $# -ge 1 ]] || usage
build=$(cd "$1" && pwd)
shift
befores=()
rounds=10
while [[ $# -gt 0 ]]; do
  case $1 in
    --before) [[ $# -ge 2 && $2 == *=* ]] || usage; befores+=("$2"); shift 2 ;;
    --rounds) [[ $# -ge 2 ]] || usage; rounds=$2; shift 2 ;;
    *) usage ;;
  esac
done
if [[ ${#befores[@]} -eq 0 ]]; then
  befores=(before-repaint=94f692b50213c316d0ad647f05a98f77dc3b5d36^
           before-live=b9461cb7d013089ed68bebddecfebf91a60a6331)
fi
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 77; }

cmake --build "$build" --parallel 4 --target refresh_cost_probe >/dev/null
trees=("after=$build/bench/shell/refresh_cost_probe")
for before in "${befores[@]}"; do
  name=${before%%=*}
  commit=$(git -C "$top" rev-parse --verify "${before#*=}^{commit}")
  place=$build/refresh-cost/$commit
  if [[ ! -d $place/src ]]; then
    mkdir -p "$place/src.part"
    git -C "$top" archive "$commit" | tar -x -C "$place/src.part"
    mv "$place/src.part" "$place/src"
  fi
  cp "$here/refresh_cost_probe.cpp" "$here/refresh_cost_probe.cmake" "$place/src/bench/shell/"
  grep -q 'refresh_cost_probe.cmake' "$place/src/bench/shell/CMakeLists.txt" ||
    printf '\ninclude(refresh_cost_probe.cmake)\n' >>"$place/src/bench/shell/CMakeLists.txt"
  echo "building $name (${commit:0:7}) in $place/build" >&2
  cmake -S "$place/src" -B "$place/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKIRAVO_BUILD_TESTS=OFF -DKIRAVO_BUILD_PLUGIN=OFF >/dev/null
  cmake --build "$place/build" --parallel 4 --target refresh_cost_probe >/dev/null
  trees+=("$name=$place/build/bench/shell/refresh_cost_probe")
done

exec bash "$top/tests/support/with-jack-peer.sh" -- \
  python3 "$here/refresh_cost.py" --rounds "$rounds" "${trees[@]}"
