// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing a picture straight from its file costs, next to writing the
// same number of pixels with putpixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "common/ember.h"
#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/support/drawing_only.h"
#include "tests/support/headless_run.h"
#include "tools/common/bmp4.h"

namespace {

// Pictures like the game's: about half background, the rest of all colours.
Indexed speckled(int w, int h, unsigned seed) {
  Indexed pic(w, h);
  // The fixed seed makes the same picture in every run, so timings compare like with like.
  std::mt19937 gen(seed);
  // An odd draw takes a second one for the colour, which can be 0 too, so about 17 of 32 pixels
  // end up 0.
  for (auto& p : pic.px) p = gen() % 2 ? std::uint8_t(gen() % 16) : 0;
  return pic;
}

// Each benchmark calls this before its timed loop, so any subset can run; the files are written
// once, by whichever comes first.
void start() {
  static bool started = false;
  if (started) return;
  started = true;
  // A folder of the run's own, removed at exit.
  const std::string dir = make_temp_dir("pictures");
  // The sizes are repeated by hand in the pixel counts below; change both together or the reported
  // rates come out wrong.
  write_bytes(dir + "/piece.bmp", encode_bmp4(speckled(145, 145, 1)));
  write_bytes(dir + "/map.bmp", encode_bmp4(speckled(511, 323, 2)));
  write_bytes(dir + "/bike.dat", encode_raw(speckled(65, 34, 3)));
  write_bytes(dir + "/man.dat", encode_raw(speckled(26, 57, 4)));
  start_drawing_only(dir);
}

// pixels only scales the reported rate and has to be the file's width times its height; forg goes
// straight to bmpki.
void BM_bmpki(benchmark::State& state, const char* file, int forg, long pixels) {
  start();
  for (auto _ : state) {
    kep k = bmpki(0, 0, file, forg);
    benchmark::DoNotOptimize(k);
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_putpixel(benchmark::State& state, int w, int h) {
  start();
  for (auto _ : state)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) putpixel(x, y, (x ^ y) & 15);
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_rajz(benchmark::State& state) {
  start();
  for (auto _ : state) rajz(85, 200, "bike.dat", 1);
  // Items are the pixels of bike.dat, 65 by 34, so 2210 a round.
  state.SetItemsProcessed(state.iterations() * 65 * 34);
}

void BM_man_rajz(benchmark::State& state) {
  start();
  ember man;
  man.nev = "Mano";
  for (auto _ : state) man_rajz(20, 0, man, 1);
  state.SetItemsProcessed(state.iterations() * 26 * 57);
}

void BM_nagy_rajz(benchmark::State& state) {
  start();
  for (auto _ : state) nagy_rajz(30, 240, "man.dat", 4, YELLOW, WHITE, LIGHTGRAY);
  state.SetItemsProcessed(state.iterations() * 26 * 57);
}

BENCHMARK_CAPTURE(BM_bmpki, piece_145x145, "piece.bmp", 0, 145L * 145);
BENCHMARK_CAPTURE(BM_bmpki, piece_145x145_turned, "piece.bmp", 1, 145L * 145);
BENCHMARK_CAPTURE(BM_bmpki, piece_145x145_silhouette, "piece.bmp", 4, 145L * 145);
// Same size as the piece above, so its items per second can be set beside bmpki's.
BENCHMARK_CAPTURE(BM_putpixel, piece_145x145, 145, 145);
BENCHMARK_CAPTURE(BM_bmpki, map_511x323, "map.bmp", 0, 511L * 323);
BENCHMARK_CAPTURE(BM_putpixel, map_511x323, 511, 323);
BENCHMARK(BM_rajz);
BENCHMARK(BM_man_rajz);
BENCHMARK(BM_nagy_rajz);

}  // namespace

BENCHMARK_MAIN();
