// SPDX-License-Identifier: GPL-3.0-or-later
// The county task and the tick, on fixture pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

const std::string& counties(int w) {
  static std::string a = task_fixture_dir("county-100x60", 100, 60);
  static std::string b = task_fixture_dir("county-101x61", 101, 61);
  return w == 100 ? a : b;
}

using Outcome = TaskRun;

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
// Where pixels of `colour` lie within the rectangle, both corners included.
Box bounds(const Framebuffer& fb, int colour, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (fb.px[y][x] == colour) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}
int count(const Framebuffer& fb, int colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += fb.px[y][x] == colour;
  return n;
}

Outcome play(unsigned seed, Player& pl, int w = 100) {
  return play_task(pl, 1, 0, seed, counties(w));
}

Player::Step when_active(std::function<void(Player&)> fn) {
  return [fn](Player& pl) {
    if (!county_task_view.active) return pl.again();
    fn(pl);
  };
}

// The county starts in the tray, centred across the frame.
TEST(County, StartCorner) {
  struct Case {
    int w, h, x, y;
  };
  for (Case c : {Case{100, 60, 475, 348}, Case{101, 61, 474, 347}}) {
    CountyTaskView start;
    auto shown = std::make_shared<Framebuffer>();
    Player pl;
    pl.steps = {when_active([&](Player& p) {
      start = county_task_view;
      *shown = platform_framebuffer();
      p.key(KEY_ESC);
    })};
    Outcome o = play(3, pl, c.w);
    EXPECT_EQ(o.r.p, -1);
    // Seen at the first reading, before the county drops onto the pointer.
    EXPECT_EQ(start.kix, c.x);
    EXPECT_EQ(start.kiy, c.y);
    // The upright picture begins one row below its corner.
    EXPECT_EQ(shown->px[c.y + 1][c.x], 12);
    EXPECT_EQ(shown->px[c.y][c.x], BLACK);
    EXPECT_EQ(shown->px[c.y + c.h][c.x + c.w - 1], 12);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
}

struct Drop {
  int dx, dy;
  bool settles;
};

class CountyDrop : public ::testing::TestWithParam<Drop> {};

// Within 9 pixels the county settles exactly at its place; 10 off only
// counts the click.
TEST_P(CountyDrop, SettlesWithinNinePixels) {
  const Drop d = GetParam();
  CountyTaskView after;
  Player pl;
  pl.steps = {when_active([&](Player& p) {
                const CountyTaskView& v = county_task_view;
                p.click(v.celx + d.dx, v.cely + d.dy);
              }),
              [&](Player& p) {
                after = county_task_view;
                if (after.active) p.key(KEY_ESC);
              }};
  Outcome o = play(4, pl);
  ASSERT_TRUE(o.run.returned);
  if (d.settles) {
    EXPECT_EQ(o.r.p, 1);
    EXPECT_EQ(o.r.m, 1);
    // At the place itself, whatever the drop's offset; the tick drawn over it
    // afterwards covers only a few of these pixels.
    int at_place = 0, elsewhere = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (getpixel(x, y) != 12) continue;
        bool inside =
            x >= after.celx && x < after.celx + 100 && y > after.cely && y <= after.cely + 60;
        (inside ? at_place : elsewhere) += 1;
      }
    EXPECT_GT(at_place, 100 * 60 * 9 / 10);
    EXPECT_EQ(elsewhere, 0);
  } else {
    EXPECT_EQ(o.r.p, -1);
    EXPECT_TRUE(after.active) << "still on the pointer";
    EXPECT_EQ(after.j, 1);
  }
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

INSTANTIATE_TEST_SUITE_P(County, CountyDrop,
                         ::testing::Values(Drop{9, 9, true}, Drop{-9, -9, true}, Drop{0, 0, true},
                                           Drop{10, 0, false}, Drop{0, 10, false},
                                           Drop{0, -10, false}));

// The right button neither counts nor settles; moving costs nothing.
TEST(County, OnlyTheLeftButtonCounts) {
  Player pl;
  pl.steps = {when_active([](Player& p) {
    const CountyTaskView& v = county_task_view;
    p.move(100, 100);
    p.wait(100);
    p.click(v.celx, v.cely, BUTTON_RIGHT);
    p.click(v.celx + 20, v.cely);
    p.click(v.celx, v.cely);
  })};
  Outcome o = play(5, pl);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(o.r.p, 2);
  EXPECT_EQ(o.r.m, 1);
}

// Every county comes from its own file, m1.bmp to m19.bmp (here each of its
// own size), drawn with 1 + random(19) from the generator as the task finds
// it, and settles only at its own corner on the map.
TEST(County, EachCountyFromItsFileToItsPlace) {
  const int place[20][2] = {{0, 0},    {5, 128},   {17, 173},  {76, 117},  {108, 241},
                            {193, 58}, {144, 117}, {19, 60},   {58, 179},  {142, 198},
                            {128, 83}, {203, 163}, {262, 201}, {267, 104}, {215, 37},
                            {260, 51}, {319, 150}, {291, 2},   {347, 68},  {376, 21}};
  static const std::string dir = [] {
    std::string d = task_fixture_dir("county-each");
    for (int i = 1; i <= 19; ++i)
      put_bmp(d, "m" + std::to_string(i) + ".bmp", Indexed(40 + 2 * i, 20 + i, 12));
    return d;
  }();
  std::vector<bool> seen(20);
  for (unsigned seed = 1; seed <= 200 && std::count(seen.begin(), seen.end(), true) < 19; ++seed) {
    int want = 0;
    CountyTaskView start;
    Player pl;
    pl.steps = {when_active([&](Player& p) {
                  start = county_task_view;
                  p.click(place[want][0], 40 + place[want][1]);
                }),
                [](Player& p) {
                  if (county_task_view.active) p.key(KEY_ESC);
                }};
    ponty r{};
    RunOptions opt;
    opt.data_dir = dir;
    RunResult run = run_player(
        as_input(pl),
        [&] {
          srand_game(seed * 7919);
          want = 1 + random(19);
          srand_game(seed * 7919);
          county_task_view = CountyTaskView{};
          r = megye();
        },
        opt);
    ASSERT_TRUE(run.returned);
    SCOPED_TRACE(want);
    const int w = 40 + 2 * want, h = 20 + want;
    EXPECT_EQ(start.i, want);
    EXPECT_EQ(start.kix, 430 + (190 - w) / 2) << "not m" << want << ".bmp";
    EXPECT_EQ(start.kiy, 276 + (204 - h) / 2) << "not m" << want << ".bmp";
    EXPECT_EQ(r.p, 1) << "did not settle at its own corner";
    // The county's pixels lie at its place and nowhere else.
    const Box b = bounds(platform_framebuffer(), 12, 0, 0, 639, 479);
    EXPECT_EQ(b.x0, place[want][0]);
    EXPECT_EQ(b.y1, 40 + place[want][1] + h);
    seen[std::size_t(want)] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 19);
}

// The screen: the two green lines from x 150 (drawn in the left, top
// justification the dice leave), the black tray with its thick light grey
// frame and the dark grey band above and left of it.
TEST(County, TrayFrameBandAndTexts) {
  auto shown = std::make_shared<Framebuffer>();
  Player pl;
  pl.steps = {when_active([&](Player& p) {
    *shown = platform_framebuffer();
    p.key(KEY_ESC);
  })};
  Outcome o = play(3, pl);
  ASSERT_EQ(o.r.p, -1);
  const Framebuffer& fb = *shown;
  struct Area {
    int x0, y0, x1, y1, colour;
  };
  const Area areas[] = {
      {420, 266, 428, 430, DARKGRAY},   // the band's left arm
      {420, 266, 610, 274, DARKGRAY},   // and its top
      {611, 266, 620, 274, BLACK},      // the tray beyond the band
      {429, 276, 431, 440, LIGHTGRAY},  // the frame, three pixels wide
      {430, 275, 620, 277, LIGHTGRAY}, {619, 276, 621, 440, LIGHTGRAY},
      {430, 439, 620, 441, LIGHTGRAY}, {432, 278, 470, 438, BLACK},  // inside, left of the county
      {419, 266, 419, 440, BLACK},                                   // nothing left of the tray
  };
  for (const Area& a : areas)
    EXPECT_EQ(count(fb, a.colour, a.x0, a.y0, a.x1, a.y1), (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1))
        << a.x0 << "," << a.y0 << " colour " << a.colour;
  const Box first = bounds(fb, GREEN, 0, 380, 639, 400);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.x0, 150);
  EXPECT_EQ(first.y0, 390);
  EXPECT_GE(first.x1, 150 + 30 * 8) << "31 cells";
  EXPECT_LT(first.x1, 150 + 31 * 8);
  const Box second = bounds(fb, GREEN, 0, 401, 639, 415);
  ASSERT_FALSE(second.empty());
  EXPECT_GE(second.x0, 150 + 4 * 8) << "four spaces first";
  EXPECT_LT(second.x0, 150 + 5 * 8);
  EXPECT_EQ(second.y0, 405);
}

