// SPDX-License-Identifier: GPL-3.0-or-later
// The clothes editor: the enlarged hero and a button for his hair, shirt
// and trousers; each click steps that part to the next colour.
#include "common/ember.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"
#include "settings/valt.h"

namespace {

// Where each part lies on the enlarged figure, "to" excluded: hair, shirt,
// trousers. A click repaints only inside its part's rectangle.
constexpr int x[3][2] = {{44, 123}, {27, 137}, {52, 115}};
constexpr int y[3][2] = {{238, 277}, {292, 345}, {345, 411}};

constexpr int sx = 200;  // left edge of the buttons
constexpr int gomb_teteje[3] = {250, 290, 330};

std::int16_t& resz_szine(int ezt) {
  if (ezt == 0) return haj;
  if (ezt == 1) return polo;
  return naci;
}

void ruha_rajz() {
  nomouse();
  grey_out(12, 62, 627, 197);
  grey_out(412, 112, 627, 427);
  setfillstyle(SOLID_FILL, BLACK);
  bar(14, 214, 396, 426);

  nagy_rajz(30, 240, "man.dat", 4, haj, polo, naci);

  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, RED);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  const char* const felirat[3] = {"Haj", "Póló"_cp, "Naci"};
  for (int r = 0; r < 3; ++r) {
    const int t = gomb_teteje[r];
    rectangle(sx, t, sx + 60, t + 30);
    bar(sx + 1, t + 1, sx + 59, t + 29);
    outtextxy(sx + 10, t, felirat[r]);
  }

  // An upright ellipse, red inside, its letters one below the other.
  setcolor(WHITE);
  fillellipse(325, 310, 20, 40);
  outtextxy(320, 280, "O");
  outtextxy(320, 300, "K");
  outtextxy(320, 320, "É"_cp);

  setcolor(GREEN);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(180, 395, "A téglalapokra kattintva"_cp);
  outtextxy(180, 405, "változtathatod a színeket."_cp);
  outtextxy(180, 415, "A végén az 'OKÉ'-t válaszd."_cp);
  say("clothes");

  mouseinst(200, 200);
  // The buttons and the OK ellipse, clear of the figure.
  letilt(200, 250, 350, 360);
}

}  // namespace

void szinez(int ezt) {
  std::int16_t& szin = resz_szine(ezt);
  const int volt = szin;
  int c = volt + 1;
  // Never black or light red; the hair is never light blue, the trousers
  // never brown.
  if (c == 16) c = 1;
  if (c == 12) c = 13;
  if (ezt == 0 && c == 9) c = 10;
  if (ezt == 2 && c == 6) c = 7;

  for (int i = x[ezt][0]; i < x[ezt][1]; ++i)
    for (int j = y[ezt][0]; j < y[ezt][1]; ++j)
      if (static_cast<int>(getpixel(i, j)) == volt) putpixel(i, j, c);
  szin = static_cast<std::int16_t>(c);
}

void ruha_mas() {
  ruha_rajz();
  do {
    egv = mouse();
    for (int r = 0; r < 3; ++r) {
      const int t = gomb_teteje[r];
      if (egv.eg == 1 && checkt(sx, t, sx + 60, t + 30, egv.ex, egv.ey) == IGAZ) {
        sound(SOUND_KEY);
        szinez(r);
      }
    }
    // No wait for the release: a held button steps on at this pace.
    delay(100);
  } while (egv.eg == 0 || checkt(305, 270, 345, 350, egv.ex, egv.ey) == HAMIS);
}
