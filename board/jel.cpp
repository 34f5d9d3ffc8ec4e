// SPDX-License-Identifier: GPL-3.0-or-later
// The task kinds' signs, drawn straight from their pictures.
#include "board/jel.h"

#include "pictures/bmpbe.h"
#include "platform/graphics.h"

namespace {

struct Jel {
  int szin;
  const char* kicsi;
  const char* nagy;
  int forg;  // 4: a black silhouette, for the light fields
};

// Black on the yellow and the green fields, white on the red and the blue.
constexpr Jel jelek[4] = {
    {YELLOW, "jel0.bmp", "jel0n.bmp", 4},  // plane figures: a triangle over a square
    {GREEN, "jel1.bmp", "jel1n.bmp", 4},   // counties: a map pin
    {BLUE, "jel2.bmp", "jel2n.bmp", 0},    // text pieces: the letter A
    {RED, "jel3.bmp", "jel3n.bmp", 0},     // animals: a paw
};

}  // namespace

void jel_rajz(int x, int y, int szin, bool nagy) {
  for (const Jel& j : jelek)
    // The upright picture starts one row below its corner.
    if (j.szin == szin) bmpki(x, y - 1, nagy ? j.nagy : j.kicsi, j.forg);
}
