// SPDX-License-Identifier: GPL-3.0-or-later
// The old library's random numbers: its generator, bit for bit.
#include "platform/random.h"

#include "platform/platform_state.h"

using namespace platform_internal;

void srand_game(unsigned seed) { g->rng = seed; }

int rand_game() {
  g->rng = g->rng * 22695477u + 1u;
  return int((g->rng >> 16) & 0x7FFF);
}

void randomize() { srand_game(g->wall_start + g->pace.vnow / 1000); }

int random(int n) {
  std::int32_t bound = std::int16_t(n);
  std::int32_t r = rand_game();
  return std::int16_t((bound * r) / 32768);
}
