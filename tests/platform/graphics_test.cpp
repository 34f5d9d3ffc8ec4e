// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives against the exact pixels the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/headless_run.h"

namespace {

// Runs drawing code on a fresh screen in graphics mode.
void draw(const std::function<void()>& body) {
  // The body starts with graphics on, as the default options provide. A failed ASSERT inside the
  // body ends only that lambda, and the one on the next line ends only draw, so the calling test
  // runs on to its next statement either way.
  RunResult r = run_script("wait 1", body);
  ASSERT_TRUE(r.returned);
}

// Both corners count, so a full screen is 0, 0 to 639, 479. Positions off the screen read as 0 and
// would count as BLACK, which is why windows that look for black stay inside the screen.
int count_color(int x0, int y0, int x1, int y1, int c) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += getpixel(x, y) == unsigned(c);
  return n;
}

// What was drawn since a reset is kept whatever was shown meanwhile, clipped
// to the screen.
TEST(Graphics, TheTouchedAreaCoversAllDrawingSinceItsReset) {
  draw([] {
    // The area starts from nothing here, so what the screen's own setup drew cannot widen it.
    platform_touched_reset();
    EXPECT_TRUE(platform_touched().empty());
    setfillstyle(SOLID_FILL, RED);
    bar(600, 470, 700, 500);  // past the corner
    platform_flush();
    putpixel(20, 30, GREEN);
    line(50, 5, 60, 8);
    // Each side of the area comes from a different drawing: left 20 from the pixel, top 5 from the
    // line, right 639 and bottom 479 from the bar cut off at the corner. The flush in between must
    // not drop the bar's share.
    const DirtyRect t = platform_touched();
    EXPECT_EQ(t.x0, 20);
    EXPECT_EQ(t.y0, 5);
    EXPECT_EQ(t.x1, 639);
    EXPECT_EQ(t.y1, 479);
    platform_touched_reset();
    putpixel(-5, 10, GREEN);  // off the screen: nothing drawn
    EXPECT_TRUE(platform_touched().empty());
  });
}

TEST(Graphics, DefaultsAfterInitgraph) {
  draw([] {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getcolor(), WHITE);
    // Every pixel is counted, so anything left over from entering graphics mode would lower the
    // number.
    EXPECT_EQ(count_color(0, 0, 639, 479, BLACK), 640 * 480);
  });
}

TEST(Graphics, GetpixelReturnsTheIndexWrittenAndNothingOffScreen) {
  draw([] {
    for (int c = 0; c < 16; ++c) putpixel(10 + c, 10, c);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(getpixel(10 + c, 10), unsigned(c));
    // These lie one step past the left, right and bottom edges. In a row-by-row buffer without a
    // bounds check, x 640 would land at the start of the next row and raise the count of white
    // pixels below.
    putpixel(-1, 5, WHITE);
    putpixel(640, 5, WHITE);
    putpixel(5, 480, WHITE);
    EXPECT_EQ(getpixel(-1, 5), 0u);
    EXPECT_EQ(count_color(0, 0, 639, 479, WHITE), 1);  // only the pixel of index 15
  });
}

TEST(Graphics, BarIncludesBothCornersInEitherOrder) {
  struct Case {
    int l, t, r, b;
  } cases[] = {{10, 20, 14, 22}, {14, 22, 10, 20}, {14, 20, 10, 22}, {10, 22, 14, 20}};
  // Each order of corners gets a fresh screen, so the 15 red pixels counted, 5 columns from 10 to
  // 14 by 3 rows from 20 to 22, belong to that one bar.
  for (const Case& c : cases) {
    draw([&] {
      setfillstyle(SOLID_FILL, RED);
      bar(c.l, c.t, c.r, c.b);
      EXPECT_EQ(count_color(0, 0, 639, 479, RED), 5 * 3) << c.l << "," << c.t;
      EXPECT_EQ(getpixel(10, 20), unsigned(RED));
      EXPECT_EQ(getpixel(14, 22), unsigned(RED));
      EXPECT_EQ(getpixel(15, 22), 0u);
    });
  }
}

