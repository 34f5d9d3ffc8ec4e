// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The old library's delay, and the game's clock.
#include <cstdint>

void delay(unsigned milliseconds);
// Milliseconds since the program started, on the platform's clock. Not part
// of the old libraries: used where a screen must limit how fast it changes.
std::uint32_t millis();
