// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board: 49 square fields in a rectangular spiral from the start corner
// to the bicycle, each in the colour of its task kind.
#include "common/ember.h"

struct PALYAKEP {
  int x;     // left edge
  int y;     // top edge
  int szin;  // GREEN, RED, YELLOW or BLUE
};

constexpr int hossz = 49;  // fields on the board
constexpr int nov = 49;    // from a field's left (top) edge to its right (bottom) edge

// Fields 1 to 49 in walking order; entry 0 is the start and has no square.
extern PALYAKEP palya[hossz + 1];

// Lays the fields out and gives each a random colour, one draw a field.
void palya_inic();
// Clears the screen and draws the board, the bicycle and the hero; a new
// game (hol 0) gets new colours first. Leaves SMALL_FONT 1, LEFT/BOTTOM,
// WHITE, a thin solid line and a solid dark grey fill for the dice panel.
void palyakep(ember man);
