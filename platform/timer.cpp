// SPDX-License-Identifier: GPL-3.0-or-later
// The old library's delay and the game's clock.
#include "platform/timer.h"

#include "platform/platform_state.h"

using namespace platform_internal;

void delay(unsigned milliseconds) {
  std::uint32_t from = charged_until();
  platform_wait_until(from + milliseconds, true);
}

std::uint32_t millis() { return g->pace.vnow; }
