// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen: the three editors' pictures, the OK box, and the
// click loop that opens an editor or leaves.
#include "settings/valt.h"

#include "common/enter_graphics.h"
#include "pictures/bmpbe.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"

char neve[NEVE_MERET];
eger egv;

void grey_out(int x0, int y0, int x1, int y1) {
  for (int i = x0; i <= x1; ++i)
    for (int j = y0; j <= y1; ++j)
      if (getpixel(i, j) != BLACK) putpixel(i, j, DARKGRAY);
}

void kepekki() {
  nomouse();
  setfillstyle(SOLID_FILL, BLACK);
  bar(13, 63, 627, 197);
  bar(13, 213, 397, 427);
  bar(413, 213, 627, 427);
  bmpki(13, 60, "nev.bmp", 0);
  bmpki(10, 213, "ruha.bmp", 0);
  bmpki(413, 213, "nehez.bmp", 0);
  // Inside the name rectangle: a button still held here would open the
  // name editor, but the driver reads a button held across the reset as up.
  mouseinst(320, 200);
}

namespace {

void keret_rajz() {
  setcolor(DARKGRAY);
  setfillstyle(CLOSE_DOT_FILL, DARKGRAY);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  rectangle(0, 5, 639, 479);
  rectangle(10, 60, 630, 200);    // name
  rectangle(10, 210, 400, 430);   // clothes
  rectangle(410, 210, 630, 430);  // dice
  floodfill(4, 10, DARKGRAY);
  settextjustify(CENTER_TEXT, TOP_TEXT);
}

// The two instruction lines are laid out for 8-pixel cells.
void szoveg_rajz() {
  setcolor(YELLOW);
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  outtextxy(320, 20, "Az alábbiakban a főhős nevét, ruházatát, illetve a játék ne-"_cp);
  // Thin lines from here on, for the OK button and the editors.
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  outtextxy(320, 30, "hézségét állíthatod be a megfelelő téglalapra kattintva."_cp);
}

void oke_rajz() {
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, DARKGRAY);
  fillellipse(320, 455, 100, 13);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  // Three pixels below the ellipse's top, so that the acute of É stands
  // inside the outline.
  outtextxy(320, 445, "O K É"_cp);
  settextjustify(LEFT_TEXT, TOP_TEXT);
}

bool benne(int x0, int y0, int x1, int y1) {
  return checkt(x0, y0, x1, y1, egv.ex, egv.ey) == IGAZ;
}

}  // namespace

ember valtoztat(ember man) {
  // Graphics mode afresh: a clean screen and every drawing default back.
  enter_graphics();

  keret_rajz();
  kepekki();
  szoveg_rajz();
  oke_rajz();
  say("settings");

  // No delay and no wait for the release: a choice is made on the press.
  // The three tests share one reading, so after an editor the later tests
  // see its last click, which lies in the editor's own box.
  for (;;) {
    egv = mouse();
    if (egv.eg == 0) continue;
    bool vissza = false;
    // Reaches up to y 20: a click on the instructions opens the name editor.
    if (benne(10, 20, 630, 200)) {
      sound(SOUND_MENU);
      if (nev_mas()) man.nev = neve;
      kepekki();
      vissza = true;
    }
    if (benne(10, 210, 400, 430)) {
      sound(SOUND_MENU);
      ruha_mas();
      man.haj = haj;
      man.polo = polo;
      man.naci = naci;
      kepekki();
      vissza = true;
    }
    if (benne(410, 210, 630, 430)) {
      sound(SOUND_MENU);
      man.koci = static_cast<std::int16_t>(nehez_mas(man.koci));
      kepekki();
      vissza = true;
    }
    if (benne(200, 440, 440, 480)) {
      sound(SOUND_MENU);
      break;
    }
    // Back from an editor: what this screen is for, if it has been a while.
    if (vissza) say_again("settings");
  }
  nomouse();
  return man;
}
