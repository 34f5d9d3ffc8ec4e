// SPDX-License-Identifier: GPL-3.0-or-later
// The reading and the early ends every task uses.
#include "tasks/shared.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"

// Pointer and key handling for pieces being carried. carried_corner and carried_pointer undo each
// other, so lifting a piece does not shift it. dropped_in_place then judges the release.
eger eg;

bool esc_jott() {
  // Only peeks, so the read below never blocks; a key other than Esc is swallowed.
  if (bioskey(1) == 0) return false;
  return bioskey(0) == KEY_ESC;
}

void nincs_memoria(int x, int y) {
  outtextxy(x, y, "Nincs elég memória!!!"_cp);
  getch();
}

eger carried_mouse() {
  eger e = mouse();
  if (finger_drag_held()) e.eg &= ~1;
  // Comes last so that a lift wins over the mask above.
  if (finger_drag_lifted()) e.eg = 1;
  return e;
}

void carried_corner(int x, int y, int w, int h, int& cx, int& cy) {
  const bool middle = finger_pointer();
  cx = middle ? x - w / 2 : x;
  cy = middle ? y - h / 2 : y;
}

void carried_pointer(int x, int y, int w, int h, int& px, int& py) {
  const bool middle = finger_pointer();
  px = middle ? x + w / 2 : x;
  py = middle ? y + h / 2 : y;
}

bool dropped_in_place(int x, int y, int w, int h, int hx, int hy) {
  if (!last_press_was_finger()) return std::abs(x - hx) < 10 && std::abs(y - hy) < 10;
  const int t = finger_tolerance();
  // With w 50, a finger at x 125 puts the corner at 100.
  return std::abs(x - w / 2 - hx) <= t && std::abs(y - h / 2 - hy) <= t;
}
