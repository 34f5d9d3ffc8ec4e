// SPDX-License-Identifier: GPL-3.0-or-later
// The dice panel in the band under the board.
#include "board/kocka.h"

#include <cstring>

#include "board/jel.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/speech.h"

namespace {

constexpr int legend_x = 420;  // the legend's left edge

void areas(int d) {
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  setcolor(DARKGRAY);
  rectangle(0, 400, 639, 479);
  setfillstyle(WIDE_DOT_FILL, DARKGRAY);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  line(d, 400, d, 479);
  line(d + 1, 400, d + 1, 479);
  floodfill(4, 404, DARKGRAY);
  // Still in the board's small font, centred over the dice.
  setcolor(GREEN);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(d / 2, 380, "Kattints egyet!"_cp);
  say("dice");
  setfillstyle(WIDE_DOT_FILL, BLUE);
  floodfill(d + 2, 404, DARKGRAY);
  settextjustify(LEFT_TEXT, TOP_TEXT);
}

// Three digits with leading zeros. A count past 999 shows all its digits,
// moved left as far as it must to end before the legend.
void click_digits(int x, int y, int katt) {
  const int v = katt < 0 ? 0 : katt;  // never negative during a game
  char digits[8] = "";
  int oszto = 100;
  while (v / oszto >= 10) oszto *= 10;
  for (; oszto > 0; oszto /= 10) std::strcat(digits, szam[v / oszto % 10]);
  const int room = legend_x - 2 - textwidth(digits);
  outtextxy(x < room ? x : room, y, digits);
}

void counters(int d, ember& man) {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  // Light grey labels over red copies one pixel to the lower right.
  setcolor(RED);
  outtextxy(d + 10, 406, "Lépés:"_cp);
  outtextxy(d + 10, 441, "Kattintás:"_cp);
  setcolor(LIGHTGRAY);
  outtextxy(d + 9, 405, "Lépés:"_cp);
  outtextxy(d + 9, 440, "Kattintás:"_cp);
  setcolor(YELLOW);
  if (man.hol == 0) {
    outtextxy(d + 100, 406, "0/50");
    man.katt = 0;  // a new game's first throw
  } else {
    moveto(d + 100, 406);
    outtext(szam[man.hol / 10 % 10]);
    outtext(szam[man.hol % 10]);
    outtext("/50");
  }
  click_digits(d + 140, 441, man.katt);
}

void stop_and_dice(int koci) {
  const int s = stop_x(koci);
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, RED);
  fillellipse(s, 460, 29, 11);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  outtextxy(s, 462, "STOP");
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  setcolor(BROWN);
  setfillstyle(SOLID_FILL, BROWN);
  for (int k = 0; k < koci; ++k) bar(kocx[k], kocy, kocx[k] + ko, kocy + ko);
}

struct LegendRow {
  int top;
  int bar_colour;
  const char* text;
  int text_colour;
};

void legend() {
  setcolor(DARKGRAY);
  line(legend_x, 400, legend_x, 479);
  line(legend_x + 1, 400, legend_x + 1, 479);
  setfillstyle(WIDE_DOT_FILL, DARKGRAY);
  floodfill(422, 404, DARKGRAY);
  settextstyle(SMALL_FONT, HORIZ_DIR, 2);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  static const LegendRow rows[4] = {
      {405, GREEN, "Földrajz"_cp, GREEN},
      {425, RED, "Állatok"_cp, RED},
      {445, YELLOW, "Síkidomok"_cp, YELLOW},
      {465, BLUE, "Szöveges"_cp, LIGHTBLUE},
  };
  // The last colour, light blue, stays set: it outlines the pips.
  for (const LegendRow& r : rows) {
    setfillstyle(SOLID_FILL, r.bar_colour);
    bar(450, r.top, 445, r.top + 10);
    // The kind's sign on a little field of its colour.
    bar(463, r.top - 2, 476, r.top + 11);
    jel_rajz(465, r.top - 1, r.bar_colour, false);
    setcolor(r.text_colour);
    outtextxy(490, r.top + 8, r.text);
  }
}

}  // namespace

void panel_rajz(ember& man) {
  const int d = divider_x(man.koci);
  areas(d);
  counters(d, man);
  stop_and_dice(man.koci);
  legend();
}
