// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records the screens hand on, always by value, and the hero every
// program starts with.
#include <cstdint>

#include "platform/cp437.h"

struct ember {
  std::int16_t x = 20;   // top-left of the figure on the board
  std::int16_t y = 0;    // 0 while he stands at the start
  std::int16_t hol = 0;  // field 1..49; 0 before the first throw; -1 quit
  std::int16_t haj = 14;
  std::int16_t polo = 15;
  std::int16_t naci = 7;
  const char* nev = nullptr;  // not owned; main sets the default name
  std::int16_t koci = 3;
  std::int16_t feladat = 0;  // 0 figures, 1 counties, 2 text, 3 animals, 4 bicycle reached
  std::int16_t katt = 0;
};

struct ponty {
  std::int16_t p = 0;  // clicks used; -1 given up
  std::int16_t m = 0;  // the minimum
};

// The hero at the start of the program: at the start corner, in his
// default colours and name, with three dice.
inline const char* const default_name = "Manó"_cp;

inline ember default_hero() {
  ember e;
  e.x = 20;
  e.y = 0;
  e.hol = 0;
  e.haj = 14;
  e.polo = 15;
  e.naci = 7;
  e.nev = default_name;
  e.koci = 3;
  e.feladat = 0;
  e.katt = 0;
  return e;
}