TEST(Graphics, BarIsClippedAtEveryEdge) {
  draw([] {
    setfillstyle(SOLID_FILL, GREEN);
    // All four sides lie outside, so the fill must cover the screen exactly, without wrapping or
    // leaving an edge unpainted.
    bar(-10, -10, 700, 500);
    EXPECT_EQ(count_color(0, 0, 639, 479, GREEN), 640 * 480);
  });
}

TEST(Graphics, PatternsAreAnchoredToTheScreenGrid) {
  draw([] {
    setfillstyle(WIDE_DOT_FILL, DARKGRAY);
    bar(3, 3, 20, 20);
    // Dots at x % 8 == 0 on rows y % 8 == 0 and x % 8 == 4 on rows y % 8 == 2,
    // wherever the bar starts.
    EXPECT_EQ(getpixel(8, 8), unsigned(DARKGRAY));
    // 12 % 8 is 4 and 10 % 8 is 2, a dot of the second kind. Counted from the bar's own corner at
    // (3, 3) it would be column 9, row 7, and no dot.
    EXPECT_EQ(getpixel(12, 10), unsigned(DARKGRAY));
    EXPECT_EQ(getpixel(9, 8), 0u);
    EXPECT_EQ(getpixel(3, 3), 0u);
    setfillstyle(INTERLEAVE_FILL, RED);
    // The bar starts at column 100 % 8 = 4. 0xCC sets columns 0, 1, 4 and 5 of each eight, so x
    // 100 is red and x 102, column 6, is not; 0x33 is the reverse.
    bar(100, 100, 107, 101);
    EXPECT_EQ(getpixel(100, 100), unsigned(RED));  // 0xCC on even rows
    EXPECT_EQ(getpixel(102, 100), 0u);
    EXPECT_EQ(getpixel(102, 101), unsigned(RED));  // 0x33 on odd rows
    // The empty pattern paints the background and ignores the colour given with it: the 8 x 2
    // pixels turn black, red ones included, and none becomes white.
    setfillstyle(EMPTY_FILL, WHITE);
    bar(100, 100, 107, 101);
    EXPECT_EQ(count_color(100, 100, 107, 101, BLACK), 16);
  });
}

TEST(Graphics, ThickRectangleIsThreePixelsWide) {
  draw([] {
    setcolor(DARKGRAY);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    // The thick line lies one pixel to each side of its coordinates, so the top edge at y 26 takes
    // rows 25 to 27 and the left edge at x 10 takes columns 9 to 11.
    rectangle(10, 26, 630, 470);
    for (int y : {25, 26, 27}) EXPECT_EQ(getpixel(300, y), unsigned(DARKGRAY)) << y;
    EXPECT_EQ(getpixel(300, 24), 0u);
    EXPECT_EQ(getpixel(300, 28), 0u);
    for (int x : {9, 10, 11}) EXPECT_EQ(getpixel(x, 200), unsigned(DARKGRAY)) << x;
    EXPECT_EQ(getpixel(12, 200), 0u);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(WHITE);
    rectangle(100, 100, 110, 105);
    // Two rows of 11 pixels plus two sides of 4, the corners counted once, make 30. The window is
    // one pixel larger all round, so a line still thick would show up as extra pixels.
    EXPECT_EQ(count_color(99, 99, 111, 106, WHITE), 11 * 2 + 4 * 2);
  });
}

TEST(Graphics, DottedLineLeavesGaps) {
  draw([] {
    setcolor(YELLOW);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(100, 50, 131, 50);
    // Half of the 32 pixels are set. The count leaves open which ones, so the phase of the dots is
    // not fixed here.
    int n = count_color(100, 50, 131, 50, YELLOW);
    EXPECT_EQ(n, 16);
  });
}

