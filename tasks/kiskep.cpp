// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-placing task: plane figures or animals, each piece to be
// turned with the right button and dropped into its hole with the left.
#include <algorithm>
#include <cstdlib>

#include "common/szam.h"
#include "pictures/bmpbe.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/speech.h"
#include "tasks/go.h"
#include "tasks/kiskep.h"
#include "tasks/shared.h"
#include "tasks/task_view.h"

PictureTaskView picture_task_view;

namespace {

// The sets' file names: "0.bmp" to "15.bmp"; "a0.bmp" to "a19.bmp", each
// animal's silhouette beside it as "a0f.bmp" to "a19f.bmp".
const char* const sikidomok = "";
const char* const allatok = "a";
const int lehetnek[2] = {16, 20};
const int isz[4] = {BLUE, RED, DARKGRAY, LIGHTBLUE};
const int kiskep_hely_kezdet[6][2] = {{10, 322},  {160, 322}, {320, 322},
                                      {490, 322}, {490, 10},  {480, 170}};
const int lyukak[6][2] = {{10, 20}, {160, 20}, {320, 20}, {10, 170}, {160, 170}, {320, 170}};

constexpr int nincs_valasztva = 7;

// A piece's place is cleared as 147 x 146 when it is lifted: no piece is
// larger than 145 x 145, whatever its file claims. A damaged file's header
// may claim thousands of pixels that were never drawn.
constexpr int kLegnagyobb = 145;

std::int16_t hely_szerint(int n) { return std::int16_t(std::clamp(n, 0, kLegnagyobb)); }

// The locals of one task, handed from step to step.
struct Kepek {
  bool allat = false;
  const char* elotag = sikidomok;  // the set's file names
  int lehet = 16;
  kiskep k[6]{};
  int kepszam = 0, ossz = 0;
  int sor[6]{};
  Boolean voltkep[20]{};
  Boolean voltlyuk[6]{};
  int kiskep_hely[6][2]{};
  int johelyen = 0, akcio = 0;
  int mennyi[6]{};
  int emekep = nincs_valasztva;
  int igy_all = 0;
  int elox = 0, eloy = 0;
  void* mem[4]{};
};

void mutat(const Kepek& f) {
  PictureTaskView& v = picture_task_view;
  v.active = true;
  v.kepszam = f.kepszam;
  v.ossz = f.ossz;
  for (int i = 0; i < 6; ++i) {
    v.k[i] = f.k[i];
    v.mennyi[i] = f.mennyi[i];
  }
  v.emekep = f.emekep;
  v.igy_all = f.igy_all;
  v.akcio = f.akcio;
  v.johelyen = f.johelyen;
}

// The task grows with the hero's way along the board.
void meret(Kepek& f, int hol) {
  if (hol < 10) {
    f.kepszam = 1 + random(2);
    f.ossz = f.kepszam + random(2) + 1;
  } else if (hol < 20) {
    f.kepszam = 2 + random(2);
    f.ossz = f.kepszam + random(2) + 1;
  } else if (hol < 40) {
    f.kepszam = 3 + random(3);
    f.ossz = f.kepszam + random(3);
    if (f.ossz > 6) f.ossz = 6;
  } else {
    f.kepszam = 4 + random(3);
    f.ossz = 6;
  }
}

// The panel with its slanted rim and the title with a black shadow.
// Returns the panel's colour.
int tabla(const Kepek& f) {
  cleardevice();
  nomouse();
  int c = isz[random(4)];
  setfillstyle(SOLID_FILL, c);
  bar(0, 0, 467, 317);
  setcolor(c);
  const int perem[8] = {0, 317, 3, 319, 470, 319, 467, 317};
  drawpoly(4, perem);
  line(470, 319, 470, 3);
  line(470, 3, 467, 0);
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  const char* cim = f.allat ? "Állatok"_cp : "Síkidomok"_cp;
  int w = textwidth(cim);
  setcolor(BLACK);
  outtextxy(467 - w, 310, cim);
  setcolor(YELLOW);
  outtextxy(466 - w, 309, cim);
  return c;
}

// No picture twice; each piece on a free place in its hole's orientation.
void darabok(Kepek& f) {
  for (int i = 0; i < f.ossz; ++i) {
    f.k[i].kesz = HAMIS;
    int j;
    do j = random(f.lehet);
    while (f.voltkep[j] == IGAZ);
    f.sor[i] = j;
    f.voltkep[j] = IGAZ;
  }
  for (int i = 0; i < f.ossz; ++i) {
    int j;
    do j = random(f.ossz);
    while (f.kiskep_hely[j][1] == 0);  // a taken place has y 0
    kiskep& k = f.k[i];
    k.x = std::int16_t(f.kiskep_hely[j][0]);
    k.y = std::int16_t(f.kiskep_hely[j][1]);
    f.kiskep_hely[j][1] = 0;
    k.allas = std::int16_t(random(4));
    kep meretek = bmpki(k.x, k.y, numbered_file(f.elotag, f.sor[i], ".bmp").c_str(), k.allas);
    k.szel = hely_szerint(meretek.szel);
    k.mag = hely_szerint(meretek.mag);
    k.mi_ez = std::int16_t(f.sor[i]);
  }
}

// An animal's hole comes from its silhouette file; a figure's is copied
// from its own drawing at its place.
void lyukak_ki(Kepek& f) {
  for (int i = 0; i < f.kepszam; ++i) {
    int h;
    do h = random(f.ossz);
    while (f.voltlyuk[h] == IGAZ);
    f.voltlyuk[h] = IGAZ;
    kiskep& k = f.k[i];
    k.lyuk[0] = std::int16_t(lyukak[h][0]);
    k.lyuk[1] = std::int16_t(lyukak[h][1]);
    if (f.allat) {
      bmpki(k.lyuk[0], k.lyuk[1], numbered_file(allatok, f.sor[i], "f.bmp").c_str(), k.allas + 4);
    } else {
      bool fekvo = k.allas == 1 || k.allas == 3;
      int w = fekvo ? k.mag : k.szel;
      int hh = fekvo ? k.szel : k.mag;
      for (int j = 0; j < w; ++j)
        for (int kk = 0; kk < hh; ++kk)
          if (getpixel(k.x + j, k.y + kk) != BLACK) putpixel(k.lyuk[0] + j, k.lyuk[1] + kk, BLACK);
    }
  }
}

// Waits for a press on a piece not yet placed; false after Esc.
bool valaszt(Kepek& f) {
  setfillstyle(SOLID_FILL, BLACK);
  setcolor(BLACK);
  bar(0, 470, 640, 480);
  setcolor(GREEN);
  outtextxy(100, 470, "Válassz ki egy képet kattintással!"_cp);
  // No click counted yet: the task's first choice. The later ones are told
  // again only after a while.
  if (f.akcio == 0)
    say("choose");
  else
    say_again("choose");
  mouseinst(235, 150);
  f.emekep = nincs_valasztva;
  for (;;) {
    mutat(f);
    eg = mouse();
    if (esc_jott()) return false;
    if (eg.eg == 0) continue;
    for (int i = 0; i < f.ossz; ++i) {
      const kiskep& k = f.k[i];
      if (checkt(k.x, k.y, k.x + 160, k.y + 150, eg.ex, eg.ey) == IGAZ) {
        setcolor(BLACK);
        setfillstyle(SOLID_FILL, BLACK);
        bar(0, 470, 640, 480);
        if (k.kesz == HAMIS) {
          f.emekep = i;
          sound(SOUND_TAKE);
          break;
        }
      }
    }
    if (f.emekep != nincs_valasztva) return true;
  }
}

// A piece's footprint in orientation r: a quarter turn swaps its sides.
int szel_ahogy(const kiskep& k, int r) { return r == 1 || r == 3 ? k.mag : k.szel; }
int mag_ahogy(const kiskep& k, int r) { return r == 1 || r == 3 ? k.szel : k.mag; }

void elenged(Kepek& f) {
  for (void*& m : f.mem) {
    if (m) farfree(m);
    m = nullptr;
  }
}

// Captures the chosen piece in its four orientations and shows it in a new
// random one at its place; false when an image could not be had.
bool take_piece(Kepek& f) {
  kiskep& k = f.k[f.emekep];
  nomouse();
  setfillstyle(SOLID_FILL, BLACK);
  setcolor(GREEN);
  outtextxy(10, 470, " Tedd a helyére!   Forgatás: jobb gomb   Lerakás: bal gomb"_cp);
  if (f.akcio == 0)
    say("carry");
  else
    say_again("carry");
  for (int r = 0; r < 4; ++r) {
    bar(k.x - 1, k.y, k.x + 145, k.y + 145);
    bmpki(k.x, k.y, numbered_file(f.elotag, k.mi_ez, ".bmp").c_str(), r);
    bool fekvo = r == 1 || r == 3;
    int w = fekvo ? k.mag : k.szel;
    int h = fekvo ? k.szel : k.mag;
    f.mem[r] = farmalloc(imagesize(k.x, k.y, k.x + w, k.y + h));
    if (!f.mem[r]) {
      nincs_memoria(100, 100);
      return false;
    }
    getimage(k.x, k.y, k.x + w, k.y + h, f.mem[r]);
  }
  bar(k.x, k.y, k.x + k.mag, k.y + k.szel);  // the last drawing was a quarter turn
  f.igy_all = random(4);
  f.mennyi[f.emekep] += std::abs(f.igy_all - k.allas);
  putimage(k.x, k.y, f.mem[f.igy_all], XOR_PUT);
  int px, py;
  carried_pointer(k.x, k.y, szel_ahogy(k, f.igy_all), mag_ahogy(k, f.igy_all), px, py);
  mouseinst(px, py);
  nomouse();
  f.elox = k.x;
  f.eloy = k.y;
  return true;
}

// The lifted piece follows the pointer until it is placed or put back;
// false after Esc.
bool carry_piece(Kepek& f) {
  kiskep& k = f.k[f.emekep];
  bool van_lyuka = f.emekep < f.kepszam;
  bool jo = false;
  // Where the image of orientation r goes for the pointer now.
  auto sarok = [&](int r, int& cx, int& cy) {
    carried_corner(eg.ex, eg.ey, szel_ahogy(k, r), mag_ahogy(k, r), cx, cy);
  };
  while (!jo) {
    mutat(f);
    eg = carried_mouse();
    int cx, cy;
    sarok(f.igy_all, cx, cy);
    if (cx != f.elox || cy != f.eloy) {
      putimage(f.elox, f.eloy, f.mem[f.igy_all], XOR_PUT);
      putimage(cx, cy, f.mem[f.igy_all], XOR_PUT);
      f.elox = cx;
      f.eloy = cy;
    }
    if (eg.eg == 2) {
      ++f.akcio;
      sound(SOUND_TURN);
      putimage(f.elox, f.eloy, f.mem[f.igy_all], XOR_PUT);
      f.igy_all = (f.igy_all + 1) % 4;
      sarok(f.igy_all, f.elox, f.eloy);
      putimage(f.elox, f.eloy, f.mem[f.igy_all], XOR_PUT);
      while (eg.eg == 2) eg = mouse();
    }
    if (eg.eg == 1) {
      ++f.akcio;
      if (van_lyuka && f.igy_all == k.allas &&
          dropped_in_place(eg.ex, eg.ey, szel_ahogy(k, k.allas), mag_ahogy(k, k.allas), k.lyuk[0],
                           k.lyuk[1])) {
        jo = true;
        k.kesz = IGAZ;
        sound(SOUND_DROP);
        putimage(f.elox, f.eloy, f.mem[f.igy_all], XOR_PUT);
        putimage(k.lyuk[0], k.lyuk[1], f.mem[f.igy_all], XOR_PUT);
      } else if (checkt(0, 0, 470, 300, eg.ex, eg.ey) == HAMIS) {
        sound(SOUND_STEP);  // put back where it lay: a soft knock, no fault
        putimage(f.elox, f.eloy, f.mem[f.igy_all], XOR_PUT);
        putimage(k.x, k.y, f.mem[f.igy_all], XOR_PUT);
        jo = true;
      } else {
        sound(SOUND_MISS);
      }
      while (eg.eg == 1) eg = mouse();
    }
    if (esc_jott()) return false;
  }
  return true;
}

}  // namespace

