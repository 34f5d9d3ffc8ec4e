// SPDX-License-Identifier: GPL-3.0-or-later
// The raw pictures: the sun, the bicycle and the hero, drawn straight from
// their files in their own colours, in the hero's or enlarged.
#include "pictures/raw.h"

#include <climits>
#include <string>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"

namespace {

struct RawHead {
  int mennyx;  // index of the last column
  int mennyy;  // number of rows
};

std::FILE* open_raw(const char* p) {
  std::FILE* f = data_fopen(p, "rb");
  if (f == nullptr) {
    con_printf(" Nem tudom a '%s' fájlt megnyitni!\n"_cp, p);
    con_printf("%s", " Nyomj meg egy billentyűt!"_cp);
    getch();
  }
  return f;
}

// Whether the name has a capital whose accent stands in the two rows above
// the 8 x 8 cell: right under the figure it would fall into the shoes, so
// such a name goes those two rows and one more lower.
bool accent_above(const std::string& nev) {
  return nev.find_first_of("ÁÉÍÓÖŐÚÜŰ"_cp) != std::string::npos;
}

// A header byte the file lacks counts as 0: nothing to draw.
RawHead read_head(std::FILE* f) {
  int a = std::getc(f);
  int b = std::getc(f);
  return RawHead{a == EOF ? 0 : a, b == EOF ? 0 : b};
}

// Hands every pixel to put(i, j, c) as it is read, row by row from the top;
// a file shorter than its header announces stops where its data end.
template <class Put>
void each_pixel(std::FILE* f, RawHead h, Put put) {
  for (int j = 0; j < h.mennyy; ++j)
    for (int i = 0; i <= h.mennyx; ++i) {
      const int c = std::getc(f);
      if (c == EOF) return;
      put(i, j, c);
    }
}

}  // namespace

void rajz(int x, int y, const char* p, int rajz_e) {
  std::FILE* f = open_raw(p);
  if (f == nullptr) return;
  each_pixel(f, read_head(f), [&](int i, int j, int c) {
    if (c == 0) return;
    if (rajz_e == 1)
      putpixel(x + i, y + j, c);
    else if (rajz_e == 0)
      putpixel(x + i, y + j, BLACK);
  });
  std::fclose(f);
}

void man_rajz(int x, int y, ember man, int rajz_e) {
  man_rajz(x, y, man, rajz_e, INT_MIN, INT_MAX);
}

void man_rajz(int x, int y, ember man, int rajz_e, int x0, int x1) {
  std::FILE* f = open_raw("man.dat");
  if (f == nullptr) return;
  const RawHead h = read_head(f);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  each_pixel(f, h, [&](int i, int j, int c) {
    if (c == 0) return;
    if (rajz_e == 1) {
      // Only inside its band is a colour the hair, the shirt or the trousers.
      if (j <= 11 && c == YELLOW) c = man.haj;
      if (j >= 18 && j <= 34 && c == WHITE) c = man.polo;
      if (j >= 35 && c == LIGHTGRAY) c = man.naci;
      putpixel(x + i, y + j, c);
    } else if (rajz_e == 0) {
      putpixel(x + i, y + j, BLACK);
    }
  });
  setcolor(rajz_e == 1 ? WHITE : BLACK);
  if (man.nev != nullptr) {
    const int kozep = x + h.mennyx / 2;
    std::string nev = man.nev;
    // Centred text starts half its width left of the middle.
    while (!nev.empty()) {
      const int w = textwidth(nev.c_str());
      const int bal = kozep - w / 2;
      if (bal > x0 && bal + w - 1 < x1) break;
      nev.pop_back();
    }
    outtextxy(kozep, y + h.mennyy + (accent_above(nev) ? 3 : 0), nev.c_str());
  }
  std::fclose(f);
  settextjustify(LEFT_TEXT, TOP_TEXT);
}

void nagy_rajz(int x, int y, const char* p, int nagy, int haj, int polo, int naci) {
  std::FILE* f = open_raw(p);
  if (f == nullptr) return;
  const int v = nagy - 1;  // a block is one pixel less tall than wide
  each_pixel(f, read_head(f), [&](int i, int j, int c) {
    if (c == YELLOW)
      c = haj;
    else if (c == WHITE)
      c = polo;
    else if (c == LIGHTGRAY)
      c = naci;
    if (c == 0) return;
    setfillstyle(SOLID_FILL, c);
    bar(x + nagy * i, y + v * j, x + nagy * i + nagy - 1, y + v * j + v - 1);
  });
  std::fclose(f);
}
