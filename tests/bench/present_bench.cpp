// SPDX-License-Identifier: GPL-3.0-or-later
// What showing a frame costs in the SDL window at scale 2, next to copying
// the framebuffer once. Runs on the display in DISPLAY (e.g. Xvfb), or on
// SDL's dummy driver when there is none.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"

namespace {

// Times the SDL backend presenting a whole frame, a band, a moved cursor and no change, beside a
// plain memory copy of the framebuffer. The present benchmarks share one window and one test
// picture, both set up by the first open_window that succeeds and kept in function statics. main
// settles the video driver before that and closes the window after the last benchmark.
std::unique_ptr<Backend>& backend() {
  static std::unique_ptr<Backend> b;
  return b;
}

Framebuffer& frame() {
  static Framebuffer fb;
  return fb;
}

bool open_window(benchmark::State& state) {
  // After a failed open the pointer is still null, so the next benchmark tries again.
  if (!backend()) {
    std::string error;
    backend() = make_sdl_backend(SdlOptions{false, 2}, error);
    if (!backend()) {
      state.SkipWithError(error.c_str());
      return false;
    }
    // Blocks of 8 by 8 pixels in changing colours: pixel (20, 9) gets (2 + 1) & 15 = 3.
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) frame().px[y][x] = std::uint8_t((x / 8 + y / 8) & 15);
    DirtyRect all;
    all.all();
    backend()->present(frame(), all, CursorState{});
  }
  state.SetLabel(SDL_GetCurrentVideoDriver());
  return true;
}

// Keeps the window's events drained, as the game's polling does.
void drain() {
  // Pump first: it gathers waiting events into SDL's queue, which the flush then empties.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void BM_PresentFullFrame(benchmark::State& state) {
  if (!open_window(state)) return;
  DirtyRect all;
  all.all();
  for (auto _ : state) backend()->present(frame(), all, CursorState{});
  drain();
  state.SetBytesProcessed(state.iterations() * long(sizeof(Framebuffer)));
}
BENCHMARK(BM_PresentFullFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentBand640x150(benchmark::State& state) {
  if (!open_window(state)) return;
  DirtyRect band;
  // Both ends count: rows 300 to 449 are 150 rows.
  band.add(0, 300, SCREEN_W - 1, 449);
  for (auto _ : state) backend()->present(frame(), band, CursorState{});
  drain();
}
BENCHMARK(BM_PresentBand640x150)->Unit(benchmark::kMicrosecond);

void BM_PresentCursorMove(benchmark::State& state) {
  if (!open_window(state)) return;
  int x = 0;
  for (auto _ : state) {
    // Moves the cursor every round; after 597 it wraps to 0.
    x = (x + 3) % 600;
    backend()->present(frame(), DirtyRect{}, CursorState{true, x, 200});
  }
  drain();
}
BENCHMARK(BM_PresentCursorMove)->Unit(benchmark::kMicrosecond);

void BM_PresentNothingChanged(benchmark::State& state) {
  if (!open_window(state)) return;
  CursorState c{true, 100, 100};
  // Puts the cursor in place untimed, so the timed rounds repeat an identical state.
  backend()->present(frame(), DirtyRect{}, c);
  for (auto _ : state) backend()->present(frame(), DirtyRect{}, c);
}
BENCHMARK(BM_PresentNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFramebuffer(benchmark::State& state) {
  static Framebuffer src, dst;
  std::memset(&src, 7, sizeof src);
  for (auto _ : state) {
    std::memcpy(&dst, &src, sizeof dst);
    benchmark::DoNotOptimize(&dst);
    // Makes the compiler treat the copied bytes as used, so it can't drop the copy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * long(sizeof(Framebuffer)));
}
BENCHMARK(BM_MemcpyFramebuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Destroys the backend while main still runs; left alone, the static would go only during
  // program exit.
  backend().reset();
  return 0;
}
