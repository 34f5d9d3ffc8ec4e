// SPDX-License-Identifier: GPL-3.0-or-later
// Screen blocks of rectangles that reach off the screen: they keep, and
// cost, only what lies on it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/support/headless_run.h"

namespace {

void draw(const std::function<void()>& body) {
  RunResult r = run_script("", body);
  EXPECT_TRUE(r.returned);
}

struct Rectangle {
  const char* what;
  int left, top, right, bottom;
  unsigned kept;  // screen pixels in it
};

const Rectangle kRectangles[] = {
    {"on the screen", 10, 10, 12, 11, 6},
    {"corners the other way round", 12, 11, 10, 10, 6},
    {"over the top left corner", -5, -5, 4, 4, 25},
    {"over the bottom right corner", 630, 470, 700, 500, 100},
    {"a damaged picture's claim", 0, 0, 30000, 30000, 640 * 480},
    {"wholly above and left", -100, -100, -1, -1, 0},
    {"the last pixel", 639, 479, 639, 479, 1},
};

TEST(Blocks, ImagesizeCountsOnlyThePixelsOnTheScreen) {
  draw([] {
    const unsigned nothing = imagesize(700, 500, 710, 510);
    for (const Rectangle& r : kRectangles)
      EXPECT_EQ(imagesize(r.left, r.top, r.right, r.bottom) - nothing, r.kept) << r.what;
  });
}

// The part that lay on the screen comes back where it lay in the rectangle.
TEST(Blocks, APartlyHiddenBlockShowsItsPixelsAtTheirPlaces) {
  draw([] {
    putpixel(0, 0, RED);
    putpixel(3, 2, GREEN);
    std::vector<unsigned char> block(imagesize(-2, -1, 5, 4));
    getimage(-2, -1, 5, 4, block.data());
    cleardevice();
    putimage(100, 100, block.data(), XOR_PUT);
    EXPECT_EQ(getpixel(102, 101), unsigned(RED));
    EXPECT_EQ(getpixel(105, 103), unsigned(GREEN));
    int lit = 0;
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) lit += getpixel(x, y) != BLACK;
    EXPECT_EQ(lit, 2);
  });
}

}  // namespace
