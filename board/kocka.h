// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parts of a throw share: the dice row and the number strings.
#include "common/ember.h"
#include "common/szam.h"

constexpr int ko = 40;     // side of a die
constexpr int kocy = 406;  // top of the dice
// Die 0 in the middle, die 1 to its left, die 2 to its right.
constexpr int kocx[3] = {70, 10, 130};

// The divider between the dice and the counters.
constexpr int divider_x(int koci) { return koci == 3 ? 3 * ko + kocx[2] - 20 : 180; }
// The STOP button sits under the middle of the dice row.
constexpr int stop_x(int koci) { return koci == 2 ? 60 : 90; }

// Steps 1 to 4 of a throw: frame, counters (katt reset on a new game's
// first throw), STOP button, brown dice and the legend.
void panel_rajz(ember& man);
