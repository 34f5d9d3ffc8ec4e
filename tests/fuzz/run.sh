#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target (the BMP and raw picture readers, "text.txt", the
# input script) for SECONDS in all (default 60), building them first in
# BUILD_DIR (default build-fuzz, configured with clang).
#   tests/fuzz/run.sh 40 build-fuzz     # the short run of ./test.sh
#   tests/fuzz/run.sh 3600              # an hour by hand
# The corpus grows in BUILD_DIR/fuzz/corpus_TARGET; a crash is written to
# BUILD_DIR/fuzz/ and makes the script fail. Each target's rate is shown.
set -eu
secs=${1:-60}
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$src/build-fuzz}
targets="bmp raw text script"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZUBO_FUZZ=ON -DZUBO_SANITIZE=ON -DZUBO_TESTS=OFF -DZUBO_BENCH=OFF >/dev/null
fi
if ! grep -q '^ZUBO_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "run.sh: $build is not a fuzz build (configured without -DZUBO_FUZZ=ON); give a folder of its own" >&2
  exit 2
fi
if ! ninja -C "$build" fuzz_seeds $(for t in $targets; do printf 'fuzz_%s ' "$t"; done) \
    >"$build/fuzz-build.log" 2>&1; then
  tail -n 30 "$build/fuzz-build.log"
  echo "fuzz targets did not build" >&2
  exit 1
fi

each=$((secs / 4))
[ "$each" -ge 1 ] || each=1
for t in $targets; do
  corpus="$build/fuzz/corpus_$t"
  seeds="$build/fuzz/seeds_$t"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds"
  "$build/fuzz/fuzz_seeds" "$t" "$seeds"
  # The game's own files, the small ones: the fuzzer starts from real ones.
  # Inputs may grow to a few times the largest of them.
  case $t in
    bmp) find "$src/data" -maxdepth 1 -name '*.bmp' -size -32k -exec cp {} "$seeds/" \; ; len=32768 ;;
    raw) find "$src/data" -maxdepth 1 -name '*.dat' -size -32k -exec cp {} "$seeds/" \; ; len=32768 ;;
    text) cp "$src/data/text.txt" "$seeds/"; len=16384 ;;
    script) len=8192 ;;
  esac
  echo "fuzz_$t: $each s"
  "$build/fuzz/fuzz_$t" -max_total_time="$each" -timeout=1 -rss_limit_mb=2048 \
    -max_len="$len" -artifact_prefix="$build/fuzz/" -print_final_stats=1 \
    "$corpus" "$seeds" 2>"$build/fuzz/fuzz_$t.log" ||
    { tail -n 40 "$build/fuzz/fuzz_$t.log"; echo "fuzz_$t failed; see $build/fuzz/"; exit 1; }
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$build/fuzz/fuzz_$t.log" |
    awk '{ printf "  %d inputs in %d s, %d a second\n", $1, $2, $1 / ($2 > 0 ? $2 : 1) }'
done
