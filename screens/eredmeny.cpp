// SPDX-License-Identifier: GPL-3.0-or-later
// The result screen: clicks used against the minimum, the bicycle riding
// along the scale to the percentage, and the verdict.
#include <cstdint>

#include "screens/eredmeny.h"

#include "common/szam.h"
#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/speech.h"
#include "screens/keret.h"
#include "screens/villog.h"

namespace {

const char* const szoveg[5] = {
    "Ez már döfi, nagyon ügyes vagy."_cp,
    "Egész jó. Csak így tovább!"_cp,
    "Nem rossz, lesz ez még jobb is."_cp,
    "Hát, ez nem túl fényes eredmény."_cp,
    "Gyengusz!!!"_cp,
};

// A number digit by digit at the current position, with leading zeros to
// `width` digits; a number with more digits shows them all.
void szam_ki(int v, int width) {
  if (v < 0) v = 0;
  char d[12];
  int n = 0;
  do {
    d[n++] = char(v % 10);
    v /= 10;
  } while (v > 0 && n < 10);
  while (n < width) d[n++] = 0;
  while (n > 0) outtext(szam[int(d[--n])]);
}

void keret() {
  cleardevice();
  pottyos_keret(24);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  setcolor(DARKGRAY);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  outtextxy(320, 0, "Eredmény"_cp);
  bmpki(30, 30, "fine.bmp", 0);
}

void draw_report(int lepes, int min, int szazalek) {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  setcolor(BROWN);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(275, 50, "  Sikeresen teljesítetted a felada-"_cp);
  outtextxy(275, 80, "tot, hősünk eljutott a biciklijéhez."_cp);
  moveto(275, 110);
  outtext("  Összesen "_cp);
  setcolor(LIGHTRED);
  szam_ki(lepes, 1);
  setcolor(BROWN);
  outtext(" alkalommal");
  moveto(275, 140);
  outtext("nyomtad meg az egered gombjait,");
  moveto(275, 170);
  outtext("míg "_cp);
  setcolor(LIGHTRED);
  szam_ki(min, 1);
  setcolor(BROWN);
  outtext(" is elegendő lett volna."_cp);
  moveto(275, 200);
  outtext("  Ez ");
  setcolor(LIGHTRED);
  szam_ki(szazalek, 1);
  outtext("%");
  setcolor(BROWN);
  outtext("-os teljesítmény."_cp);
}

void skala() {
  setcolor(WHITE);
  line(80, 300, 560, 300);
  line(80, 295, 80, 305);
  line(560, 295, 560, 305);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(80, 307, "0%");
  outtextxy(560, 307, "100%");
}

// The bicycle rides from the scale's start to t and stays there. Without a
// buffer it stays at the start.
void biciklizes(int t) {
  rajz(13, 265, "pirbicaj.dat", 1);
  void* mem = farmalloc(imagesize(13, 265, 77, 298));
  if (!mem) return;
  getimage(13, 265, 77, 298, mem);
  putimage(13, 265, mem, XOR_PUT);
  for (int x = 14; x < t; ++x) {
    putimage(x, 265, mem, XOR_PUT);
    delay(4);
    putimage(x, 265, mem, XOR_PUT);
  }
  putimage(t, 265, mem, XOR_PUT);
  farfree(mem);
}

// How long the bell rings before the verdict's tune.
constexpr std::uint32_t kBellMs = 450;

int verdict_of(int szazalek) {
  if (szazalek >= 90) return 0;
  if (szazalek >= 80) return 1;
  if (szazalek >= 60) return 2;
  if (szazalek >= 40) return 3;
  return 4;
}

// The verdicts' words for listening, best first, with the clicks used.
constexpr Prompt kVerdictPrompts[5] = {"verdict0", "verdict1", "verdict2", "verdict3", "verdict4"};

}  // namespace

Ertekek eredmeny_ertekek(int lepes, int min) {
  Ertekek e;
  if (lepes < min) min = lepes;
  if (min < 0) min = 0;
  e.min = min;
  // No clicks at all would divide by zero: nothing was needed either.
  e.szazalek = lepes > 0 ? 100 * min / lepes : 100;
  e.t = lepes > 0 ? 16 + 480 * min / lepes : 16 + 480;
  e.verdict = verdict_of(e.szazalek);
  return e;
}

void eredmeny(int lepes, int min) {
  Ertekek ert = eredmeny_ertekek(lepes, min);
  min = ert.min;
  int szazalek = ert.szazalek;
  int t = ert.t;

  keret();
  draw_report(lepes, min, szazalek);
  skala();
  biciklizes(t);
  sound(SOUND_BELL);
  const std::uint32_t bell_at = millis();
  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  moveto(t + 64, 310);
  if (szazalek == 100) {
    outtext("100%");
  } else {
    szam_ki(szazalek, 2);
    outtext("%");
  }

  const char* verdict = szoveg[ert.verdict];
  setcolor(BROWN);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(500, 460, "Kattints egyet!"_cp);
  say(kVerdictPrompts[ert.verdict], lepes);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  mouseinst(320, 470);
  nomouse();
  ColourHold colour;
  eger e;
  bool tune = false;
  do {
    // The verdict's tune follows the bell once it has rung out.
    if (!tune && millis() - bell_at >= kBellMs) {
      sound(Sound(SOUND_VERDICT_0 + ert.verdict));
      tune = true;
    }
    // Never black, the screen's own colour: one draw a frame all the same,
    // so every later draw stays as it was.
    const int c = 1 + random(15);
    setcolor(held_colour(colour, c, millis()));
    outtextxy(320, 360, verdict);
    e = mouse();
  } while (e.eg == 0);
}
