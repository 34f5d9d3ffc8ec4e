#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (full screen;
# pass --windowed for a window, --help for the options).
set -euo pipefail
cd "$(dirname "$0")"
./tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBO_TESTS=OFF -DZUBO_BENCH=OFF -DZUBO_TOOLS=OFF >/dev/null
cmake --build build --target zuborekal
exec ./build/zuborekal --data data "$@"
