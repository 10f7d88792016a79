#!/usr/bin/env bash
# Installs what Kiravo needs, builds the program and starts it; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRAVO_BUILD_TESTS=OFF -DKIRAVO_BUILD_BENCH=OFF
cmake --build build/release --parallel "$(nproc)" --target kiravo
exec build/release/app/kiravo "$@"
