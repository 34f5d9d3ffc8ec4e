// SPDX-License-Identifier: GPL-3.0-or-later
// The tick over a solved task.
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "tasks/go.h"

void pipa(int alatta) {
  const int pipax = 600, pipay = 400;  // centre of the long stroke's circle
  const int pipar = 300, pipar2 = 50;  // radii of the long and the short stroke

  setcolor(alatta == RED ? YELLOW : RED);  // a red tick would vanish on red
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  // Three arcs a little apart make each stroke about seven pixels thick.
  arc(pipax, pipay, 110, 170, pipar);
  arc(pipax + 2, pipay + 2, 110, 170, pipar);
  arc(pipax + 4, pipay + 4, 110, 170, pipar);
  // The short stroke's lower end meets the long one's: the point of the tick.
  arc(pipax + 2 - pipar - pipar2, pipay - 50, 0, 80, pipar2);
  arc(pipax + 5 - pipar - pipar2, pipay - 48, 0, 80, pipar2);
  arc(pipax + 7 - pipar - pipar2, pipay - 46, 0, 80, pipar2);

  setcolor(YELLOW);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 5);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  outtextxy(160, 200, "OKÉ!"_cp);
  sound(SOUND_TICK);
  delay(1500);
}
