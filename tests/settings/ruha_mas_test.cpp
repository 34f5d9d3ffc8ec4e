// SPDX-License-Identifier: GPL-3.0-or-later
// The clothes colour editor: the colour cycles, the recolouring of the
// enlarged figure and the buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "settings/valt.h"
#include "tests/settings/settings_support.h"

using namespace settings_test;

namespace {

class ColourEditor : public ::testing::Test {
 protected:
  void SetUp() override { reset_colours(); }
};

std::int16_t colour_of(int ezt) { return ezt == 0 ? haj : ezt == 1 ? polo : naci; }

// Each part steps through its own cycle and comes round to where it began.
TEST_F(ColourEditor, EachPartFollowsItsCycle) {
  const std::vector<int> cycles[3] = {
      {14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13},
      {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14},
      {7, 8, 9, 10, 11, 13, 14, 15, 1, 2, 3, 4, 5},
  };
  for (int ezt = 0; ezt < 3; ++ezt) {
    SCOPED_TRACE(ezt);
    std::vector<int> seen;
    run_script("", [&] {
      for (std::size_t k = 0; k < cycles[ezt].size() * 2; ++k) {
        seen.push_back(colour_of(ezt));
        szinez(ezt);
      }
    });
    for (std::size_t k = 0; k < seen.size(); ++k)
      EXPECT_EQ(seen[k], cycles[ezt][k % cycles[ezt].size()]) << "step " << k;
  }
}

// szinez repaints the old colour inside the part's rectangle only, "to"
// excluded; other colours inside it stay.
struct Rect {
  int x0, y0, x1, y1;  // both included
};
const Rect part_rects[3] = {{44, 238, 122, 276}, {27, 292, 136, 344}, {52, 345, 114, 410}};

TEST_F(ColourEditor, RecoloursOnlyTheOldColourInsideThePartsRectangle) {
  for (int ezt = 0; ezt < 3; ++ezt) {
    SCOPED_TRACE(ezt);
    const Rect r = part_rects[ezt];
    const int old = colour_of(ezt);
    int next = -1;
    Framebuffer fb{};
    run_script("", [&] {
      setfillstyle(SOLID_FILL, old);
      bar(r.x0 - 2, r.y0 - 2, r.x1 + 2, r.y1 + 2);
      putpixel(r.x0 + 3, r.y0 + 3, GREEN);  // another colour inside
      szinez(ezt);
      next = colour_of(ezt);
      for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) fb.px[y][x] = static_cast<std::uint8_t>(getpixel(x, y));
    });
    ASSERT_NE(next, old);
    const int inside = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    EXPECT_EQ(count(fb, next, r.x0, r.y0, r.x1, r.y1), inside - 1);
    EXPECT_EQ(fb.px[r.y0 + 3][r.x0 + 3], GREEN);
    // The ring just outside keeps the old colour.
    EXPECT_EQ(count(fb, old, r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1),
              (r.x1 - r.x0 + 3) * (r.y1 - r.y0 + 3) - inside);
  }
}

// Through the screen: so many clicks on a button bring its colour back.
TEST_F(ColourEditor, ClicksAroundTheCycleBringTheColoursBack) {
  const struct {
    int ezt, clicks, colour;
  } cases[] = {{0, 13, 14}, {1, 14, 15}, {2, 13, 7}, {0, 1, 15}, {1, 1, 1}, {2, 1, 8}, {0, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ezt) + " x" + std::to_string(c.clicks));
    reset_colours();
    Player p;
    p.script(open_clothes());
    for (int k = 0; k < c.clicks; ++k) colour_click(p, c.ezt);
    colour_ok(p.shot("figure")).script(settings_ok());
    Visit r = run_settings(p, odd_hero());
    ASSERT_TRUE(r.result.returned);
    const std::int16_t got[3] = {r.man.haj, r.man.polo, r.man.naci};
    const std::int16_t start[3] = {14, 15, 7};
    for (int e = 0; e < 3; ++e) EXPECT_EQ(got[e], e == c.ezt ? c.colour : start[e]) << e;
    // The figure on screen shows it.
    const int px[3][2] = {
        {HAJ_PONT_X, HAJ_PONT_Y}, {POLO_PONT_X, POLO_PONT_Y}, {NACI_PONT_X, NACI_PONT_Y}};
    const Framebuffer& fb = p.shot_named("figure");
    for (int e = 0; e < 3; ++e) EXPECT_EQ(fb.px[px[e][1]][px[e][0]], got[e]) << "part " << e;
  }
}

