#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs the whole test suite:
# the tests, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# a short fuzzing run of the readers (pictures, text.txt, scripts), the
# Debian package (built, checked by lintian and, as root, installed, played
# and removed) and the browser version played in headless Chromium.
# Exit status 0 only when every test passed.
# ./test.sh --quick: the build and its tests alone, a developer's loop.
set -euo pipefail
cd "$(dirname "$0")"
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$quick" = 0 ]; then
  ./tools/scripts/install-deps.sh clang libclang-rt-14-dev llvm \
    dpkg-dev file lintian man-db desktop-file-utils xvfb openbox
fi

echo "== build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
if [ "$quick" = 1 ]; then
  echo "== passed (quick: build and tests only)"
  exit 0
fi

echo "== the layer probes, compiled by clang"
# The probes pass only on the compiler's own words for a refused include, so
# they run under the second compiler as well.
CXX=clang++ CC=clang cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZUBO_BENCH=OFF >/dev/null
ctest --test-dir build-clang --output-on-failure -j "$jobs" -L layers

echo "== the same tests with sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBO_WERROR=ON \
  -DZUBO_SANITIZE=ON -DZUBO_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200

echo "== fuzzing the readers of pictures, text.txt and scripts"
tests/fuzz/run.sh 40 "$PWD/build-fuzz"

echo "== the Debian package"
tests/deb/check.sh "$PWD/build-deb"

echo "== the browser version in a real browser"
./tools/scripts/build-web.sh
./tools/scripts/install-deps.sh chromium
# A machine without Node.js takes Debian's (18 with its npm); one that has its
# own keeps it, since Debian's npm would conflict with it.
command -v npm >/dev/null || ./tools/scripts/install-deps.sh nodejs npm
(cd tests/web && npm ci --no-audit --no-fund >/dev/null && node --test)

echo "== all passed"
