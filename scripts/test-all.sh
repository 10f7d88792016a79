#!/usr/bin/env bash
# Installs what Kiravo needs, builds it twice (plain and with ASan+UBSan) and runs every test in both.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh

jobs=$(nproc)
status=0
for variant in debug sanitize; do
  dir="build/$variant"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKIRAVO_WERROR=ON)
  [[ $variant == sanitize ]] && flags+=(-DKIRAVO_SANITIZE=ON)
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
  cmake --build "$dir" --parallel "$jobs"
  echo "== $variant tests"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600 || status=1
done
exit $status
