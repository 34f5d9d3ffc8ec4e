// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the menu's hit test, the choice on the press, the wave.
#include <gtest/gtest.h>

#include <set>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screens/kezdes.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"

namespace {

TEST(Vizsg, BoxesIncludeTheirEdgesAndNothingElse) {
  struct Case {
    int x, y, item;
  } cases[] = {
      {100, 235, 0}, {150, 285, 0}, {125, 260, 0}, {100, 295, 1}, {150, 345, 1},
      {120, 380, 2}, {150, 465, 3}, {100, 415, 3}, {125, 290, 5}, {125, 288, 5},
      {155, 240, 5}, {99, 260, 5},  {151, 260, 5}, {125, 466, 5}, {125, 234, 5},
  };
  for (const Case& c : cases) {
    eger e{std::int16_t(c.x), std::int16_t(c.y), 0};
    EXPECT_EQ(vizsg(e), c.item) << c.x << "," << c.y;
  }
}

// A data directory with just the sun, so that the screen draws without
// stopping at a missing picture.
RunOptions with_sun() {
  std::string dir = make_temp_dir("title");
  write_file(dir + "/sun.dat", std::string("\x01\x02\x0e\x0e\x0e\x0e", 6));
  RunOptions o;
  o.data_dir = dir;
  return o;
}

struct Choice {
  const char* script;
  int item;
};

TEST(Kezdet, ReturnsTheItemPressedWithAnyButton) {
  const Choice cases[] = {
      {"wait 500\nclick 120 440\nwait 100\n", 3},
      {"wait 500\nclick 100 235 right\nwait 100\n", 0},
      {"wait 500\nclick 150 345 middle\nwait 100\n", 1},
      // Between two boxes and beside a box nothing is chosen; the wave goes on.
      {"wait 500\nclick 125 290\nwait 300\nclick 200 370\nwait 300\nclick 125 370\nwait 100\n", 2},
  };
  for (const Choice& c : cases) {
    int got = -1;
    RunResult r = run_script(
        c.script, [&] { got = kezdet(); }, with_sun());
    EXPECT_TRUE(r.returned) << c.script;
    EXPECT_EQ(got, c.item) << c.script;
  }
}

// A press beside the boxes is tested and passed over frame by frame; still
// held when the round of both sweeps ends, it ends the screen with 5.
TEST(Kezdet, APressHeldBesideTheBoxesEndsTheRoundWithFive) {
  int got = -1;
  RunResult r = run_script(
      "wait 500\nmove 300 300\npress left\nwait 30000\n", [&] { got = kezdet(); }, with_sun());
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(got, 5);
  EXPECT_GT(r.end_ms, 5000u);  // not before the rightward sweep has run
  // The word has left the band: at most the letter left behind at x 637.
  int lit = 0;
  for (int y = 70; y <= 220; ++y)
    for (int x = 0; x < 630; ++x) lit += getpixel(x, y) != 0;
  EXPECT_EQ(lit, 0);
}

TEST(Kezdet, LeavesTheCursorShownAndConfinedToTheMenuPanel) {
  RunResult r = run_script(
      "wait 500\nmove 120 10\nwait 100\nclick 120 440\nwait 100\n",
      [] {
        kezdet();
        EXPECT_TRUE(platform_mouse_state().shown);
        EXPECT_EQ(platform_mouse_state().min_y, 221);
        EXPECT_EQ(platform_mouse_state().max_y, 470);
      },
      with_sun());
  EXPECT_TRUE(r.returned);
}

TEST(Kezdet, MenuIsDrawnAsLaidOut) {
  RunResult r = run_script(
      "wait 100\nshot menu\nclick 120 440\nwait 100\n", [] { kezdet(); }, with_sun());
  ASSERT_EQ(r.shots.size(), 1u);
  const Framebuffer& f = r.shots[0].second;
  EXPECT_EQ(f.px[0][0], BLUE);       // the band's outline
  EXPECT_EQ(f.px[221][5], BLUE);     // the panel's outline
  EXPECT_EQ(f.px[236][101], BLUE);   // inside the first box
  EXPECT_EQ(f.px[150][5], BLACK);    // the animation band
  EXPECT_EQ(f.px[21][571], YELLOW);  // the sun, 2 x 2 at (570, 20)
  int red = 0;
  for (int x = 8; x < 24; ++x) red += f.px[300][x] == RED;
  EXPECT_EQ(red, 8);  // the interleave pattern: half the pixels
}

// The letters' colour is drawn every frame, yet it may change on screen at
// most three times a second.
TEST(Kezdet, LetterColourChangesAtMostThreeTimesASecond) {
  std::vector<std::pair<std::uint32_t, int>> changes;
  int last = -1;
  auto look = [&](std::uint32_t now) {
    const Framebuffer& f = platform_framebuffer();
    int colour = -1;
    for (int y = 70; y <= 220 && colour < 0; ++y)
      for (int x = 0; x < 640; ++x)
        if (f.px[y][x]) {
          colour = f.px[y][x];
          break;
        }
    if (colour >= 0 && colour != last) {
      changes.emplace_back(now, colour);
      last = colour;
    }
  };
  Player p;
  p.wait(4000).move(120, 440).press(BUTTON_LEFT);
  RunResult r = run_player(
      watched(p, look), [] { kezdet(); }, with_sun());
  ASSERT_TRUE(r.returned);
  ASSERT_GT(changes.size(), 5u);  // it does change
  for (std::size_t i = 3; i < changes.size(); ++i)
    EXPECT_GE(changes[i].first - changes[i - 3].first, 1000u)
        << "four colours within a second at " << i;
}

TEST(Kezdet, SweepTakesSecondsNotAnInstant) {
  // The word has fully entered (the last letter drawn at k > 0) only after
  // 10 x 30 / 2 = 150 frames of the leftward sweep.
  std::uint32_t entered = 0;
  auto look = [&](std::uint32_t now) {
    const Framebuffer& f = platform_framebuffer();
    bool right_edge_lit = false;
    for (int y = 70; y <= 220; ++y)
      for (int x = 600; x < 640; ++x) right_edge_lit |= f.px[y][x] != 0;
    if (!entered && now > 100 && !right_edge_lit) entered = now;
  };
  Player p;
  p.wait(8000).move(120, 440).press(BUTTON_LEFT);
  RunResult r = run_player(
      watched(p, look), [] { kezdet(); }, with_sun());
  ASSERT_TRUE(r.returned);
  EXPECT_GT(entered, 2000u);
  EXPECT_LT(entered, 8000u);
}

}  // namespace
