#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Exit status 0 only when every test passed.
set -euo pipefail
cd "$(dirname "$0")"
./tools/scripts/install-deps.sh clang libclang-rt-14-dev xvfb xauth
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
