// SPDX-License-Identifier: GPL-3.0-or-later
// The dotted frame the help page and the result screen share.
#include "screens/keret.h"

#include "platform/graphics.h"

void pottyos_keret(int inner_top) {
  setcolor(DARKGRAY);
  setfillstyle(CLOSE_DOT_FILL, DARKGRAY);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  rectangle(0, 0, 639, 479);
  rectangle(10, inner_top, 630, 470);
  floodfill(4, 10, DARKGRAY);
}