TEST(Graphics, FloodfillStopsAtTheBorderAndFillsThePatternOnTheGrid) {
  draw([] {
    setcolor(BLUE);
    rectangle(0, 221, 638, 478);
    setfillstyle(SOLID_FILL, BLUE);
    bar(100, 235, 150, 285);  // an island of border colour
    setfillstyle(INTERLEAVE_FILL, RED);
    // The fill is bounded by the colour passed as the last argument, not by the fill colour. The
    // seed lies inside the frame, whose interior is x 1 to 637 and y 222 to 477, and the area has
    // to be followed around the island.
    floodfill(3, 223, BLUE);
    EXPECT_EQ(getpixel(120, 260), unsigned(BLUE));  // the island stays
    EXPECT_EQ(getpixel(0, 220), 0u);                // outside the border
    EXPECT_EQ(getpixel(639, 300), 0u);
    // Inside, the pattern: red where 0xCC/0x33 has a bit, black elsewhere.
    EXPECT_EQ(getpixel(8, 224), unsigned(RED));
    EXPECT_EQ(getpixel(10, 224), 0u);
    EXPECT_EQ(getpixel(10, 225), unsigned(RED));
  });
}

TEST(Graphics, FloodfillOfTheWholeScreenDoesNotOverflow) {
  draw([] {
    // A maze of vertical walls makes a long snake of an area.
    setcolor(WHITE);
    // Walls stand on even columns and each leaves one open row: x 2 is open at row 479, x 4 at row
    // 0, and so on in turn. The only way from column 1 to the right edge runs down one corridor
    // and up the next, more than 300 times.
    for (int x = 2; x < 638; x += 2) line(x, (x / 2) % 2 ? 0 : 1, x, (x / 2) % 2 ? 478 : 479);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(1, 240, WHITE);
    EXPECT_EQ(getpixel(1, 240), unsigned(GREEN));
    // This is past the last wall at x 636, so it is green only if the fill followed the whole
    // snake.
    EXPECT_EQ(getpixel(637, 240), unsigned(GREEN));
    EXPECT_EQ(getpixel(639, 240), unsigned(GREEN));
  });
}

TEST(Graphics, FloodfillStartingOnTheBorderDoesNothing) {
  draw([] {
    setcolor(WHITE);
    line(0, 10, 639, 10);
    setfillstyle(SOLID_FILL, RED);
    // The seed is itself a border pixel, so neither side of the line may be filled.
    floodfill(5, 10, WHITE);
    EXPECT_EQ(count_color(0, 0, 639, 479, RED), 0);
  });
}

TEST(Graphics, XorPutTwiceRestoresTheScreenAlsoWhereClipped) {
  draw([] {
    // A sparse pattern of many colours gives the XOR something to change and to restore; on a
    // plain black screen an error could pass unnoticed.
    for (int y = 0; y < 480; y += 3)
      for (int x = 0; x < 640; x += 5) putpixel(x, y, (x + y) % 16);
    std::vector<unsigned> before;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) before.push_back(getpixel(x, y));
    // The block is 65 x 34 pixels, since both corners belong to it. imagesize gives the bytes
    // getimage will write, so the buffer has to be sized from the same rectangle.
    unsigned size = imagesize(0, 0, 64, 33);
    std::vector<unsigned char> block(size);
    getimage(0, 0, 64, 33, block.data());
    // In turn: wholly inside, cut at the left and top, cut at the right and bottom, and wholly
    // outside. Every pair has to undo itself, because the screen is compared once, after all four.
    for (auto [x, y] : {std::pair{100, 100}, {-30, -10}, {600, 460}, {-70, 500}}) {
      putimage(x, y, block.data(), XOR_PUT);
      putimage(x, y, block.data(), XOR_PUT);
    }
    std::size_t i = 0;
    // The scan runs in the same row order as the one that filled the list, so one running index
    // matches them. ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(getpixel(x, y), before[i++]) << x << "," << y;
  });
}