ponty kepek(ember man) {
  Kepek f;
  f.allat = man.feladat == 3;
  f.elotag = f.allat ? allatok : sikidomok;
  f.lehet = lehetnek[f.allat ? 1 : 0];
  for (int i = 0; i < 6; ++i) {
    f.kiskep_hely[i][0] = kiskep_hely_kezdet[i][0];
    f.kiskep_hely[i][1] = kiskep_hely_kezdet[i][1];
    f.voltlyuk[i] = HAMIS;
  }
  for (Boolean& v : f.voltkep) v = HAMIS;

  meret(f, man.hol);
  const int panel = tabla(f);
  darabok(f);
  lyukak_ki(f);

  ponty feladva{-1, 0};
  while (f.johelyen < f.kepszam) {
    if (!valaszt(f)) {
      picture_task_view.active = false;
      return feladva;
    }
    // Without the images the piece cannot be lifted: the task is given up.
    bool ok = take_piece(f) && carry_piece(f);
    if (ok && f.k[f.emekep].kesz == IGAZ) ++f.johelyen;
    elenged(f);
    if (!ok) {
      picture_task_view.active = false;
      return feladva;
    }
  }
  f.emekep = nincs_valasztva;
  mutat(f);
  picture_task_view.active = false;
  pipa(panel);
  int m = f.kepszam;
  for (int i = 0; i < f.kepszam; ++i) m += f.mennyi[i];
  return ponty{std::int16_t(f.akcio), std::int16_t(m)};
}
