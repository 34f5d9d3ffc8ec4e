// SPDX-License-Identifier: GPL-3.0-or-later
// The dice count selector: the mark, the choices and the OK.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "settings/valt.h"
#include "tests/settings/settings_support.h"

using namespace settings_test;

namespace {

constexpr int mark_top[4] = {0, 292, 334, 375};

// Red pixels of the mark in each row's cell.
int mark_pixels(const Framebuffer& fb, int n) {
  return count(fb, RED, 566, mark_top[n] - 2, 590, mark_top[n] + 17);
}

struct Choice {
  const char* what;
  int start;
  std::string clicks;
  int result;
};

TEST(DiceSelector, ChoosesTheCount) {
  const Choice cases[] = {
      {"OK at once keeps three", 3, "", 3},
      {"OK at once keeps one", 1, "", 1},
      {"OK at once keeps two", 2, "", 2},
      {"one die", 3, dice(1), 1},
      {"two dice", 1, dice(2), 2},
      {"three dice", 2, dice(3), 3},
      {"the last click counts", 3, dice(1) + dice(2), 2},
      {"the current choice again", 2, dice(2), 2},
      {"between the choices", 3, click(590, 310), 3},
      {"between two and three", 1, click(590, 357), 1},
      {"the right button chooses too", 3, dice(1, 2), 1},
      {"the area's top edge", 3, click(590, 283), 1},
      {"the area's bottom edge", 1, click(590, 388), 3},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.what);
    ember e = odd_hero();
    e.koci = static_cast<std::int16_t>(c.start);
    Visit r = run_settings(open_dice() + c.clicks + "shot done\n" + dice_ok() + settings_ok(), e);
    ASSERT_TRUE(r.result.returned);
    EXPECT_EQ(r.man.koci, c.result);
    // Only the chosen row is marked.
    const Framebuffer& fb = shot(r.result, "done");
    for (int n = 1; n <= 3; ++n) {
      if (n == c.result) {
        EXPECT_GT(mark_pixels(fb, n), 0) << n;
      } else {
        EXPECT_EQ(mark_pixels(fb, n), 0) << n;
      }
    }
  }
}

// The mark: a red X centred on x 578 from 214 + the row's offset, in the
// 16-pixel cells of the default font at size 2; it moves from the three row
// to the one row.
TEST(DiceSelector, TheMarkMovesFromThreeToOne) {
  ember e = odd_hero();
  e.koci = 3;
  Visit r = run_settings(
      open_dice() + "shot before\n" + dice(1) + "shot after\n" + dice_ok() + settings_ok(), e);
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.koci, 1);
  const Box before = bounds(shot(r.result, "before"), RED, 413, 213, 627, 427);
  ASSERT_FALSE(before.empty());
  EXPECT_GE(before.x0, 570);
  EXPECT_LE(before.x1, 585);
  EXPECT_GE(before.y0, 375);
  EXPECT_LE(before.y1, 390);
  const Box after = bounds(shot(r.result, "after"), RED, 413, 213, 627, 427);
  ASSERT_FALSE(after.empty());
  EXPECT_GE(after.x0, 570);
  EXPECT_LE(after.x1, 585);
  EXPECT_GE(after.y0, 292);
  EXPECT_LE(after.y1, 307);
  // The same glyph, moved 83 rows up.
  EXPECT_EQ(before.x0, after.x0);
  EXPECT_EQ(before.y0 - after.y0, 375 - 292);
}

// A held left button chooses once: moving onto another choice while it is
// held chooses nothing more.
TEST(DiceSelector, AHeldButtonChoosesOnce) {
  const std::string held =
      "move 590 293\npress left\nwait 100\nmove 590 335\nwait 100\nmove 590 377\nwait 100\n"
      "release left\nwait 100\n";
  Visit r = run_settings(open_dice() + held + dice_ok() + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.koci, 1);
}

// The OK is acted on when the left button comes up, not before.
TEST(DiceSelector, OkActsOnTheRelease) {
  const std::string held =
      "move 607 342\npress left\nwait 400\nshot held\nwait 100\nrelease left\n"
      "wait 100\nshot released\n";
  ember e = odd_hero();
  e.koci = 3;
  Visit r = run_settings(open_dice() + dice(2) + held + settings_ok(), e);
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.koci, 2);
  // Held: still the selector, the name box greyed, the mark on the two row.
  const Framebuffer& held_fb = shot(r.result, "held");
  EXPECT_GT(mark_pixels(held_fb, 2), 0);
  EXPECT_EQ(count(held_fb, DARKGRAY, 13, 62, 16, 64), 12);
  // Released: the boxes are redrawn, the mark gone.
  const Framebuffer& released = shot(r.result, "released");
  EXPECT_EQ(count(released, RED, 413, 213, 627, 427), 0);
  EXPECT_EQ(count(released, WHITE, 13, 61, 16, 64), 16);
}

// Under a finger the narrow OK takes a tap within 2 mm of it (8 game pixels
// at the picture's own size); the mouse still needs the OK itself.
TEST(DiceSelector, AFingersTapNearTheOkTakesIt) {
  const struct {
    const char* what;
    const char* source;
    int x;
    bool ends;
  } cases[] = {
      {"a finger right of it, at the column's edge", "finger", 615, true},
      {"a finger in the gap before the choices", "finger", 598, true},
      {"a finger on the gap's choice side", "finger", 597, false},
      {"the mouse right of it", "mouse", 615, false},
      {"the mouse in the gap", "mouse", 598, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ember e = odd_hero();
    e.koci = 3;
    const std::string tap = std::string(c.source) + "\n" + click(c.x, 342) + "mouse\n";
    // Ended by the tap, the next click (on the two row) is no longer the selector's.
    Visit r = run_settings(open_dice() + tap + dice(2) + dice_ok() + settings_ok(), e);
    ASSERT_TRUE(r.result.returned);
    EXPECT_EQ(r.man.koci, c.ends ? 3 : 2);
  }
}

// The cursor is kept to a narrow column: a click left of it lands at x 587,
// still on the choice of its row.
TEST(DiceSelector, CursorKeptToTheColumn) {
  ember e = odd_hero();
  e.koci = 3;
  Visit r = run_settings(open_dice() + click(450, 335) + dice_ok() + settings_ok(), e);
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(r.man.koci, 2);
  // Above the column: lands at y 280, on no choice.
  Visit above = run_settings(open_dice() + click(590, 230) + dice_ok() + settings_ok(), e);
  ASSERT_TRUE(above.result.returned);
  EXPECT_EQ(above.man.koci, 3);
}

}  // namespace
