// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Graphics mode the way the game enters it: at start-up and on every visit
// of the settings screen.
#include "platform/graphics.h"

// A clean screen, every drawing default back, and the stroked font linked
// in.
inline void enter_graphics() {
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "");
  registerbgifont(&triplex_font);
}
