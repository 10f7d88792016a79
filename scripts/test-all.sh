#!/usr/bin/env bash
# Installs what Kiravo needs, builds it twice (plain and with ASan+UBSan) and runs every test in both,
# then builds the libFuzzer targets with clang and gives each a short run.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh

jobs=$(nproc)
status=0
# fuzz: the libFuzzer targets (clang), each in a short seeded run from its committed corpus.
for variant in debug sanitize fuzz; do
  dir="build/$variant"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKIRAVO_WERROR=ON)
  case $variant in
    sanitize) flags+=(-DKIRAVO_SANITIZE=ON) ;;
    fuzz)
      flags+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKIRAVO_FUZZ=ON
        -DKIRAVO_BUILD_APP=OFF -DKIRAVO_BUILD_TESTS=OFF -DKIRAVO_BUILD_BENCH=OFF)
      ;;
  esac
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
  cmake --build "$dir" --parallel "$jobs"
  echo "== $variant tests"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600 || status=1
done
exit $status
