// SPDX-License-Identifier: GPL-3.0-or-later
// The help page: what the game is about and how it is played, with the
// hero in the corner and an arrow pointing at him.
#include "screens/info.h"

#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/speech.h"
#include "screens/keret.h"

namespace {

const char* const sorok[16] = {
    " A játék célja, hogy a főszereplőt eljuttasd kedvenc piros"_cp,
    "biciklijéhez.  Társasjátékokhoz  hasonlóan egy  úton  kell"_cp,
    "végighaladnod, ahol minden mező egy-egy feladatot rejt,"_cp,
    "ami lehet "_cp,
    "4 típus esetén a teendőd abból áll, hogy a képernyőn található"_cp,
    "képecskéket (állatok, síkidomok, Magyarország megyéi vagy szö-"_cp,
    "vegdarabkák) a helyükre tegyed, akárcsak egy kirakós játékban."_cp,
    " Mindent egérrel tudsz mozgatni: először a forgó dobókocká(ka)t"_cp,
    "kell gombnyomással megállítani, majd a képecskék kiválasztása-"_cp,
    "kor, forgatásakor, illetve letevésekor is az egér gombjait (jobb"_cp,
    "vagy bal) használd. A kockák számát a 'Módosítgatás' menüpont-"_cp,
    "nál tudod beállítani 1, 2 vagy 3-ra. Hasonlóan változtatható a"_cp,
    "főhős neve és ruházata is. Ha úgy döntenél, hogy abbahagyod a"_cp,
    "játékot, nyomd meg az 'Esc' billentyűt, de ekkor hősünk nem jut"_cp,
    "el a biciklijéhez."_cp,
    "                          Sok sikert!"_cp,
};

struct Darab {
  const char* szoveg;
  int szin;
};

// The continuation of line 3: the four kinds, each in its fields' colour.
const Darab folytatas[6] = {
    {"Állatok, "_cp, RED}, {"Földrajz, "_cp, GREEN}, {"Síkidomok "_cp, YELLOW},
    {"vagy "_cp, BROWN},   {"Szöveges. "_cp, BLUE},  {"Mind a"_cp, BROWN},
};

void keret() {
  pottyos_keret(26);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(320, 0, "INFORMÁCIÓ"_cp);
}

void szoveg() {
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(BROWN);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  int d = textheight("A") + 7;
  for (int n = 0; n < 16; ++n) outtextxy(20, 45 + n * d, sorok[n]);
  moveto(20 + textwidth("ami lehet "), 45 + 3 * d);
  for (const Darab& p : folytatas) {
    setcolor(p.szin);
    outtext(p.szoveg);
  }
}

void nyil() {
  setcolor(YELLOW);
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  moveto(335, 48);
  lineto(345, 43);
  lineto(570, 43);
  lineto(576, 55);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  lineto(577, 50);
  line(576, 55, 571, 53);
}

}  // namespace

void info(ember man) {
  cleardevice();
  keret();
  szoveg();
  // A long name stays clear of the end of help line 2 and of the frame.
  man_rajz(580, 44, man, 1, 548, 629);
  nyil();
  setcolor(YELLOW);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(500, 460, "Kattints egyet!"_cp);
  say("info");
  forget_presses();  // only a click on the page as drawn ends it
  while (mouse().eg == 0) {
  }
}
