// SPDX-License-Identifier: GPL-3.0-or-later
// The tick that closes a solved picture or county task: where its strokes
// and caption stand, what it leaves set for the board that follows, and
// that it takes no input.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/platform.h"
#include "tasks/go.h"
#include "tests/support/headless_run.h"

namespace {

// Whether a red pixel lies within two pixels of the point.
bool red_near(int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (getpixel(x + dx, y + dy) == RED) return true;
  return false;
}

TEST(Pipa, StrokesOnTheirCirclesAndTheCaptionAboveThem) {
  int missing = -1, caption_bad = -1;
  bool point_red = false;
  RunResult run = run_script("wait 3000\n", [&] {
    missing = 0;
    caption_bad = 0;
    pipa(BLACK);
    // The long stroke on the circle about (600, 400) with radius 300, from
    // 110 to 170 degrees; the short one on (252, 350) with radius 50, 0 to 80.
    const double pi = std::acos(-1.0);
    for (int a = 112; a <= 168; a += 4) {
      const double r = a * pi / 180;
      missing += !red_near(int(std::lround(600 + 300 * std::cos(r))),
                           int(std::lround(400 - 300 * std::sin(r))));
    }
    for (int a = 4; a <= 76; a += 8) {
      const double r = a * pi / 180;
      missing += !red_near(int(std::lround(252 + 50 * std::cos(r))),
                           int(std::lround(350 - 50 * std::sin(r))));
    }
    point_red = red_near(303, 349);
    // "OKÉ!" with its left edge at 160 and its bottom at 200.
    Framebuffer seen = platform_framebuffer();
    setfillstyle(SOLID_FILL, BLACK);
    bar(150, 140, 345, 215);
    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 5);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    outtextxy(160, 200, "OKÉ!"_cp);
    for (int y = 140; y <= 215; ++y)
      for (int x = 150; x <= 345; ++x) caption_bad += getpixel(x, y) != seen.px[y][x];
  });
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(point_red) << "the strokes meet at the tick's point";
  EXPECT_EQ(caption_bad, 0);
}

// Points along both strokes, away from their ends.
std::vector<std::pair<int, int>> stroke_points() {
  std::vector<std::pair<int, int>> pts;
  const double pi = std::acos(-1.0);
  for (int a = 112; a <= 168; a += 8) {
    const double r = a * pi / 180;
    pts.push_back(
        {int(std::lround(600 + 300 * std::cos(r))), int(std::lround(400 - 300 * std::sin(r)))});
  }
  for (int a = 8; a <= 72; a += 16) {
    const double r = a * pi / 180;
    pts.push_back(
        {int(std::lround(252 + 50 * std::cos(r))), int(std::lround(350 - 50 * std::sin(r)))});
  }
  return pts;
}

// The tick is seen on every panel of the picture task: yellow on the red
// one, red on the others and on the black of the map.
TEST(Pipa, YellowOnARedPanelRedOnEveryOther) {
  const struct {
    int panel, tick;
  } cases[] = {{BLUE, RED}, {RED, YELLOW}, {DARKGRAY, RED}, {LIGHTBLUE, RED}, {BLACK, RED}};
  for (const auto& c : cases) {
    int missing = -1, other = -1;
    RunResult run = run_script("wait 3000\n", [&] {
      setfillstyle(SOLID_FILL, c.panel);
      bar(0, 0, 639, 479);
      pipa(c.panel);
      missing = other = 0;
      for (auto [x, y] : stroke_points()) {
        bool found = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const unsigned p = getpixel(x + dx, y + dy);
            found |= p == unsigned(c.tick);
            other += p != unsigned(c.tick) && p != unsigned(c.panel);
          }
        missing += !found;
      }
    });
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(missing, 0) << "panel " << c.panel;
    EXPECT_EQ(other, 0) << "panel " << c.panel;
  }
}

// The board drawn next takes its outlines in the line width left here.
TEST(Pipa, LeavesThickLinesAndTheBigDefaultFont) {
  DrawState s;
  RunResult run = run_script("wait 3000\n", [&] {
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    pipa(BLACK);
    s = draw_state();
  });
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(s.color, YELLOW);
  EXPECT_EQ(s.line_style, SOLID_LINE);
  EXPECT_EQ(s.thickness, THICK_WIDTH);
  EXPECT_EQ(s.font, DEFAULT_FONT);
  EXPECT_EQ(s.charsize, 5);
  EXPECT_EQ(s.hjust, LEFT_TEXT);
  EXPECT_EQ(s.vjust, BOTTOM_TEXT);
}

// The pause is fixed: a key pressed meanwhile is left for the next screen,
// and a click does not shorten it.
TEST(Pipa, TakesNoInputDuringItsPause) {
  std::uint32_t start = 0, end = 0;
  int key = 0;
  RunResult run = run_script("wait 200\nkey x\nclick 300 300\nwait 3000\n", [&] {
    start = platform_now();
    pipa(BLACK);
    end = platform_now();
    key = bioskey(1) != 0 ? bioskey(0) : 0;
  });
  ASSERT_TRUE(run.returned);
  EXPECT_GE(end - start, 1500u);
  EXPECT_LT(end - start, 1600u);
  EXPECT_EQ(key & 0xFF, 'x');
}

}  // namespace