TEST(County, NoMemoryGivesUpAfterAKey) {
  std::uint32_t key_at = 0;
  Player pl;
  pl.steps = {[](Player& p) { p.wait(500); },
              [&](Player& p) {
                key_at = p.now;
                p.key('x');
              }};
  RunOptions opt;
  opt.data_dir = counties(100);
  ponty r{};
  RunResult run = run_player(
      as_input(pl),
      [&] {
        platform_fail_allocations(true);
        r = megye();
        platform_fail_allocations(false);
      },
      opt);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(r.p, -1);
  EXPECT_GE(run.end_ms, key_at);
}

// The tick is drawn over whatever is there, and holds the screen for one
// and a half seconds whatever the mouse does.
TEST(Tick, DrawsAndWaits) {
  std::uint32_t start = 0;
  Player pl;
  pl.steps = {[](Player& p) {
    p.wait(200);
    p.click_here();
  }};
  RunResult run = run_player(as_input(pl), [&] {
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
    start = platform_now();
    pipa(BLUE);
  });
  ASSERT_TRUE(run.returned);
  EXPECT_GE(run.end_ms - start, 1500u);
  EXPECT_LT(run.end_ms - start, 1600u);
  // The long stroke from about (497, 118) to (305, 348), seven pixels thick.
  int red = 0;
  for (int y = 110; y <= 126; ++y)
    for (int x = 490; x <= 505; ++x) red += getpixel(x, y) == RED;
  EXPECT_GT(red, 20);
  red = 0;
  for (int y = 290; y <= 310; ++y)
    for (int x = 255; x <= 270; ++x) red += getpixel(x, y) == RED;
  EXPECT_GT(red, 10) << "the short stroke's upper end";
  // "OKÉ!" in the 40-pixel default font, its bottom at y 200.
  int yellow = 0;
  for (int y = 160; y < 200; ++y)
    for (int x = 160; x < 360; ++x) yellow += getpixel(x, y) == YELLOW;
  EXPECT_GT(yellow, 1000);
  EXPECT_EQ(int(getpixel(170, 205)), BLUE);
  EXPECT_EQ(int(getpixel(20, 20)), BLUE) << "nothing is cleared";
  EXPECT_EQ(getcolor(), YELLOW);
}

}  // namespace
