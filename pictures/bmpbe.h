#pragma once
// 16-colour BMP pictures drawn straight from their files.
#include <cstdint>

struct kep {
  std::int16_t szel;  // width as stored
  std::int16_t mag;   // height
};

// forg 0..3: upright, a quarter turn clockwise, a half turn, a quarter turn
// counter-clockwise, value 0 transparent; 4..7: the same as black
// silhouettes, value 5 transparent. Returns the stored width and height.
kep bmpki(int x0, int y0, const char* p, int forg);
