// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result screen: the clicks used against the minimum, a percentage, the
// bicycle riding along the scale and a verdict.
#include <vector>

#include "common/screen_entry.h"

// The whole screen, until a key or a click.
void eredmeny(int lepes, int min);

// The numbers shown, worked out from the clicks used and the minimum of a
// finished game.

struct Ertekek {
  int min;       // the minimum shown: never above the clicks used
  int szazalek;  // the percentage, 0..100
  int t;         // where the bicycle's left edge stops on the scale
  int verdict;   // the verdict, 0 best .. 4
};

Ertekek eredmeny_ertekek(int lepes, int min);

// The result screen and the help page alone: --screen result:LEPES,MIN and
// --screen info.
void result_screens(std::vector<ScreenEntry>& out);
