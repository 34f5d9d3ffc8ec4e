// SPDX-License-Identifier: GPL-3.0-or-later
// The text-piece task: two squares cut out of a short text go back into
// their gaps.
#include <cstdio>
#include <cstdlib>

#include "pictures/bmpbe.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/speech.h"
#include "tasks/go.h"
#include "tasks/shared.h"
#include "tasks/task_view.h"
#include "tasks/text_file.h"

TextTaskView text_task_view;

namespace {

eger ege;  // this module's mouse reading

const int szin[5] = {BROWN, RED, DARKGRAY, MAGENTA, LIGHTBLUE};
const int t1 = 50, t2 = 50;  // a square's width and height
const int innen[2][2] = {{250, 300}, {340, 300}};

// The locals of one task, handed from step to step.
struct Szoveges {
  int sz = 0;
  int ty = 6;
  int koc[2][2]{};
  int volt[2] = {0, 0};
  int ezt = -1, kovezt = 1;
  int kesz = 0, keszk = 0, akcio = 0;
  int elox = 0, eloy = 0;
  void* mem = nullptr;
};

void mutat(const Szoveges& f, const text_valasztas& v) {
  TextTaskView& t = text_task_view;
  t.active = true;
  t.textek = v.textek;
  t.valasztott = v.i;
  t.ty = f.ty;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      t.koc[i][j] = f.koc[i][j];
      t.innen[i][j] = innen[i][j];
    }
  t.ezt = f.ezt;
  t.kesz = f.kesz;
  t.akcio = f.akcio;
}

// The text goes through the console, from column 17 of row 6, every second
// row; black cells inside the panel take the panel's colour.
void kiir(Szoveges& f, const text_valasztas& v) {
  int tx = 17;
  f.ty = 6;
  gotoxy(tx, f.ty);
  for (int n = 0; n < v.hossz; ++n) {
    unsigned char ch = static_cast<unsigned char>(v.szoveg[n]);
    con_printf("%c", ch);
    if (ch == '\n') {
      f.ty += 2;
      gotoxy(tx, f.ty);
    }
  }
  for (int x = 118; x <= 509; ++x)
    for (int y = 61; y <= 225; ++y)
      if (getpixel(x, y) == BLACK) putpixel(x, y, f.sz);
}

// Two squares in different columns, cut out into the tray.
void cut_squares(Szoveges& f) {
  int also = (f.ty - 5) * 12 - 40;  // 0 or below for short texts
  f.koc[0][0] = 115 + random(235);
  f.koc[0][1] = 70 + random(also);
  do f.koc[1][0] = 115 + random(235);
  while (f.koc[1][0] >= f.koc[0][0] - 51 && f.koc[1][0] <= f.koc[0][0] + 51);
  f.koc[1][1] = 70 + random(also);

  setfillstyle(SOLID_FILL, BLACK);
  setcolor(f.sz);
  rectangle(innen[0][0] - 20, innen[0][1] - 20, innen[1][0] + t1 + 20, innen[1][1] + t2 + 20);
  bar(innen[0][0] - 19, innen[0][1] - 19, innen[1][0] + t1 + 19, innen[1][1] + t2 + 19);

  for (int i = 0; i < 2; ++i)
    for (int a = 0; a < t1; ++a)
      for (int b = 0; b < t2; ++b) {
        int c = int(getpixel(f.koc[i][0] + a, f.koc[i][1] + b));
        putpixel(f.koc[i][0] + a, f.koc[i][1] + b, BLACK);
        putpixel(innen[i][0] + a, innen[i][1] + b, c);
      }

  setcolor(GREEN);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(320, 375, "Helyezd el ezeket a darabkákat!"_cp);
  outtextxy(320, 385, "(kiválasztás, letevés: bal gomb)"_cp);
  say("text");
}

// The first square is taken by a click in its slot, the second without one.
// Returns whether the square was taken by a click.
bool take_piece(Szoveges& f, const text_valasztas& v) {
  mouseinst(310, 300);
  if (f.kesz == 0) {
    // A square put back: the task is told again after a while.
    if (f.akcio > 0) say_again("text");
    f.ezt = -1;
    while (f.ezt < 0) {
      mutat(f, v);
      ege = mouse();
      if (ege.eg != 1) continue;
      for (int k = 0; k < 2 && f.ezt < 0; ++k)
        if (f.volt[k] == 0 && checkt(innen[k][0], innen[k][1], innen[k][0] + t1, innen[k][1] + t2,
                                     ege.ex, ege.ey) == IGAZ) {
          f.ezt = k;
          f.volt[k] = 1;
          f.kovezt = 1 - k;
          sound(SOUND_TAKE);
        }
    }
    return true;
  }
  f.ezt = f.kovezt;
  say("text_second");
  return false;
}

