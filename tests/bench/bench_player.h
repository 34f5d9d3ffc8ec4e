// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' player: a headless platform whose input presses where the
// screen being measured ends (tests/support/player.h's Presser).
#include <cstdint>
#include <memory>

#include "backends/headless/headless.h"
#include "common/enter_graphics.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/support/player.h"

// Where it presses, and whether; a key to type once. A benchmark may change
// it between rounds.
inline Presser presser;
inline Player bench_player;

inline void start(int x, int y) {
  presser = Presser{x, y, true, 0};
  bench_player = Player{};
  bench_player.then = repeat_presses(presser);
  PlatformOptions po;
  po.data_dir = ZUBO_DATA_DIR;
  platform_start(
      std::make_unique<HeadlessBackend>(std::make_unique<FunctionInput>(as_input(bench_player)), 1),
      po);
  enter_graphics();
}