// Neither the right button nor both buttons at once recolour, held for
// several readings; the right button on the OK box ends the editor.
TEST_F(ColourEditor, OnlyTheLeftButtonRecolours) {
  Player p;
  p.script(open_clothes());
  for (int ezt = 0; ezt < 3; ++ezt) {
    colour_hold(p, ezt, 2, 350);
    colour_hold(p, ezt, 3, 350);
  }
  colour_ok(p.shot("figure"), 2).script(settings_ok());
  Visit r = run_settings(p, odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.haj, 14);
  EXPECT_EQ(r.man.polo, 15);
  EXPECT_EQ(r.man.naci, 7);
  EXPECT_EQ(p.shot_named("figure").px[HAJ_PONT_Y][HAJ_PONT_X], YELLOW);
}

TEST_F(ColourEditor, LeavingAtOnceKeepsTheColoursAndCopiesThem) {
  haj = 2;
  polo = 9;
  naci = 13;
  Visit r = run_settings(open_clothes() + clothes_ok() + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.haj, 2);
  EXPECT_EQ(r.man.polo, 9);
  EXPECT_EQ(r.man.naci, 13);
}

// A held left button steps on every 100 ms: the pause and the drawing of
// the new colour, and no frame more for the reading after the pause.
TEST_F(ColourEditor, AHeldButtonKeepsStepping) {
  auto changes = std::make_shared<std::vector<std::uint32_t>>();
  auto last = std::make_shared<int>(14);
  Player p;
  p.script(open_clothes()).move(230, 265).press(1);
  // Watch the hair's colour while the button is held.
  p.until([changes, last] {
     if (haj != *last) {
       *last = haj;
       changes->push_back(platform_now());
     }
     return changes->size() >= 6;
   })
      .release(1)
      .wait(150);
  colour_ok(p).script(settings_ok());
  Visit r = run_settings(p, odd_hero());
  ASSERT_TRUE(r.result.returned);
  ASSERT_EQ(changes->size(), 6u);
  EXPECT_EQ(r.man.haj, 5);  // 14, then 15, 1, 2, 3, 4, 5
  for (std::size_t k = 1; k < changes->size(); ++k) {
    const std::uint32_t step = (*changes)[k] - (*changes)[k - 1];
    EXPECT_GE(step, 100u) << k;
    EXPECT_LE(step, 102u) << k;
  }
}

TEST_F(ColourEditor, Layout) {
  Visit r =
      run_settings(open_clothes() + "shot editor\n" + clothes_ok() + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "editor");
  for (int t : {250, 290, 330}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(fb.px[t][200], YELLOW);
    EXPECT_EQ(fb.px[t + 30][260], YELLOW);
    EXPECT_EQ(fb.px[t + 29][201], RED);
    EXPECT_EQ(fb.px[t + 29][259], RED);
    EXPECT_GT(count(fb, YELLOW, 205, t + 1, 255, t + 28), 10);  // the label
  }
  // The upright OK ellipse: white rim, red inside, white letters.
  EXPECT_EQ(fb.px[310][310], RED);
  EXPECT_EQ(fb.px[274][325], RED);
  EXPECT_EQ(fb.px[310][350], BLACK);
  EXPECT_GT(count(fb, WHITE, 305, 270, 345, 350), 30);
  // Three green lines from x 180 in 8 x 8 cells.
  for (int y : {395, 405, 415}) {
    const Box b = bounds(fb, GREEN, 14, y, 396, y + 7);
    ASSERT_FALSE(b.empty()) << y;
    EXPECT_GE(b.x0, 180);
  }
  // The figure: the part colours in their rectangles.
  EXPECT_EQ(fb.px[HAJ_PONT_Y][HAJ_PONT_X], YELLOW);
  EXPECT_EQ(fb.px[POLO_PONT_Y][POLO_PONT_X], WHITE);
  EXPECT_EQ(fb.px[NACI_PONT_Y][NACI_PONT_X], LIGHTGRAY);
}

// The cursor is kept to the buttons and the OK ellipse: a click on the
// figure lands on the edge of that area. (70, 285) lands at (200, 285),
// between the hair and shirt buttons.
TEST_F(ColourEditor, CursorStaysOffTheFigure) {
  Player p;
  p.script(open_clothes()).move(70, 285).press(1).wait(350).release(1).wait(150);
  // (70, 420) lands at (200, 360), on the trousers button's lower edge.
  p.move(70, 420).press(1).until([] { return naci != 7; }).release(1).wait(150);
  colour_ok(p).script(settings_ok());
  Visit r = run_settings(p, odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.haj, 14);
  EXPECT_EQ(r.man.polo, 15);
  EXPECT_EQ(r.man.naci, 8);
}

}  // namespace
