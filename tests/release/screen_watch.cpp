// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising the screen that shows and reading the result screen's
// numbers from its pixels.
#include "tests/release/screen_watch.h"
#include "platform/testing.h"

#include <cstring>
#include <string>

#include "common/ember.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "settings/valt.h"
#include "tasks/task_view.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

const char* screen_name(Screen s) {
  static const char* const names[kScreens] = {
      "unknown",        "title",       "info",     "settings", "name_editor",
      "clothes_editor", "dice_editor", "dice",     "walk",     "task_box",
      "picture",        "text",        "text_end", "county",   "result"};
  return names[int(s)];
}

int count_colour(const Framebuffer& fb, int x0, int y0, int x1, int y1, int colour) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += fb.px[y][x] == colour;
  return n;
}

namespace {

int px(int x, int y) { return platform_framebuffer().px[y][x]; }

// Every sampled pixel of the box is black or dark grey: an editor has
// stepped the box back.
bool greyed(int x0, int y0, int x1, int y1) {
  const Framebuffer& fb = platform_framebuffer();
  bool any = false;
  for (int y = y0; y <= y1; y += 5)
    for (int x = x0; x <= x1; x += 5) {
      int c = fb.px[y][x];
      if (c != BLACK && c != DARKGRAY) return false;
      any |= c == DARKGRAY;
    }
  return any;
}

bool is_field_colour(int c) { return c == GREEN || c == RED || c == YELLOW || c == BLUE; }

Screen board_screen() {
  // The box that names the task: one colour across the middle of the board.
  const int c = px(320, 330);  // below the title and the prompt
  static const int probe[6][2] = {{25, 95},   {615, 95},  {25, 385},
                                  {615, 385}, {100, 150}, {540, 150}};
  bool box = is_field_colour(c);
  for (const auto& p : probe) box = box && px(p[0], p[1]) == c;
  if (box) return Screen::task_box;
  // The dice spin with the cursor pinned on the STOP button.
  return platform_mouse_state().shown ? Screen::dice : Screen::walk;
}

Screen settings_screen() {
  const bool name = greyed(14, 64, 626, 196);
  const bool clothes = greyed(14, 214, 396, 426);
  const bool dice = greyed(414, 214, 626, 426);
  if (!name && !clothes && !dice) return Screen::settings;
  if (!name && clothes && dice) return Screen::name_editor;
  if (name && !clothes && dice) return Screen::clothes_editor;
  if (name && clothes && !dice) return Screen::dice_editor;
  return Screen::unknown;
}

}  // namespace

Screen recognise() {
  if (picture_task_view.active) return Screen::picture;
  if (text_task_view.active) return Screen::text;
  if (county_task_view.active) return Screen::county;
  const Framebuffer& fb = platform_framebuffer();
  // The dice panel's legend of the four field colours.
  if (px(447, 410) == GREEN && px(447, 430) == RED && px(447, 450) == YELLOW &&
      px(447, 470) == BLUE && px(320, 400) == DARKGRAY)
    return board_screen();
  // The four blue menu boxes and the menu panel's outline.
  bool menu = px(0, 300) == BLUE;
  for (int top : {235, 295, 355, 415})
    menu = menu && px(101, top + 1) == BLUE && px(149, top + 49) == BLUE;
  if (menu) return Screen::title;
  // The text task's blue sheet, its end picture in the tray.
  if (px(12, 12) == BLUE && px(627, 467) == BLUE && px(12, 467) == BLUE && text_task_view.kesz == 2)
    return Screen::text_end;
  // Info and result: a dotted frame from the very corner.
  if (px(0, 0) == DARKGRAY && px(0, 240) == DARKGRAY && px(639, 479) == DARKGRAY &&
      px(10, 240) == DARKGRAY) {
    // The scale, with its end ticks below the line where the bicycle never rides.
    if (px(200, 300) == WHITE && px(400, 300) == WHITE && px(80, 304) == WHITE &&
        px(560, 304) == WHITE)
      return Screen::result;
    if (count_colour(fb, 250, 0, 390, 22, YELLOW) > 20) return Screen::info;
    return Screen::unknown;
  }
  // The settings: a frame from y 5 and the edges of the three boxes.
  if (px(0, 0) == BLACK && px(0, 240) == DARKGRAY && px(10, 130) == DARKGRAY &&
      px(400, 320) == DARKGRAY && px(410, 320) == DARKGRAY && px(630, 320) == DARKGRAY)
    return settings_screen();
  return Screen::unknown;
}