TEST(Graphics, GetimageKeepsTheRectangleWithBothCorners) {
  draw([] {
    putpixel(10, 10, RED);
    putpixel(12, 11, GREEN);
    std::vector<unsigned char> block(imagesize(10, 10, 12, 11));
    getimage(10, 10, 12, 11, block.data());
    cleardevice();
    // On a cleared screen XOR with 0 writes the block as it is. The green pixel was at offset (2,
    // 1), the block's last corner, and must reappear at (202, 101).
    putimage(200, 100, block.data(), XOR_PUT);
    EXPECT_EQ(getpixel(200, 100), unsigned(RED));
    EXPECT_EQ(getpixel(202, 101), unsigned(GREEN));
    EXPECT_EQ(count_color(0, 0, 639, 479, BLACK), 640 * 480 - 2);
  });
}

TEST(Graphics, FillellipseHasOutlineInTheDrawingColour) {
  draw([] {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    // The radii reach 20 to each side and 40 up and down, so the outline touches x 305 and 345, y
    // 270 and 350, and one pixel further is still black.
    fillellipse(325, 310, 20, 40);
    EXPECT_EQ(getpixel(325, 310), unsigned(RED));
    EXPECT_EQ(getpixel(345, 310), unsigned(WHITE));
    EXPECT_EQ(getpixel(305, 310), unsigned(WHITE));
    EXPECT_EQ(getpixel(325, 270), unsigned(WHITE));
    EXPECT_EQ(getpixel(325, 350), unsigned(WHITE));
    EXPECT_EQ(getpixel(346, 310), 0u);
    EXPECT_EQ(getpixel(325, 351), 0u);
    EXPECT_EQ(getpixel(345, 271), 0u);  // the corner of the box is outside
  });
}

TEST(Graphics, ArcRunsCounterClockwiseFromThreeOClock) {
  draw([] {
    setcolor(RED);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    arc(300, 300, 0, 90, 50);
    EXPECT_EQ(getpixel(350, 300), unsigned(RED));  // 0 degrees
    EXPECT_EQ(getpixel(300, 250), unsigned(RED));  // 90 degrees: up
    EXPECT_EQ(getpixel(250, 300), 0u);
    EXPECT_EQ(getpixel(300, 350), 0u);
  });
}

TEST(Graphics, ArcFromAFourthToAFirstQuarterPassesThreeOClock) {
  draw([] {
    setcolor(RED);
    arc(300, 300, 270, 90, 50);
    EXPECT_EQ(getpixel(300, 350), unsigned(RED));        // 270 degrees: down
    EXPECT_EQ(getpixel(350, 300), unsigned(RED));        // through 0
    EXPECT_EQ(getpixel(300, 250), unsigned(RED));        // to 90
    EXPECT_EQ(getpixel(250, 300), 0u);                   // not the left half
    // The window ends at x 299, one column short of the centre, because the arc's two ends lie on
    // x 300 itself.
    EXPECT_EQ(count_color(240, 240, 299, 360, RED), 0);  // nothing left of the centre
  });
}

TEST(Graphics, InitgraphWhileOnClearsAndRestoresDefaults) {
  draw([] {
    setcolor(RED);
    setfillstyle(SOLID_FILL, GREEN);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    bar(0, 0, 10, 10);
    int gd = DETECT, gm;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(getpixel(5, 5), 0u);
    EXPECT_EQ(getcolor(), WHITE);
    // A single pixel is enough to show the fill in force, as the screen was cleared just before
    // and green was the last fill set.
    bar(0, 0, 0, 0);
    EXPECT_EQ(getpixel(0, 0), unsigned(WHITE));  // default fill: solid, white
  });
}

