// SPDX-License-Identifier: GPL-3.0-or-later
// The board's fields worked out once a game and drawn: the spiral of
// coloured squares, the bicycle and the hero.
#include "board/palya.h"

#include "board/jel.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"

PALYAKEP palya[hossz + 1];

namespace {

// Top edge to the right, down, left along the bottom, up, right, down, and
// left again to the bicycle.
constexpr int mezo[hossz][2] = {
    {70, 0},    {120, 0},   {170, 0},   {220, 0},   {270, 0},   {320, 0},   {370, 0},
    {420, 0},   {470, 0},   {520, 0},   {570, 0},   {570, 50},  {570, 100}, {570, 150},
    {570, 200}, {570, 250}, {570, 300}, {520, 300}, {470, 300}, {420, 300}, {370, 300},
    {320, 300}, {270, 300}, {220, 300}, {170, 300}, {120, 300}, {70, 300},  {20, 300},
    {20, 250},  {20, 200},  {20, 150},  {20, 100},  {70, 100},  {120, 100}, {170, 100},
    {220, 100}, {270, 100}, {320, 100}, {370, 100}, {420, 100}, {470, 100}, {470, 150},
    {470, 200}, {420, 200}, {370, 200}, {320, 200}, {270, 200}, {220, 200}, {170, 200},
};

constexpr int color[4] = {GREEN, RED, YELLOW, BLUE};

}  // namespace

void palya_inic() {
  for (int n = 1; n <= hossz; ++n) {
    palya[n].x = mezo[n - 1][0];
    palya[n].y = mezo[n - 1][1];
    palya[n].szin = color[random(4)];
  }
}

void palyakep(ember man) {
  nomouse();
  cleardevice();
  if (man.hol == 0) palya_inic();

  // The outlines take whatever line style the last screen left.
  setcolor(BROWN);
  for (int n = 1; n <= hossz; ++n) {
    const PALYAKEP& m = palya[n];
    rectangle(m.x, m.y, m.x + nov, m.y + nov);
    setfillstyle(SOLID_FILL, m.szin);
    bar(m.x + 1, m.y + 1, m.x + nov - 1, m.y + nov - 1);
    // Bottom left, where no step number and no hero ever reaches.
    jel_rajz(m.x + 2, m.y + 36, m.szin, false);
  }

  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(DARKGRAY);
  setfillstyle(SOLID_FILL, DARKGRAY);
  fillellipse(120, 230, 40, 8);  // the bicycle's shadow
  rajz(85, 200, "pirbicaj.dat", 1);

  // Only at the start does he stand on the ground with a shadow; on a
  // field his x is never 20.
  if (man.x == 20) {
    fillellipse(35, 60, 30, 8);
    man_rajz(20, 0, man, 1);
  } else {
    man_rajz(man.x, man.y, man, 1);
  }

  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  outtextxy(120, 250, "CÉL"_cp);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
}
