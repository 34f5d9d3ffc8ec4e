#pragma once
// The records the screens hand on, always by value.
#include <cstdint>

struct ember {
  std::int16_t x = 20;  // top-left of the figure on the board
  std::int16_t y = 0;   // 0 while he stands at the start
  std::int16_t hol = 0; // field 1..49; 0 before the first throw; -1 quit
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

// The colours being edited on the settings screen; the enlarged figure is
// drawn with them. They last from one visit of the settings to the next.
inline std::int16_t haj = 14;
inline std::int16_t polo = 15;
inline std::int16_t naci = 7;
