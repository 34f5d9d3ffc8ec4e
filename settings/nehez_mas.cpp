// SPDX-License-Identifier: GPL-3.0-or-later
// The dice editor: one, two or three dice, marked with an X on its picture.
#include <algorithm>

#include "pictures/bmpbe.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"
#include "settings/valt.h"

namespace {

// How far below the box's top the mark stands, by dice count.
constexpr int x[4] = {0, 78, 120, 161};

void jel_ki(int koci) { outtextxy(578, 214 + x[koci], "X"); }
void jel_le(int koci) { bar(570, 213 + x[koci], 584, 228 + x[koci]); }

struct valasztas {
  int x0, y0, x1, y1;
};
// The places of one, two and three dice on the picture.
constexpr valasztas hely[3] = {{565, 283, 595, 303}, {565, 324, 595, 346}, {565, 367, 595, 388}};

// The OK, 13 pixels wide: under a finger it takes a tap within 2 mm of it,
// on the choices' side up to the middle of the gap between them.
Boolean ok_nyomva(const eger& e) {
  int x0 = 601, x1 = 613;
  if (last_press_was_finger()) {
    x0 = std::max(598, x0 - finger_slop());
    x1 += finger_slop();
  }
  return checkt(x0, 312, x1, 372, e.ex, e.ey);
}

void nehez_rajz(int koci) {
  nomouse();
  grey_out(12, 62, 627, 197);
  grey_out(12, 212, 417, 427);
  setfillstyle(SOLID_FILL, BLACK);
  bar(412, 212, 628, 428);
  bmpki(413, 213, "kocivalt.bmp", 0);

  setcolor(RED);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  jel_ki(koci);
  say("dice_count");

  mouseinst(500, 300);
  // A narrow column over the choices' right ends and the OK button.
  letilt(587, 280, 615, 390);
  setfillstyle(SOLID_FILL, BLACK);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

}  // namespace

int nehez_mas(int koci) {
  nehez_rajz(koci);
  do {
    do egv = mouse();
    while (egv.eg == 0);

    for (int n = 1; n <= 3; ++n) {
      const valasztas& h = hely[n - 1];
      if (checkt(h.x0, h.y0, h.x1, h.y1, egv.ex, egv.ey) == IGAZ) {
        sound(SOUND_KEY);
        jel_le(koci);
        jel_ki(n);
        koci = n;
        break;
      }
    }
    // One choice per press of the left button; the OK acts on its release.
    eger tart;
    do tart = mouse();
    while (tart.eg == 1);
  } while (ok_nyomva(egv) == HAMIS);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  return koci;
}
