// SPDX-License-Identifier: GPL-3.0-or-later
// The name editor: a keyboard of letter cells drawn on the screen, clicked
// letter by letter, with a delete key and an OK key.
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"
#include "settings/valt.h"

namespace {

// The key labels, each the letter it stores. The space is stored as the
// underscore; 36 is the delete key; 37 is the empty start of the name.
const char* const betu[38] = {
    "A", "Á"_cp, "B",    "C",    "D", "E",    "É"_cp, "F",    "G", "H", "I", "Í"_cp, "J",
    "K", "L",    "M",    "N",    "O", "Ó"_cp, "Ö"_cp, "Ő"_cp, "P", "Q", "R", "S",    "T",
    "U", "Ú"_cp, "Ü"_cp, "Ű"_cp, "V", "W",    "X",    "Y",    "Z", "_", " ", "",
};

constexpr int BETUK = 36;   // letters and the underscore
constexpr int TORLES = 36;  // the delete key
constexpr int CELLAK = 40;  // 37, 38 and 39 are the OK key
constexpr int MAX_HOSSZ = NEVE_MERET - 1;

struct cella {
  int x, y;
};

// Two rows of twenty 30-pixel cells from (20, 80).
cella koo(int i) {
  const int x0 = 20, y0 = 80, nagy = 30;
  if (i < 20) return {x0 + nagy * i, y0};
  return {x0 + nagy * (i - 20), y0 + nagy};
}

void billentyuzet_rajz() {
  nomouse();
  grey_out(12, 212, 627, 427);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setfillstyle(SOLID_FILL, BLACK);
  bar(13, 63, 627, 197);

  setfillstyle(SOLID_FILL, RED);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  for (int i = 0; i <= TORLES; ++i) {
    const cella k = koo(i);
    setcolor(BROWN);
    rectangle(k.x, k.y, k.x + 29, k.y + 29);
    floodfill(k.x + 1, k.y + 1, BROWN);
    setcolor(YELLOW);
    outtextxy(k.x + 7, k.y + 2, betu[i]);
  }
  setcolor(BROWN);
  rectangle(530, 110, 619, 139);  // three cells wide
  setfillstyle(SOLID_FILL, YELLOW);
  floodfill(531, 111, BROWN);
  setcolor(RED);
  outtextxy(536, 112, "O  K  É"_cp);

  // The triplex label of the delete key is a blank.
  setcolor(YELLOW);
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  outtextxy(507, 120, "<-");

  setcolor(GREEN);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtextxy(320, 179, "A betűket kattintással választhatod ki. Törölni a '<-'-val tudsz."_cp);
  outtextxy(320, 190, "Szóköz = '_'. A végén válaszd az 'OKÉ'-t."_cp);
  say("name");

  mouseinst(13, 63);
  letilt(20, 80, 620, 140);

  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  setcolor(LIGHTMAGENTA);
  setfillstyle(SOLID_FILL, BLACK);
  settextjustify(LEFT_TEXT, TOP_TEXT);
}

int melyik_cella() {
  for (int i = 0; i < CELLAK; ++i) {
    const cella k = koo(i);
    if (checkt(k.x, k.y, k.x + 29, k.y + 29, egv.ex, egv.ey) == IGAZ) return i;
  }
  return -1;
}

// The small letter of each accented capital in the game's code page, so a
// letter typed in either case finds its key. The keys' own labels decide
// which key that is.
constexpr unsigned char kisbetu[][2] = {
    {0x8F, 0xA0}, {0x90, 0x82}, {0xD6, 0xA1}, {0xE0, 0xA2}, {0x99, 0x94},
    {0x93, 0x8B}, {0xE9, 0xA3}, {0x9A, 0x81}, {0x96, 0xFB},
};

unsigned char nagybetu(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  for (const auto& p : kisbetu)
    if (c == p[1]) return p[0];
  return c;
}

// The key a typed key stands for, or -1 when the keyboard has none.
int gepelt_cella(int kod) {
  const unsigned char c = static_cast<unsigned char>(kod & 0xFF);
  if (c == ' ') return gepelt_cella('_');  // the underscore stands for the space
  if (c == 8) return TORLES;
  if (c == 13) return TORLES + 1;  // the OK key
  if (c == 0) return -1;
  for (int i = 0; i < BETUK; ++i)
    if (nagybetu(c) == nagybetu(static_cast<unsigned char>(betu[i][0]))) return i;
  return -1;
}

// The next key pressed, by a click or on the keyboard. `kattintva` tells
// which: a click outside every key gives -1.
int next_key(bool& kattintva) {
  for (;;) {
    egv = mouse();
    if (egv.eg != 0) {
      kattintva = true;
      return melyik_cella();
    }
    // Keys with no key on the screen are dropped at once, not one a reading.
    while (bioskey(1) != 0) {
      const int i = gepelt_cella(bioskey(0));
      if (i >= 0) {
        kattintva = false;
        return i;
      }
    }
  }
}

}  // namespace

int name_advance(int bx, const char* label) {
  const int w = textwidth(label);
  // Near the box's right edge the position stays: the next letter goes
  // over the last one.
  return bx + w >= 600 ? bx : bx + w;
}

int name_back(int bx, const char* label) {
  const int w = textwidth(label);
  return bx - w >= 100 ? bx - w : bx;
}

bool nev_mas() {
  billentyuzet_rajz();

  int betu_nev[MAX_HOSSZ];  // indexes into betu
  int hossz = 0;
  int bx = 100;
  const int by = 145;

  bool kesz = false;
  while (!kesz) {
    bool kattintva = false;
    const int i = next_key(kattintva);
    if (i >= 0) sound(SOUND_KEY);
    if (i >= 0 && i < BETUK) {
      // A full name takes no more letters: the list and neve have room
      // for 29.
      if (hossz < MAX_HOSSZ) {
        bar(bx, by, bx + 20, by + 30);
        outtextxy(bx, by, betu[i]);
        betu_nev[hossz++] = i;
        bx = name_advance(bx, betu[i]);
      }
    } else if (i == TORLES) {
      if (hossz > 0) bx = name_back(bx, betu[betu_nev[--hossz]]);
      bar(bx, by, bx + 20, by + 30);
    } else if (i > TORLES) {
      kesz = true;
    }
    // No wait for the release: a key held down repeats at this pace. The
    // keyboard repeats by itself.
    if (kattintva) delay(200);
  }

  // Nothing typed: the hero keeps the name he had.
  if (hossz == 0) return false;
  std::strcpy(neve, betu[37]);
  for (int k = 0; k < hossz; ++k) std::strcat(neve, betu[betu_nev[k]]);
  return true;
}