// Moves the square on the pointer until it is placed or put back; false
// after Esc. The click that took the square is the first press of its move:
// it counts once and cannot put the square back, even when it is let go
// before the first reading here.
bool carry_piece(Szoveges& f, const text_valasztas& v, bool kattintva) {
  f.elox = innen[f.ezt][0];
  f.eloy = innen[f.ezt][1];
  f.keszk = f.kesz;
  bool elso = true;  // the next press is the first of this move
  if (kattintva) {
    ++f.akcio;
    elso = false;
  }
  bool tart = kattintva;  // the taking press may still be held
  do {
    mutat(f, v);
    ege = carried_mouse();
    int cx, cy;
    carried_corner(ege.ex, ege.ey, t1, t2, cx, cy);
    if (cx != f.elox || cy != f.eloy) {
      putimage(f.elox, f.eloy, f.mem, XOR_PUT);
      putimage(cx, cy, f.mem, XOR_PUT);
      f.elox = cx;
      f.eloy = cy;
    }
    if (ege.eg == 1 && !tart) {
      ++f.akcio;
      const int* c = f.koc[f.ezt];
      if (dropped_in_place(ege.ex, ege.ey, t1, t2, c[0], c[1])) {
        ++f.kesz;
        sound(SOUND_DROP);
        putimage(f.elox, f.eloy, f.mem, XOR_PUT);
        putimage(c[0], c[1], f.mem, XOR_PUT);
      } else if (!elso && checkt(100, 70, 520, 230, ege.ex, ege.ey) == HAMIS) {
        sound(SOUND_STEP);  // put back where it lay
        putimage(f.elox, f.eloy, f.mem, XOR_PUT);
        putimage(innen[f.ezt][0], innen[f.ezt][1], f.mem, XOR_PUT);
        f.volt[f.ezt] = 0;
        f.ezt = -1;
      } else {
        sound(SOUND_MISS);
      }
      elso = false;
    }
    tart = false;
    while (ege.eg == 1) ege = mouse();
    if (esc_jott()) return false;
  } while (f.kesz == f.keszk && f.ezt != -1);
  return true;
}

// "Az" before the numbers read with a vowel first: 1 (egy), 5 (öt).
const char* nevelo(int n) { return n == 1 || n == 5 ? "Az" : "A"; }

// What is wrong, in the teacher's words, in one or two lines of the panel.
void hiba_szoveg(text_hiba hiba, const text_valasztas& v, char (&mit)[80], char (&tovabb)[80]) {
  const int n = v.rossz + 1;
  tovabb[0] = 0;
  switch (hiba) {
    case text_hiba::nincs:
      std::snprintf(mit, sizeof mit, "%s", "Nem tudom a 'text.txt' fájlt megnyitni!"_cp);
      break;
    case text_hiba::olvashatatlan:
      std::snprintf(mit, sizeof mit, "%s", "Nem tudom a 'text.txt' fájlt olvasni!"_cp);
      break;
    case text_hiba::ures:
      std::snprintf(mit, sizeof mit, "%s", "A 'text.txt' fájlban nincs szöveg!"_cp);
      break;
    case text_hiba::nem_fer:
      std::snprintf(mit, sizeof mit, "%s %d. szöveg %d. sora nem fér el a táblán!"_cp, nevelo(n), n,
                    v.sor);
      break;
    case text_hiba::idegen_betu:
      std::snprintf(mit, sizeof mit, "%s %d. szöveg %d. sorában olyan betű van,"_cp, nevelo(n), n,
                    v.sor);
      std::snprintf(tovabb, sizeof tovabb, "%s", "amit nem tudok kiírni!"_cp);
      break;
    case text_hiba::hibas_bajt:
      std::snprintf(mit, sizeof mit, "%s %d. szöveg %d. sorában olyan jel van,"_cp, nevelo(n), n,
                    v.sor);
      std::snprintf(tovabb, sizeof tovabb, "%s", "amit nem tudok elolvasni!"_cp);
      break;
    case text_hiba::jo: mit[0] = 0; break;
  }
}

