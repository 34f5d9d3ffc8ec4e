// SPDX-License-Identifier: GPL-3.0-or-later
// The county task: one county of Hungary hangs on the pointer and is
// dropped onto its place on the map.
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
#include "tasks/shared.h"
#include "tasks/task_view.h"

CountyTaskView county_task_view;

namespace {

// Each county picture's corner, relative to the map's corner.
const int koo[20][2] = {{0, 0},    {5, 128},   {17, 173},  {76, 117},  {108, 241},
                        {193, 58}, {144, 117}, {19, 60},   {58, 179},  {142, 198},
                        {128, 83}, {203, 163}, {262, 201}, {267, 104}, {215, 37},
                        {260, 51}, {319, 150}, {291, 2},   {347, 68},  {376, 21}};

// The map's size: every county lies within it.
constexpr int kTerkepSzel = 511, kTerkepMag = 323;

// The tray at the lower right, with a dark band above and left of its frame.
void draw_tray(int ely, int yy) {
  int teteje = ely + 326 - yy;
  setfillstyle(SOLID_FILL, BLACK);
  bar(420, teteje - 10, 620, 440);
  setcolor(LIGHTGRAY);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  rectangle(430, teteje, 620, 440);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setcolor(DARKGRAY);
  setfillstyle(SOLID_FILL, DARKGRAY);
  const int sav[14] = {428,         430, 420,        430, 420,        teteje - 10, 610,
                       teteje - 10, 610, teteje - 2, 428, teteje - 2, 428,         430};
  drawpoly(7, sav);
  floodfill(421, teteje - 9, DARKGRAY);
}

}  // namespace

ponty megye() {
  const int elx = 0, ely = 40;  // the map's corner
  const int yy = 90;
  ponty feladva{-1, 0};
  Boolean jo = HAMIS;
  cleardevice();

  setcolor(GREEN);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(150, 390, "Helyezd el a megyét (bal gomb)!"_cp);
  outtextxy(150, 405, "    Forgatni nem kell!");
  say("county");

  bmpki(elx, ely, "hungary1.bmp", 0);
  draw_tray(ely, yy);

  int i = 1 + random(19);
  kep k = bmpki(elx + 440, 286, numbered_file("m", i, ".bmp").c_str(), 0);
  // No county is larger than the map; a damaged file may claim so.
  int szel = std::clamp<int>(k.szel, 0, kTerkepSzel), mag = std::clamp<int>(k.mag, 0, kTerkepMag);
  void* mem = farmalloc(imagesize(0, 0, szel, mag));
  if (!mem) {
    setcolor(YELLOW);
    nincs_memoria(150, 420);
    return feladva;
  }
  getimage(elx + 440, 286, elx + 440 + szel, 286 + mag, mem);
  putimage(elx + 440, 286, mem, XOR_PUT);

  // Centred across the frame, below its top.
  int kix = elx + 430 + (190 - elx - szel) / 2;
  int kiy = ely + 326 - yy + (yy + 114 - mag) / 2;
  putimage(kix, kiy, mem, XOR_PUT);
  if (finger_pointer()) {
    // Under a finger it hangs by its middle, right where it stands.
    int px, py;
    carried_pointer(kix, kiy, szel, mag, px, py);
    mouseinst(px, py);
  } else {
    mouseinst(kix, kiy + 4);
  }
  nomouse();
  int j = 0;

  const int celx = elx + koo[i][0], cely = ely + koo[i][1];
  CountyTaskView& v = county_task_view;
  v.i = i;
  v.celx = celx;
  v.cely = cely;
  v.szel = szel;
  v.mag = mag;
  while (jo == HAMIS) {
    v.active = true;
    v.kix = kix;
    v.kiy = kiy;
    v.j = j;
    eg = carried_mouse();
    int cx, cy;
    carried_corner(eg.ex, eg.ey, szel, mag, cx, cy);
    if (cx != kix || cy != kiy) {
      putimage(kix, kiy, mem, XOR_PUT);
      putimage(cx, cy, mem, XOR_PUT);
      kix = cx;
      kiy = cy;
    }
    if (eg.eg == 1) {
      ++j;
      if (dropped_in_place(eg.ex, eg.ey, szel, mag, celx, cely)) jo = IGAZ;
      sound(jo == IGAZ ? SOUND_DROP : SOUND_MISS);
      while (eg.eg == 1) eg = mouse();
    }
    if (esc_jott()) {
      farfree(mem);
      v.active = false;
      return feladva;
    }
  }
  v.active = false;
  v.j = j;
  // However near it was dropped, the county settles exactly at its place.
  putimage(kix, kiy, mem, XOR_PUT);
  putimage(celx, cely, mem, XOR_PUT);
  farfree(mem);
  pipa(BLACK);  // over the map
  return ponty{std::int16_t(j), 1};
}
