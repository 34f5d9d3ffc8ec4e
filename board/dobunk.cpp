// SPDX-License-Identifier: GPL-3.0-or-later
// One throw: spin the dice until a click, walk the sum, name the task.
#include "board/dobunk.h"

#include <cstdint>

#include "board/jel.h"
#include "board/kocka.h"
#include "board/palya.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/speech.h"

namespace {

// Pip centres of faces 1 to 6 within a die; an x of 0 is an empty slot.
constexpr int pottyx[6][6] = {
    {20, 0, 0, 0, 0, 0},    {20, 20, 0, 0, 0, 0},    {10, 20, 30, 0, 0, 0},
    {10, 10, 30, 30, 0, 0}, {10, 10, 20, 30, 30, 0}, {10, 10, 10, 30, 30, 30},
};
constexpr int pottyy[6][6] = {
    {20, 0, 0, 0, 0, 0},    {10, 30, 0, 0, 0, 0},    {10, 20, 30, 0, 0, 0},
    {10, 30, 10, 30, 0, 0}, {10, 30, 20, 10, 30, 0}, {10, 20, 30, 10, 20, 30},
};

// What a field's colour means during a throw.
struct FieldKind {
  int szin;
  int step_colour;  // stands out on the field
  int feladat;
  const char* title;
  int title_colour;
  Prompt box;  // what the task box says
};

const FieldKind kinds[4] = {
    {GREEN, RED, 1, "FÖLDRAJZ"_cp, YELLOW, "box_counties"},
    {RED, GREEN, 3, "ÁLLATOK"_cp, WHITE, "box_animals"},
    {YELLOW, BLUE, 0, "SÍKIDOMOK"_cp, DARKGRAY, "box_figures"},
    {BLUE, YELLOW, 2, "SZÖVEGES"_cp, YELLOW, "box_text"},
};

const FieldKind& kind_of(int szin) {
  for (const FieldKind& k : kinds)
    if (k.szin == szin) return k;
  return kinds[3];  // every field of a laid-out board has one of the four
}

void face(int k, int po) {
  setfillstyle(SOLID_FILL, BROWN);
  bar(kocx[k] + 1, kocy + 1, kocx[k] + ko - 1, kocy + ko - 1);
  setfillstyle(SOLID_FILL, YELLOW);
  for (int p = 0; p < 6 && pottyx[po][p] != 0; ++p)
    fillellipse(kocx[k] + pottyx[po][p], kocy + pottyy[po][p], 4, 4);
}

// A child who gives a task up often presses Esc twice; the second one, on
// dice that came back a moment ago, is not meant for the game.
constexpr std::uint32_t kEscGraceMs = 600;

// Turns the dice until a click. A left click stops them at once, the later
// dice keeping their faces; any other button stops them once every die has
// turned again. False when Esc gave the game up; with `grace`, an Esc in
// the dice's first 600 ms is dropped.
bool spin(int koci, int po[3], bool grace) {
  const std::uint32_t start = millis();
  // Every die shows a face before the mouse is first read, so a stop in
  // the very first pass still leaves a value on each.
  bool first_pass = true;
  for (;;) {
    for (int k = 0; k < koci; ++k) {
      po[k] = random(6);
      face(k, po[k]);
      const bool read = !first_pass || k == koci - 1;
      if (read) eg = mouse();
      if (bioskey(1) != 0 && bioskey(0) == KEY_ESC && (!grace || millis() - start >= kEscGraceMs))
        return false;
      delay(10);
      if (read && eg.eg == 1) return true;
    }
    if (eg.eg != 0) return true;
    first_pass = false;
  }
}

int sum_of(int koci, const int po[3]) {
  int sum = 0;
  for (int k = 0; k < koci; ++k) sum += po[k] + 1;
  // The row reads die 1 + die 0 (+ die 2) = sum.
  if (koci > 1) {
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 1);
    outtextxy(56, 432, "+");
    if (koci == 3) outtextxy(116, 432, "+");
    outtextxy(koci == 3 ? 176 : 116, 432, "=");
  }
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);  // the step numbers' font too
  if (koci > 1) outtextxy(koci == 3 ? 185 : 130, 436, szam[sum]);
  return sum;
}

// Step numbers appear field by field; false when the bicycle is reached.
bool walk(int h0, int sum) {
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  for (int i = 1; i <= sum; ++i) {
    if (h0 + i >= 50) return false;
    if (i > 1) {
      const PALYAKEP& m = palya[h0 + i - 1];
      setcolor(m.szin);
      outtextxy(m.x + 25, m.y + 22, szam[i - 1]);
    }
    const PALYAKEP& m = palya[h0 + i];
    setcolor(kind_of(m.szin).step_colour);
    outtextxy(m.x + 25, m.y + 22, szam[i]);
    sound(SOUND_STEP);
    delay(300);
  }
  return true;
}

// Grows from the screen centre with its shadow, as fast as drawing goes.
void task_box(const FieldKind& kind) {
  sound(SOUND_TASK_BOX);
  for (int i = 0; i < 150; ++i) {
    setcolor(DARKGRAY);
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(330 - 2 * i, 250 - i, 330 + 2 * i, 250 + i);
    setcolor(kind.szin);
    setfillstyle(SOLID_FILL, kind.szin);
    bar(320 - 2 * i, 240 - i, 320 + 2 * i, 240 + i);
  }
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(kind.title_colour);
  outtextxy(320, 230, kind.title);
  // The kind's sign before its name, twice as large as on the fields, its
  // foot on the capitals' line.
  jel_rajz(320 - textwidth(kind.title) / 2 - 2 * jel_w - 12, 232 - jel_h, kind.szin, true);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(320, 260, "Kattints egyet!"_cp);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  say(kind.box);
}

}  // namespace

ember dobunk(ember man) {
  panel_rajz(man);

  // The cursor is pinned inside the STOP button.
  const int s = stop_x(man.koci);
  mouseinst(100, 400);
  letilt(s + 19, 464, s + 19, 464);

  int po[3] = {0, 0, 0};
  sound(SOUND_RATTLE);
  // Every throw but a game's first follows a task.
  esc_gives_up_game(true);
  const bool stopped = spin(man.koci, po, man.hol != 0);
  esc_gives_up_game(false);
  nosound();
  if (!stopped) {
    man.hol = -1;
    return man;
  }
  sound(SOUND_DICE_STOP);
  nomouse();
  const int sum = sum_of(man.koci, po);

  const int h0 = man.hol;
  if (!walk(h0, sum)) {
    man.feladat = 4;
    return man;
  }

  if (man.y == 0) {
    // He leaves the start: wipe him and his shadow from the corner.
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 69, 100);
  }
  man.hol = h0 + sum;
  const PALYAKEP& m = palya[man.hol];
  man.x = m.x + 9;
  man.y = m.y - 5;
  const FieldKind& kind = kind_of(m.szin);
  man.feladat = kind.feladat;

  task_box(kind);
  // A click made during the walk is not an answer: the child has not yet
  // seen which task comes.
  forget_presses();
  do {
    eg = mouse();
  } while (eg.eg == 0);
  return man;
}