// The same for stderr, where the teacher who started the game looks.
void hiba_jelentes(text_hiba hiba, const text_valasztas& v) {
  char why[120];
  switch (hiba) {
    case text_hiba::nem_fer:
      std::snprintf(why, sizeof why, "does not fit the board (5 lines of 47 characters)");
      break;
    case text_hiba::idegen_betu:
      std::snprintf(why, sizeof why, "U+%04X is a letter the game cannot show", unsigned(v.mi));
      break;
    case text_hiba::hibas_bajt:
      std::snprintf(why, sizeof why,
                    "byte 0x%02X is no letter in UTF-8, Windows-1250, ISO-8859-2 or the "
                    "game's code page",
                    unsigned(v.mi));
      break;
    default: return;  // the file as a whole: the screen says it
  }
  if (v.rossz < 0) return;
  std::fprintf(stderr, "zuborekal: text.txt, text %d, line %d: %s; ", v.rossz + 1, v.sor, why);
  if (hiba == v.hiba && v.i != v.rossz)
    std::fprintf(stderr, "text %d is shown instead\n", v.i + 1);
  else
    std::fprintf(stderr, "no other text can be shown\n");
}

// The message on the panel and a click to go on.
void uzenet(text_hiba hiba, const text_valasztas& v) {
  char mit[80], tovabb[80];
  hiba_szoveg(hiba, v, mit, tovabb);
  setcolor(YELLOW);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(320, 120, mit);
  outtextxy(320, 132, tovabb);
  outtextxy(320, 150, "Kattints egyet!");
  mouseinst(310, 300);
  while (mouse().eg == 0) {
  }
  nomouse();
  // The click was the teacher's, not the child's answer.
  forget_presses();
}

}  // namespace

int text() {
  Szoveges f;
  text_task_view = TextTaskView{};  // nothing of the last text task's
  cleardevice();
  setfillstyle(SOLID_FILL, BLUE);
  bar(10, 10, 630, 470);
  randomize();
  f.sz = szin[random(5)];
  setfillstyle(SOLID_FILL, f.sz);
  bar(100, 50, 520, 230);
  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  settextjustify(CENTER_TEXT, TOP_TEXT);  // for the rest of the task
  outtextxy(320, 10, "Szöveges"_cp);

  text_valasztas v;
  text_hiba hiba = text_valaszt(v);
  hiba_jelentes(hiba == text_hiba::jo ? v.hiba : hiba, v);
  if (hiba != text_hiba::jo) {
    // No text at all: the task is passed over and costs nothing.
    uzenet(hiba, v);
    return text_nincs_szoveg;
  }
  if (v.rossz >= 0) {
    // A text it could not use: said on the panel once a run, for the
    // teacher; the child goes on with another text.
    char kulcs[64];
    std::snprintf(kulcs, sizeof kulcs, "text.txt %d %d %d", int(v.hiba), v.rossz, v.sor);
    if (platform_once(kulcs)) {
      uzenet(v.hiba, v);
      setfillstyle(SOLID_FILL, f.sz);
      bar(100, 50, 520, 230);
    }
  }
  kiir(f, v);
  cut_squares(f);

  while (f.kesz < 2) {
    bool kattintva = take_piece(f, v);
    nomouse();
    f.mem = farmalloc(
        imagesize(innen[f.ezt][0], innen[f.ezt][1], innen[f.ezt][0] + t1, innen[f.ezt][1] + t2));
    if (!f.mem) {
      text_task_view.active = false;
      nincs_memoria(320, 250);
      return -1;
    }
    getimage(innen[f.ezt][0], innen[f.ezt][1], innen[f.ezt][0] + t1, innen[f.ezt][1] + t2, f.mem);
    bool ok = carry_piece(f, v, kattintva);
    // Each move has its own image; it goes back when the move ends.
    farfree(f.mem);
    f.mem = nullptr;
    if (!ok) {
      text_task_view.active = false;
      return -1;
    }
  }
  mutat(f, v);
  text_task_view.active = false;
  bmpki(231, 281, "oksa.bmp", 0);
  sound(SOUND_TICK);
  say("text_done");
  // The click that placed the last square is not the one that ends the task.
  forget_presses();
  while (mouse().eg == 0) {
  }
  return f.akcio;
}
