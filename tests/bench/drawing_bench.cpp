// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen drawn whole, from its first pixel to the press that ends it;
// each task set up and given up with Esc; the settings editors; one pass of
// the dice. A headless player presses where the screen ends, at once, so
// the figures are drawing time (the virtual clock makes the game's pauses
// free).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "backends/headless/headless.h"
#include "board/dobunk.h"
#include "board/kocka.h"
#include "board/palya.h"
#include "common/ember.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "screens/eredmeny.h"
#include "screens/info.h"
#include "screens/kezdes.h"
#include "settings/valt.h"
#include "tasks/go.h"
#include "tests/bench/bench_player.h"

namespace {

void BM_InformationScreen(benchmark::State& state) {
  start(320, 240);
  for (auto _ : state) info(default_hero());
  platform_stop();
}
BENCHMARK(BM_InformationScreen)->Unit(benchmark::kMicrosecond);

// The bicycle's ride along the scale and the blinking verdict until the
// press.
void BM_ResultScreen(benchmark::State& state) {
  start(320, 240);
  for (auto _ : state) eredmeny(57, 43);
  platform_stop();
}
BENCHMARK(BM_ResultScreen)->Unit(benchmark::kMicrosecond);

// The board of a new game (new colours, the hero at the start) with the
// dice panel under it, as a throw begins.
void BM_BoardWithDicePanel(benchmark::State& state) {
  start(0, 0);
  for (auto _ : state) {
    ember man = default_hero();
    palyakep(man);
    panel_rajz(man);
  }
  platform_stop();
}
BENCHMARK(BM_BoardWithDicePanel)->Unit(benchmark::kMicrosecond);

// A whole first throw: board, panel, dice stopped at once, the walk, the
// growing task box and the click that ends it.
void BM_BoardThrow(benchmark::State& state) {
  start(0, 0);
  for (auto _ : state) {
    ember man = default_hero();
    palyakep(man);
    if (dobunk(man).hol <= 0) {
      state.SkipWithError("the throw did not land on a field");
      break;
    }
  }
  platform_stop();
}
BENCHMARK(BM_BoardThrow)->Unit(benchmark::kMicrosecond);

// One pass of the three spinning dice: each a new face, the old one
// cleared, the yellow pips filled.
void BM_DicePass(benchmark::State& state) {
  start(0, 0);
  constexpr int px[6][6] = {{20},
                            {20, 20},
                            {10, 20, 30},
                            {10, 10, 30, 30},
                            {10, 10, 20, 30, 30},
                            {10, 10, 10, 30, 30, 30}};
  constexpr int py[6][6] = {{20},
                            {10, 30},
                            {10, 20, 30},
                            {10, 30, 10, 30},
                            {10, 30, 20, 10, 30},
                            {10, 20, 30, 10, 20, 30}};
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      int po = random(6);
      setfillstyle(SOLID_FILL, BROWN);
      bar(kocx[k] + 1, kocy + 1, kocx[k] + ko - 1, kocy + ko - 1);
      setfillstyle(SOLID_FILL, YELLOW);
      for (int p = 0; p < 6 && px[po][p] != 0; ++p)
        fillellipse(kocx[k] + px[po][p], kocy + py[po][p], 4, 4);
    }
  }
  platform_stop();
}
BENCHMARK(BM_DicePass)->Unit(benchmark::kMicrosecond);

// A task's screen set up from its files, then given up with Esc: at once,
// or in the text task (which looks at the keys only while a square is
// carried) after a click that takes the first square from the tray.
void BM_TaskSetup(benchmark::State& state) {
  const bool text = state.range(0) == 2;
  start(text ? 275 : 639, text ? 325 : 479);
  presser.pressing = text;
  ember man = default_hero();
  man.hol = 12;
  man.feladat = std::int16_t(state.range(0));
  presser.key = KEY_ESC;
  for (auto _ : state) {
    if (go(man).p != -1) {
      state.SkipWithError("the task was not given up");
      break;
    }
  }
  platform_stop();
  static const char* const names[4] = {"plane figures", "counties", "text", "animals"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_TaskSetup)->DenseRange(0, 3)->ArgName("feladat")->Unit(benchmark::kMicrosecond);

// The settings screen, built afresh and left with its OK.
void BM_SettingsScreen(benchmark::State& state) {
  start(320, 455);
  for (auto _ : state) benchmark::DoNotOptimize(valtoztat(default_hero()));
  platform_stop();
}
BENCHMARK(BM_SettingsScreen)->Unit(benchmark::kMicrosecond);

// An editor drawn over the settings screen and left with its own OK; the
// boxes are redrawn between rounds, untimed.
template <typename Edit>
void edit_bench(benchmark::State& state, int ok_x, int ok_y, Edit edit) {
  start(320, 455);
  valtoztat(default_hero());
  presser.x = ok_x;
  presser.y = ok_y;
  for (auto _ : state) {
    edit();
    state.PauseTiming();
    kepekki();
    state.ResumeTiming();
  }
  platform_stop();
}

void BM_NameEditor(benchmark::State& state) {
  edit_bench(state, 575, 125, [] { nev_mas(); });
}
BENCHMARK(BM_NameEditor)->Unit(benchmark::kMicrosecond);

void BM_ClothesEditor(benchmark::State& state) {
  edit_bench(state, 325, 310, [] { ruha_mas(); });
}
BENCHMARK(BM_ClothesEditor)->Unit(benchmark::kMicrosecond);

void BM_DiceCountSelector(benchmark::State& state) {
  edit_bench(state, 607, 340, [&state] {
    if (nehez_mas(3) != 3) state.SkipWithError("the dice count changed");
  });
}
BENCHMARK(BM_DiceCountSelector)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
