// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' player: a headless platform whose input presses where the
// screen being measured ends.
#include <cstdint>
#include <memory>

#include "common/enter_graphics.h"
#include "platform/graphics.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"

// What the player does: the pointer at (x, y), the left button going down
// and up every 40 ms of the game's clock while `press`, and `key` typed
// once.
struct Player {
  int x = 0, y = 0;
  bool press = true;
  int key = 0;
};
inline Player player;

inline void start(int x, int y) {
  player = Player{x, y, true, 0};
  auto fn = [](std::uint32_t now, InputSink& sink) -> std::uint32_t {
    sink.pointer_moved(player.x, player.y);
    sink.button_changed(BUTTON_LEFT, player.press && (now / 40) % 2 == 1);
    if (player.key != 0) {
      sink.key_pressed(player.key);
      player.key = 0;
    }
    return now + 20;
  };
  PlatformOptions po;
  po.data_dir = ZUBO_DATA_DIR;
  platform_start(std::make_unique<HeadlessBackend>(std::make_unique<FunctionInput>(fn), 1), po);
  enter_graphics();
}
