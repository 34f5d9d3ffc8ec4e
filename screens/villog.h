// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flashing texts of the title and result screens: a new random colour
// every frame, but a child's screen may change colour at most three times
// a second.
#include <cstdint>

constexpr std::uint32_t kColourHoldMs = 350;  // a colour stays at least this long

struct ColourHold {
  int shown = 0;
  std::uint32_t since = 0;
  bool coloured = false;  // nothing shown yet: the first colour is taken at once
};

// The colour to draw in at `now`: the frame's colour c once the shown one
// has been held long enough, else the shown one.
inline int held_colour(ColourHold& h, int c, std::uint32_t now) {
  if (!h.coloured || now - h.since >= kColourHoldMs) {
    h.shown = c;
    h.since = now;
    h.coloured = true;
  }
  return h.shown;
}
