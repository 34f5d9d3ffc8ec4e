// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the menu boxes and the title "ZUBO REKAL?" sweeping
// across the middle of the screen as a wave of letters.
#include "screens/kezdes.h"

#include <cmath>
#include <cstdint>

#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"
#include "screens/villog.h"

namespace {

// Tops of the four menu boxes.
const int kocik[4] = {235, 295, 355, 415};

void draw_menu(int a) {
  setfillstyle(SOLID_FILL, BLUE);
  setcolor(BLUE);
  for (int top : kocik) bar(100, top, 150, top + 50);
  rectangle(0, 0, a - 1, 69);
  setfillstyle(INTERLEAVE_FILL, RED);
  floodfill(4, 4, BLUE);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(YELLOW);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  outtextxy(130, 20, "Társasjáték gyerekeknek, kirakós feladatokkal"_cp);
  settextstyle(SMALL_FONT, HORIZ_DIR, 2);
  outtextxy(200, 35, "Szabad szoftver, 2026"_cp);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 5);
  setcolor(WHITE);
  outtextxy(116, 235, "V");
  outtextxy(120, 295, "I");
  outtextxy(112, 355, "M");
  outtextxy(114, 412, "E");
  setcolor(BLUE);
  rectangle(0, 221, a - 1, getmaxy() - 1);
  floodfill(3, 223, BLUE);
  setcolor(WHITE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  outtextxy(155, 240, "ágjunk bele!"_cp);
  outtextxy(155, 300, "nformáció"_cp);
  outtextxy(155, 360, "ódosítgatás"_cp);
  outtextxy(155, 420, "lég volt"_cp);
  rajz(570, 20, "sun.dat", 1);
}

struct Wave {
  const char* let[11] = {"Z", "U", "B", "O", " ", "R", "E", "K", "A", "L", "?"};
  std::int16_t sx[700] = {};
  std::int16_t sy[700] = {};
  int bn = 30;  // table entries between two letters
  int ug = 2;   // table entries a frame
  int val = 5;
  ColourHold colour;
};

// A button is down: the item under the pointer at the next reading, in
// w.val; true when it is one.
bool chosen(Wave& w) {
  w.val = vizsg(mouse());
  if (w.val != 5) sound(SOUND_MENU);
  return w.val != 5;
}

// One frame of a sweep; true when a menu item was chosen (in w.val).
bool frame(Wave& w, int ri, bool first, bool leftward) {
  if (mouse().eg != 0 && chosen(w)) return true;
  if (!first) {
    setcolor(BLACK);
    for (int rj = 0; rj <= 10; ++rj) {
      int k = ri - w.bn * rj;
      if (k > 0) {
        int kp = leftward ? k - w.ug : k + w.ug;
        outtextxy(w.sx[kp], w.sy[kp], w.let[rj]);
      }
    }
  }
  const int c = 1 + random(15);
  setcolor(held_colour(w.colour, c, millis()));
  for (int rj = 0; rj <= 10; ++rj) {
    int k = ri - w.bn * rj;
    if (k > 0) outtextxy(w.sx[k], w.sy[k], w.let[rj]);
  }
  return false;
}

}  // namespace

int vizsg(eger e) {
  for (int i = 0; i < 4; ++i)
    if (checkt(100, kocik[i], 150, kocik[i] + 50, e.ex, e.ey) == IGAZ) return i;
  return 5;
}

int kezdet() {
  Wave w;
  nomouse();
  cleardevice();
  int a = getmaxx();
  draw_menu(a);
  say("menu");
  mouseinst(320, 300);
  const double kTwoPi = 6.283185307179586;
  for (int k = 0; k < a; ++k) {
    w.sx[k] = std::int16_t(a - k);
    w.sy[k] = std::int16_t(120 + 40 * std::sin(k * kTwoPi / 256));
  }
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 6);
  letilt(0, 221, 639, 470);

  bool balra = true;
  // The sweeps' own reading waits for the next frame; a press it sees is
  // hit-tested too, or the title drawn again would forget it, still held.
  for (;;) {
    if (mouse().eg != 0) {
      chosen(w);
      return w.val;
    }
    setfillstyle(EMPTY_FILL, 0);
    bar(0, 70, a, 220);
    if (balra) {
      for (int ri = 0; ri < a; ri += 2)
        if (frame(w, ri, ri == 0, true)) return w.val;
      balra = false;
    }
    bar(0, 70, a, 220);
    if (!balra) {
      for (int ri = a - 1; ri > 0; ri -= 2)
        if (frame(w, ri, ri == a - 1, false)) return w.val;
      balra = true;
    }
  }
}