// Every setting a screen may leave behind comes back to the library's
// default: white, solid white fill, a thin solid line, the 8 x 8 font at
// size 1, left and top justified, the current position at the corner.
TEST(Graphics, InitgraphRestoresEveryDrawingDefault) {
  // The checks draw on the screen, so they need it empty at the start. The second call can reuse
  // the same places only because initgraph clears them.
  auto expect_defaults = [](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    bar(200, 200, 215, 207);
    EXPECT_EQ(count_color(200, 200, 215, 207, WHITE), 16 * 8);
    line(100, 50, 131, 50);
    // The window takes in the rows above and below: a thick line would give more than 32 pixels, a
    // dotted one fewer.
    EXPECT_EQ(count_color(100, 49, 131, 51, WHITE), 32);
    EXPECT_EQ(textwidth("AB"), 16);
    EXPECT_EQ(textheight("A"), 8);
    outtextxy(300, 100, "\xDB");  // a full block, 8 x 8
    EXPECT_EQ(count_color(300, 100, 307, 107, WHITE), 64);
    // The wider window must hold the same 64 pixels, so no part of the block has been shifted or
    // enlarged beyond its 8 x 8 place.
    EXPECT_EQ(count_color(280, 80, 330, 130, WHITE), 64);
  };
  draw([&] {
    expect_defaults("first entry");
    // Each setting is moved away from its default here, so one that initgraph failed to reset
    // would show in the second round of checks.
    setcolor(RED);
    setfillstyle(INTERLEAVE_FILL, GREEN);
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    moveto(77, 88);
    int gd = DETECT, gm;
    initgraph(&gd, &gm, "");
    expect_defaults("entered again while on");
  });
}

TEST(Graphics, CloseAndRestoreKeepTheScreenAndState) {
  draw([] {
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, BLUE);
    bar(10, 10, 20, 20);
    closegraph();
    EXPECT_FALSE(graphics_on());
    EXPECT_EQ(getpixel(15, 15), 0u);  // the text screen
    restoregraph();
    EXPECT_TRUE(graphics_on());
    EXPECT_EQ(getpixel(15, 15), unsigned(BLUE));
    EXPECT_EQ(getcolor(), YELLOW);
  });
}

TEST(Graphics, OuttextAdvancesOnlyWhenLeftJustified) {
  draw([] {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    moveto(10, 10);
    outtext("abc");
    EXPECT_EQ(getx(), 10 + 3 * 16);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtext("abc");
    // Centred text leaves the position where the first piece put it, at 58.
    EXPECT_EQ(getx(), 10 + 3 * 16);
    EXPECT_EQ(textwidth("abcd"), 64);
    EXPECT_EQ(textheight("A"), 16);
  });
}

TEST(Graphics, SmallFontIsTheDefaultFontAtSizeOne) {
  draw([] {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    // Eight letters of 8 pixels: the size 4 asked for does not enlarge this font.
    EXPECT_EQ(textwidth("Kattints"), 64);
    EXPECT_EQ(textheight("K"), 8);
  });
}

TEST(Graphics, BitmapTextJustification) {
  // The text is 16 x 8. Centring subtracts half, 8 across and 4 down; right-justifying subtracts
  // the full 16, so the text ends at x 99; bottom-justifying subtracts 7, which puts the last row
  // on y 100 itself.
  struct Case {
    int h, v, left, top;
  } cases[] = {
      {LEFT_TEXT, TOP_TEXT, 100, 100},
      {CENTER_TEXT, TOP_TEXT, 100 - 8, 100},
      {RIGHT_TEXT, TOP_TEXT, 100 - 16, 100},
      {LEFT_TEXT, BOTTOM_TEXT, 100, 100 - 7},
      {CENTER_TEXT, CENTER_TEXT, 100 - 8, 100 - 4},
  };
  for (const Case& c : cases) {
    draw([&] {
      settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
      settextjustify(c.h, c.v);
      setcolor(WHITE);
      outtextxy(100, 100, "\xDB\xDB");  // two full blocks
      EXPECT_EQ(count_color(0, 0, 639, 479, WHITE), 16 * 8) << c.h << "/" << c.v;
      EXPECT_EQ(getpixel(c.left, c.top), unsigned(WHITE)) << c.h << "/" << c.v;
      EXPECT_EQ(getpixel(c.left - 1, c.top), 0u) << c.h << "/" << c.v;
      EXPECT_EQ(getpixel(c.left, c.top - 1), 0u) << c.h << "/" << c.v;
    });
  }
}

