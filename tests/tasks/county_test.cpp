// The county task and the tick, on fixture pictures.
#include <gtest/gtest.h>

#include <memory>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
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

struct Outcome {
  ponty r{};
  RunResult run;
};

Outcome play(unsigned seed, Player& pl, int w = 100) {
  Outcome o;
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = counties(w);
  o.run = run_player([&pl](std::uint32_t t, InputSink& s) { return pl(t, s); },
                     [&] {
                       county_task_view = CountyTaskView{};
                       ember man;
                       man.feladat = 1;
                       o.r = go(man);
                     },
                     opt);
  return o;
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
        bool inside = x >= after.celx && x < after.celx + 100 && y > after.cely &&
                      y <= after.cely + 60;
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
                         ::testing::Values(Drop{9, 9, true}, Drop{-9, -9, true},
                                           Drop{0, 0, true}, Drop{10, 0, false},
                                           Drop{0, 10, false}, Drop{0, -10, false}));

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
  RunResult run = run_player([&pl](std::uint32_t t, InputSink& s) { return pl(t, s); },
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
  RunResult run = run_player([&pl](std::uint32_t t, InputSink& s) { return pl(t, s); },
                             [&] {
                               setfillstyle(SOLID_FILL, BLUE);
                               bar(0, 0, 639, 479);
                               start = platform_now();
                               pipa();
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
  // "OKÉ !" in the 40-pixel default font, its bottom at y 200.
  int yellow = 0;
  for (int y = 160; y < 200; ++y)
    for (int x = 160; x < 360; ++x) yellow += getpixel(x, y) == YELLOW;
  EXPECT_GT(yellow, 1000);
  EXPECT_EQ(int(getpixel(170, 205)), BLUE);
  EXPECT_EQ(int(getpixel(20, 20)), BLUE) << "nothing is cleared";
  EXPECT_EQ(getcolor(), YELLOW);
}

}  // namespace
