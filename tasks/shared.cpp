// SPDX-License-Identifier: GPL-3.0-or-later
// The reading and the early ends every task uses.
#include "tasks/shared.h"

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"

eger eg;

bool esc_jott() {
  if (bioskey(1) == 0) return false;
  return bioskey(0) == KEY_ESC;
}

void nincs_memoria(int x, int y) {
  outtextxy(x, y, "Nincs elég memória!!!"_cp);
  getch();
}