struct Ink {
  // The bounds start inside out, so the first lit pixel sets all four; an empty screen leaves x1
  // and y1 at -1.
  int x0 = 640, y0 = 480, x1 = -1, y1 = -1;
};

Ink ink_on_screen() {
  Ink k;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (getpixel(x, y)) {
        k.x0 = std::min(k.x0, x), k.y0 = std::min(k.y0, y);
        k.x1 = std::max(k.x1, x), k.y1 = std::max(k.y1, y);
      }
  return k;
}

// Justification moves the whole text by its box, in both kinds of font:
// centred text has the middle of its box at the point, bottom-justified
// text the last row of its box on it.
TEST(Graphics, JustificationShiftsTheWholeTextByItsBox) {
  const struct {
    int font, size;
  } fonts[] = {{DEFAULT_FONT, 1},
               {DEFAULT_FONT, 2},
               {TRIPLEX_FONT, 1},
               {TRIPLEX_FONT, 3},
               {TRIPLEX_FONT, 6}};
  const char* text = "Kép Ág !"_cp;  // an accent, a descender, an odd width
  for (const auto& f : fonts)
    for (int h : {LEFT_TEXT, CENTER_TEXT})
      for (int v : {TOP_TEXT, CENTER_TEXT, BOTTOM_TEXT})
        draw([&] {
          SCOPED_TRACE(testing::Message()
                       << "font " << f.font << " size " << f.size << " just " << h << "/" << v);
          settextstyle(f.font, HORIZ_DIR, f.size);
          // The box is measured after the style is set, since it depends on font and size. Halves
          // round down, so an odd width of 51 moves the text by 25.
          const int w = textwidth(text), ht = textheight(text);
          const int dx = h == CENTER_TEXT ? w / 2 : 0;
          const int dy = v == TOP_TEXT ? 0 : v == CENTER_TEXT ? ht / 2 : ht - 1;
          setcolor(WHITE);
          settextjustify(h, v);
          outtextxy(320, 240, text);
          // A copy of the screen is kept because the next step clears it for the reference
          // drawing.
          auto justified = std::make_unique<Framebuffer>(platform_framebuffer());
          cleardevice();
          settextjustify(LEFT_TEXT, TOP_TEXT);
          outtextxy(320 - dx, 240 - dy, text);
          // Two empty screens would also compare equal, so some ink is required first.
          EXPECT_GT(count_color(0, 0, 639, 479, WHITE), 20);
          for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
              ASSERT_EQ(getpixel(x, y), unsigned(justified->px[y][x])) << x << "," << y;
        });
}

TEST(Graphics, TopTextHangsFromItsPointAndBottomTextStandsOnIt) {
  for (int size = 1; size <= 6; ++size) {
    draw([&] {
      SCOPED_TRACE(testing::Message() << "triplex size " << size);
      settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
      settextjustify(LEFT_TEXT, TOP_TEXT);
      outtextxy(100, 100, "H");
      EXPECT_EQ(ink_on_screen().y1, 100 + textheight("H") - 1);  // the capital ends the box
      cleardevice();
      outtextxy(100, 100, "Á"_cp);
      EXPECT_GE(ink_on_screen().y0, 100);  // its accent stays inside the box
      cleardevice();
      settextjustify(LEFT_TEXT, BOTTOM_TEXT);
      outtextxy(100, 100, "H");
      EXPECT_EQ(ink_on_screen().y1, 100);
    });
  }
  for (int size : {1, 2, 5}) {
    draw([&] {
      SCOPED_TRACE(testing::Message() << "8 x 8 size " << size);
      settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
      settextjustify(LEFT_TEXT, TOP_TEXT);
      outtextxy(100, 100, "\xDB");
      Ink k = ink_on_screen();
      EXPECT_EQ(k.y0, 100);
      EXPECT_EQ(k.y1, 100 + 8 * size - 1);
      cleardevice();
      settextjustify(LEFT_TEXT, BOTTOM_TEXT);
      outtextxy(100, 100, "\xDB");
      k = ink_on_screen();
      // At size 5 the block is 40 rows high and stands on y 100, so it starts at 61.
      EXPECT_EQ(k.y0, 100 - 8 * size + 1);
      EXPECT_EQ(k.y1, 100);
    });
  }
}

