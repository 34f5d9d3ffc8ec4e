// SPDX-License-Identifier: GPL-3.0-or-later
// What the sharp scaler costs on one core: a whole frame and the title's
// wave band (rows 70 to 220, where its letters move) at the sizes full
// screen gives on common displays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scale.h"

namespace {

const std::uint32_t kWords[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A picture with an edge at nearly every pixel: the slowest case.
const Framebuffer& picture() {
  static std::unique_ptr<Framebuffer> fb = [] {
    auto f = std::make_unique<Framebuffer>();
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) f->px[y][x] = std::uint8_t((x * 7 + y * 3 + x / 5) & 15);
    return f;
  }();
  return *fb;
}

void scale(benchmark::State& state, PixelBox changed) {
  const int w = int(state.range(0)), h = int(state.range(1));
  SharpScaler s;
  s.set_size(w, h);
  std::vector<std::uint32_t> out(std::size_t(w) * h);
  const PixelBox o = s.output_box(changed);
  for (auto _ : state) {
    s.paint(picture().px, o, kWords, &out[std::size_t(o.y0) * w + o.x0], w);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * long(o.x1 - o.x0 + 1) * (o.y1 - o.y0 + 1));
}

void BM_ScaleWholeFrame(benchmark::State& state) {
  scale(state, {0, 0, SCREEN_W - 1, SCREEN_H - 1});
}
void BM_ScaleTitleWaveBand(benchmark::State& state) { scale(state, {0, 70, SCREEN_W - 1, 220}); }

#define SIZES \
  Args({1024, 768})->Args({1440, 1080})->Args({1920, 1440})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ScaleWholeFrame)->SIZES;
BENCHMARK(BM_ScaleTitleWaveBand)->SIZES;

}  // namespace

BENCHMARK_MAIN();