int task_box_colour() { return px(320, 330); }

Screen ScreenWatch::look(std::uint32_t now) {
  Screen s = recognise();
  if (s != seen_) {
    seen_ = s;
    seen_at_ = now;
    ++glimpses[int(s)];
  }
  if (now - seen_at_ < settle_ms_) return Screen::unknown;
  if (s != settled_) {
    settled_ = s;
    settled_at_ = now;
    ++generation_;
    ++visits[int(s)];
  }
  return s;
}

// ---- reading the result screen ----

namespace {

constexpr int kBand = 30;  // one line of the report: they stand 30 apart

// The light red pixels of one report line.
bool same_red(const Framebuffer& a, const Framebuffer& b, int y, int x0, int x1) {
  for (int yy = y; yy < y + kBand && yy < SCREEN_H; ++yy)
    for (int x = x0; x <= x1 && x < SCREEN_W; ++x)
      if ((a.px[yy][x] == LIGHTRED) != (b.px[yy][x] == LIGHTRED)) return false;
  return true;
}

int mismatches(const Framebuffer& a, const Framebuffer& b, int y, int x0, int x1) {
  int n = 0;
  for (int yy = y; yy < y + kBand && yy < SCREEN_H; ++yy)
    for (int x = x0; x <= x1 && x < SCREEN_W; ++x)
      n += (a.px[yy][x] == LIGHTRED) != (b.px[yy][x] == LIGHTRED);
  return n;
}

// Draws `red` in light red after `prefix` on line y, as the report does.
void draw_line(int y, const char* prefix, const std::string& red) {
  setfillstyle(SOLID_FILL, BLACK);
  bar(0, y, 639, y + kBand);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  moveto(275, y);
  setcolor(BROWN);
  outtext(prefix);
  setcolor(LIGHTRED);
  outtext(red.c_str());
}

// The number after `prefix` on line y, one digit at a time: at each place
// the digit whose drawing differs least from the shot; the first length
// whose whole drawing matches the shot's red, with nothing red after it, is
// the number. -1 when no length up to five digits matches.
int read_number(const Framebuffer& shot, int y, const char* prefix, const char* sign) {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  const int x0 = 275 + textwidth(prefix);
  std::string read;
  for (int places = 1; places <= 5; ++places) {
    int best = -1, best_n = 1 << 30;
    for (char d = '0'; d <= '9'; ++d) {
      std::string cand = read + d;
      draw_line(y, prefix, cand);
      const int x1 = x0 + textwidth(cand.c_str()) - 1;
      int n = mismatches(shot, platform_framebuffer(), y, x0, x1);
      if (n < best_n) best_n = n, best = d;
    }
    read += char(best);
    draw_line(y, prefix, read + sign);
    if (same_red(shot, platform_framebuffer(), y, 275, SCREEN_W - 1)) return std::stoi(read);
  }
  return -1;
}

// The bicycle's leftmost drawn column, from a drawing of it at x 13.
int read_bicycle(const Framebuffer& shot) {
  cleardevice();
  rajz(13, 265, "pirbicaj.dat", 1);
  const Framebuffer& ref = platform_framebuffer();
  int left = -1;
  for (int x = 0; x < SCREEN_W && left < 0; ++x)
    for (int y = 265; y <= 293; ++y)
      if (ref.px[y][x] != BLACK) {
        left = x - 13;
        break;
      }
  if (left < 0) return -1;
  for (int x = 14; x < 626; ++x)
    for (int y = 265; y <= 293; ++y)
      if (shot.px[y][x] != BLACK) return x - left;
  return -1;
}

}  // namespace

ResultReading read_result(const Framebuffer& shot) {
  ResultReading r;
  run_script("", [&] {
    r.lepes = read_number(shot, 110, "  Összesen "_cp, "");
    r.min = read_number(shot, 170, "míg "_cp, "");
    r.szazalek = read_number(shot, 200, "  Ez ", "%");
    r.bicycle_x = read_bicycle(shot);
  });
  return r;
}

void fresh_program_state() {
  haj = 14;
  polo = 15;
  naci = 7;
  neve[0] = 0;
  fresh_task_views();
}
