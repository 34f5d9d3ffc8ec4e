// SPDX-License-Identifier: GPL-3.0-or-later
// The board tests' data folder, heroes, scripted players and screen readers.
#include "tests/board/board_support.h"
#include "platform/testing.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "board/palya.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/pictures/picture_fixtures.h"

// Supplies the board tests with picture files, placed heroes, scripted mouse players and checks of
// the drawn screen. The folder is made on the first call and its path kept for the whole process,
// so runs set up by board_options share it. The players act on the mouse driver's state, while the
// screen checks read live pixels and must be called while the picture is still up.
std::string board_data_dir() {
  static const std::string dir = [] {
    std::string d = make_temp_dir("board-data");
    // A red bicycle block with a white stripe, and a hero with hair, shirt
    // and trousers in their bands.
    std::vector<std::uint8_t> bike(65 * 34, RED);
    for (int i = 0; i < 65; ++i) bike[std::size_t(17 * 65 + i)] = WHITE;
    // The width passed is one less than the 65 pixels of a row, but the height is the full 34; the
    // hero's 25 and 57 follow suit.
    write_file(d + "/pirbicaj.dat", raw_picture(64, 34, bike));
    std::vector<std::uint8_t> man(26 * 57, 0);
    for (int j = 0; j < 57; ++j)
      for (int i = 6; i < 20; ++i)
        man[std::size_t(j * 26 + i)] = j <= 11   ? YELLOW
                                       : j < 18  ? BROWN
                                       : j <= 34 ? WHITE
                                                 : LIGHTGRAY;
    write_file(d + "/man.dat", raw_picture(25, 57, man));
    copy_board_signs(d);
    return d;
  }();
  return dir;
}

RunOptions board_options(std::uint32_t seed) {
  RunOptions o;
  o.seed_seconds = seed;
  o.data_dir = board_data_dir();
  return o;
}

ember start_hero(int koci) {
  ember e;
  e.nev = "Mano";
  e.koci = std::int16_t(koci);
  return e;
}

// palya must be laid out before this call: a field at (270, 0) puts him at (279, -5).
ember hero_on(int hol, int koci) {
  ember e = start_hero(koci);
  e.hol = std::int16_t(hol);
  e.x = std::int16_t(palya[hol].x + 9);
  e.y = std::int16_t(palya[hol].y - 5);
  return e;
}

namespace {

bool pinned() {
  const MouseDriverState& m = platform_mouse_state();
  return m.shown && m.min_x == m.max_x && m.min_y == m.max_y;
}

}  // namespace

Player& until_pinned(Player& p) { return p.until(pinned, kForever, 1); }

FunctionInput::Fn hold_left_when_pinned() {
  auto pinned_at = std::make_shared<std::uint32_t>(0);
  auto let_go = std::make_shared<bool>(false);
  Player p;
  until_pinned(p);
  p.steps = {[pinned_at](Player& pl) {
    *pinned_at = pl.now;
    pl.press(BUTTON_LEFT);
  }};
  p.then = [pinned_at, let_go](Player& pl) {
    // The task box forgets the held button: a fresh press answers it.
    if (*let_go) {
      pl.press(BUTTON_LEFT);
      *let_go = false;
    } else if (platform_mouse_state().suppressed & BUTTON_LEFT) {
      // Release and new press fall on separate calls, a millisecond apart, so the button is seen
      // up in between.
      pl.release(BUTTON_LEFT);
      *let_go = true;
    }
    if (pl.now > *pinned_at + 30000)
      pl.end();
    else
      pl.wait(1);
  };
  return as_input(std::move(p));
}

FunctionInput::Fn press_when_pinned(int button, std::uint32_t after_ms, std::uint32_t hold_ms,
                                    std::uint32_t box_ms) {
  Player p;
  until_pinned(p).wait(after_ms).press(button).wait(hold_ms).release(button);
  // Time used since the press, so that the run ends box_ms + 30000 after it. The final subtraction
  // is unsigned: with box_ms 0, hold_ms must not exceed 30000.
  std::uint32_t since_press = hold_ms;
  if (box_ms != 0) {
    // With hold_ms 100 and box_ms 4000 this waits 3900 more; a hold longer than box_ms is followed
    // by the click at once.
    p.wait(box_ms > hold_ms ? box_ms - hold_ms : 0).click_here(BUTTON_LEFT, 0);
    since_press = std::max(box_ms, hold_ms) + 30;
  }
  // Nothing more to give: a screen still waiting ends the run.
  p.wait(box_ms + 30000 - since_press).end();
  return as_input(std::move(p));
}

int face_on_screen(int k) {
  static const int dx[3] = {70, 10, 130};
  // Pip centres present on each face, as bits of the nine places
  // (10|20|30) x (10|20|30), column by column.
  auto at = [](int c, int r) { return 1 << (c * 3 + r); };
  const int faces[6] = {
      at(1, 1),
      at(1, 0) | at(1, 2),
      at(0, 0) | at(1, 1) | at(2, 2),
      at(0, 0) | at(0, 2) | at(2, 0) | at(2, 2),
      at(0, 0) | at(0, 2) | at(1, 1) | at(2, 0) | at(2, 2),
      at(0, 0) | at(0, 1) | at(0, 2) | at(2, 0) | at(2, 1) | at(2, 2),
  };
  int seen = 0;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (getpixel(dx[k] + 10 + 10 * c, 406 + 10 + 10 * r) == YELLOW) seen |= at(c, r);
  // All nine places must agree: a two sets bits 3 and 5, 8 + 32 = 40, and no other face gives 40.
  for (int f = 0; f < 6; ++f)
    if (faces[f] == seen) return f + 1;
  return 0;
}

std::set<std::pair<int, int>> pixels_of(int c, int x0, int y0, int x1, int y1) {
  std::set<std::pair<int, int>> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (int(getpixel(x, y)) == c) out.insert({x, y});
  return out;
}

bool shows_exactly(int c, int x0, int y0, int x1, int y1, const std::function<void()>& draw) {
  // Must be read before the wipe. The fill style stays solid black afterwards, so draw has to set
  // whatever styles it needs.
  const auto seen = pixels_of(c, x0, y0, x1, y1);
  setfillstyle(SOLID_FILL, BLACK);
  bar(x0, y0, x1, y1);
  draw();
  return !seen.empty() && seen == pixels_of(c, x0, y0, x1, y1);
}

std::vector<int> random_sequence(unsigned seed, int n, int count) {
  // This reseeds the game's own generator, so a caller must seed again before the throw it wants
  // to predict.
  srand_game(seed);
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(random(n));
  return v;
}

int draws_since(unsigned seed, int limit) {
  // These must be taken before the reseeding. After three earlier draws, a, b and c equal seq[3]
  // to seq[5] and the result is 3; matching three in a row makes a chance hit at a smaller index
  // unlikely.
  const int a = rand_game(), b = rand_game(), c = rand_game();
  srand_game(seed);
  std::vector<int> seq;
  for (int i = 0; i < limit + 3; ++i) seq.push_back(rand_game());
  for (int i = 0; i < limit; ++i)
    if (seq[std::size_t(i)] == a && seq[std::size_t(i) + 1] == b && seq[std::size_t(i) + 2] == c)
      return i;
  return -1;
}