// An accented capital of the 8 x 8 font is its plain capital, as tall, with
// the accent standing in the rows above the text's box, at every size.
TEST(Graphics, SmallFontCapitalsWearTheirAccentAboveTheBox) {
  for (int size : {1, 2, 5})
    for (const char* pair : {"EÉ"_cp, "AÁ"_cp, "OŐ"_cp, "UÜ"_cp}) {
      // Both strings hold one byte per letter, plain then accented. Ű could not join these pairs,
      // as its body is a row shorter than the U.
      draw([&] {
        SCOPED_TRACE(testing::Message()
                     << "size " << size << " byte " << int(static_cast<unsigned char>(pair[1])));
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        setcolor(WHITE);
        outtextxy(100, 100, std::string(1, pair[0]).c_str());
        auto plain = std::make_unique<Framebuffer>(platform_framebuffer());
        cleardevice();
        outtextxy(100, 100, std::string(1, pair[1]).c_str());
        // The accent's two rows grow with the size: at size 5 it starts at y 90.
        EXPECT_EQ(ink_on_screen().y0, 100 - 2 * size);
        EXPECT_GT(count_color(100, 100 - 2 * size, 99 + 8 * size, 99, WHITE), 0);
        for (int y = 100; y < 100 + 8 * size; ++y)
          for (int x = 90; x < 100 + 8 * size; ++x)
            ASSERT_EQ(getpixel(x, y), unsigned(plain->px[y][x])) << x << "," << y;
      });
    }
}

// outtext advances by the text's width in the stroked font too, so a line
// written in pieces is the line written whole.
TEST(Graphics, OuttextInPiecesDrawsTheWholeLine) {
  draw([] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    setcolor(BROWN);
    moveto(275, 110);
    // The pieces split the number into single digits, so an error in any advance adds up along the
    // line.
    for (const char* piece : {"  Összesen "_cp, "0", "0", "3", " alkalommal"}) outtext(piece);
    EXPECT_EQ(getx(), 275 + textwidth("  Összesen 003 alkalommal"_cp));
    EXPECT_EQ(gety(), 110);
    auto pieces = std::make_unique<Framebuffer>(platform_framebuffer());
    cleardevice();
    outtextxy(275, 110, "  Összesen 003 alkalommal"_cp);
    EXPECT_GT(count_color(0, 0, 639, 479, BROWN), 100);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(getpixel(x, y), unsigned(pieces->px[y][x])) << x << "," << y;
  });
}

TEST(Graphics, TriplexTextIsDrawnOnlyOnceRegistered) {
  draw([] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    int w = textwidth("Kattint");
    EXPECT_GT(w, 0);
    EXPECT_NE(w, 7 * 8);  // the stroked font, not the 8 x 8 one
  });
  RunOptions no_font;
  // Graphics stays off at the start, so the body enters it by itself and no stroked font has been
  // registered. The text then falls back to the 8 x 8 font at its plain size: 7 letters give 56,
  // not three times that.
  no_font.graphics = false;
  RunResult r = run_script(
      "wait 1",
      [] {
        int gd = DETECT, gm;
        initgraph(&gd, &gm, "");
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        EXPECT_EQ(textwidth("Kattint"), 7 * 8);
      },
      no_font);
  // This run does not go through draw, so its return has to be checked here.
  EXPECT_TRUE(r.returned);
}

}  // namespace
