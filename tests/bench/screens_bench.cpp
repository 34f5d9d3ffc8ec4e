// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing the screens costs, next to copying the framebuffer once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "screens/kezdes.h"
#include "tests/bench/bench_player.h"

namespace {

void BM_FramebufferMemcpy(benchmark::State& state) {
  // Two buffers at the same offset within a page make a slow case for some
  // processors' copy; keep them apart by a cache line, as real ones are.
  std::vector<unsigned char> mem(2 * sizeof(Framebuffer) + 4096);
  unsigned char* a = mem.data();
  unsigned char* b = mem.data() + sizeof(Framebuffer) + 64;
  for (auto _ : state) {
    std::memcpy(b, a, sizeof(Framebuffer));
    benchmark::DoNotOptimize(b[0]);
    a[0]++;
  }
}
BENCHMARK(BM_FramebufferMemcpy);

// The whole title screen, drawn and left at the first press on "E".
void BM_TitleScreen(benchmark::State& state) {
  start(120, 440);
  for (auto _ : state) benchmark::DoNotOptimize(kezdet());
  platform_stop();
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);

// One frame of the title wave: eleven letters erased and eleven drawn at
// size 6 of the stroked font.
void BM_TitleWaveFrame(benchmark::State& state) {
  start(0, 0);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 6);
  const char* let[11] = {"Z", "U", "B", "O", " ", "R", "E", "K", "A", "L", "?"};
  int ri = 340;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      setcolor(pass ? 1 + random(15) : BLACK);
      for (int rj = 0; rj < 11; ++rj) {
        int k = ri - 30 * rj - (pass ? 0 : 2);
        int x = 639 - k, y = int(120 + 40 * std::sin(k * 6.283185307179586 / 256));
        outtextxy(x, y, let[rj]);
      }
    }
  }
  platform_stop();
}
BENCHMARK(BM_TitleWaveFrame)->Unit(benchmark::kMicrosecond);

void BM_ClearAndFloodFill(benchmark::State& state) {
  start(0, 0);
  for (auto _ : state) {
    cleardevice();
    setcolor(DARKGRAY);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(0, 0, 639, 479);
    rectangle(10, 26, 630, 470);
    setfillstyle(CLOSE_DOT_FILL, DARKGRAY);
    floodfill(4, 10, DARKGRAY);
  }
  platform_stop();
}
BENCHMARK(BM_ClearAndFloodFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
