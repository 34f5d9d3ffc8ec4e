// SPDX-License-Identifier: GPL-3.0-or-later
// Raw pictures: the sun, the bicycle and the hero, drawn straight from
// their files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/ember.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/pictures/picture_run.h"
#include "tests/support/headless_run.h"

namespace {

// Checks the drawing of raw pictures against a real screen buffer. The tests build small files in
// memory, have with_files put them in a directory, and draw them there with rajz, man_rajz or
// nagy_rajz. Results are judged in two ways: region() turns a patch of the screen into hex digits,
// or a whole-screen copy is compared with a second one drawn by plain text and console calls. A
// copy is needed because the platform's buffer goes on changing with later drawing, so it must be
// taken before the screen is cleared for the reference.
Framebuffer screen() {
  Framebuffer f;
  std::memcpy(&f, &platform_framebuffer(), sizeof f);
  return f;
}

// Compares whole buffers byte for byte, so a stray pixel far from the picture makes them differ
// too.
bool same(const Framebuffer& a, const Framebuffer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A small hero: three columns, 40 rows, with hair, shirt and trousers colours
// in rows 5 (hair band), 14 (the neck: never recoloured), 20 (shirt band)
// and 38 (trousers band); the rest transparent.
std::string small_man() {
  // Pixels lie row after row, three to a row, so row 5 takes bytes 15 to 17. What the loop below
  // does not set stays 0, which is transparent.
  std::vector<std::uint8_t> px(3 * 40, 0);
  for (int row : {5, 14, 20, 38}) {
    // The same three colours stand in each marked row, so a test can tell which of them a band
    // replaces and which it leaves.
    px[std::size_t(row) * 3 + 0] = YELLOW;
    px[std::size_t(row) * 3 + 1] = WHITE;
    px[std::size_t(row) * 3 + 2] = LIGHTGRAY;
  }
  // The header's first byte is the last column index, not the width: 2 means three columns. The
  // second is a plain row count, 40.
  return raw_picture(2, 40, px);
}

// The three colours differ from one another and from the yellow, white and light gray of
// small_man, so a digit read back from the screen shows which replacement took place: yellow gives
// haj (1), white gives polo (2) and light gray gives naci (4).
ember hero(const char* name) {
  ember m;
  m.haj = BLUE;
  m.polo = GREEN;
  m.naci = RED;
  m.nev = name;
  return m;
}

// A first header byte of 0 still means one column. The region starts one pixel up and left of the
// picture and ends one past it, so a pixel drawn outside the single column or below the fifth row
// would show.
TEST(Rajz, OneColumnFiveRowsFromHeaderZeroFive) {
  with_files("raw_05", {{"c.dat", raw_picture(0, 5, {1, 2, 3, 4, 6})}}, [] {
    rajz(10, 10, "c.dat", 1);
    EXPECT_EQ(region(9, 9, 3, 7, BLACK),
              (std::vector<std::string>{"...", ".1.", ".2.", ".3.", ".4.", ".6.", "..."}));
  });
}

TEST(Rajz, ZeroIsTransparentAndEraseModePaintsTheSamePixelsBlack) {
  // Three columns and two rows: 0 4 0, then 9 0 12. The zeros lie at different columns in the two
  // rows, so a wrong row length would shift the pattern.
  with_files("raw_modes", {{"p.dat", raw_picture(2, 2, {0, 4, 0, 9, 0, 12})}}, [] {
    fill_screen(GREEN);
    rajz(10, 10, "p.dat", 1);
    EXPECT_EQ(region(10, 10, 3, 2, GREEN), (std::vector<std::string>{".4.", "9.C"}));
    // Mode 0 is tried on top of the drawn picture. Its pixels turn to 0 while the transparent
    // places keep the green background, so erasing follows the file's non-zero pixels and not the
    // whole rectangle.
    rajz(10, 10, "p.dat", 0);
    EXPECT_EQ(region(10, 10, 3, 2, GREEN), (std::vector<std::string>{".0.", "0.0"}));
    // A fresh background is needed here, since the black pixels left by mode 0 would otherwise
    // hide whether mode 2 drew anything.
    fill_screen(GREEN);
    rajz(10, 10, "p.dat", 2);  // any other mode reads and draws nothing
    EXPECT_EQ(region(10, 10, 3, 2, GREEN), (std::vector<std::string>{"...", "..."}));
  });
}

TEST(Rajz, DrawnOnBlackThenErasedLeavesBlack) {
  with_files("raw_erase", {{"m.dat", small_man()}}, [] {
    // Erasing paints black and does not bring back an earlier background, so a full round trip can
    // be expected only on a black screen.
    const Framebuffer black = screen();
    rajz(100, 50, "m.dat", 1);
    // Without this check a rajz that drew nothing in either mode would pass as well.
    EXPECT_FALSE(same(black, screen()));
    rajz(100, 50, "m.dat", 0);
    EXPECT_TRUE(same(black, screen()));
  });
}

TEST(Rajz, ZeroRowsDrawNothing) {
  // Four pixel bytes follow the header although it claims no rows. They must stay undrawn, so the
  // row count decides and not the length of the data.
  with_files("raw_zero", {{"z.dat", raw_picture(3, 0, {1, 2, 3, 4})}}, [] {
    const Framebuffer black = screen();
    rajz(10, 10, "z.dat", 1);
    EXPECT_TRUE(same(black, screen()));
  });
}

TEST(Rajz, FileShorterThanItsHeaderStopsWhereTheDataEnd) {
  with_files(
      "raw_short", {{"s.dat", raw_picture(2, 3, {1, 2, 3, 4})}, {"e.dat", ""}, {"h.dat", "\x05"}},
      [] {
        // The header asks for nine pixels and the file holds four: one full row and the first
        // pixel of the next are drawn, the rest keeps the background.
        rajz(10, 10, "s.dat", 1);
        EXPECT_EQ(region(10, 10, 3, 3, BLACK), (std::vector<std::string>{"123", "4..", "..."}));
        // The empty file has no header at all and the other one just its first byte. Both must
        // leave the screen as the short picture left it.
        const Framebuffer now = screen();
        rajz(10, 10, "e.dat", 1);
        rajz(10, 10, "h.dat", 1);
        EXPECT_TRUE(same(now, screen()));
      });
}

TEST(ManRajz, RecoloursOnlyInsideTheBandsAndKeepsTheNeck) {
  with_files("raw_bands", {{"man.dat", small_man()}}, [] {
    // The figure's top is at y = 10, so row 5 of the file is read back at y = 15, row 14 at 24,
    // row 20 at 30 and row 38 at 48.
    man_rajz(10, 10, hero("AB"), 1);
    EXPECT_EQ(region(10, 15, 3, 1, BLACK)[0], "1F7");  // hair band: only yellow turns
    EXPECT_EQ(region(10, 24, 3, 1, BLACK)[0], "EF7");  // neck: nothing turns
    EXPECT_EQ(region(10, 30, 3, 1, BLACK)[0], "E27");  // shirt band: yellow stays yellow
    // Trousers band: light gray turns to red (4), while yellow and white stay although both are
    // recoloured higher up.
    EXPECT_EQ(region(10, 48, 3, 1, BLACK)[0], "EF4");
  });
}

TEST(ManRajz, WritesTheNameInWhiteCentredUnderTheMiddleColumn) {
  with_files("raw_name", {{"man.dat", small_man()}}, [] {
    // With 2 as the last column index the middle column is 100 + 2 / 2 = 101, and the 40 rows end
    // at y = 139, so the name begins at y = 140.
    man_rajz(100, 100, hero("AB"), 1);
    const Framebuffer drawn = screen();
    // From here the reference is drawn on the live screen, with font, justification and colour set
    // by hand, to be compared with the saved copy.
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(WHITE);
    outtextxy(100 + 2 / 2, 100 + 40, "AB");
    for (int y = 140; y < SCREEN_H; ++y)  // below the 40 rows of the figure
      for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(drawn.px[y][x], getpixel(x, y)) << x << "," << y;
  });
}

// A name with accented capitals stands lower, its accents clear of the
// figure's last row with a blank row between; a name without keeps its
// place right under the figure.
TEST(ManRajz, AccentsOfCapitalsStandClearOfTheShoes) {
  // A solid block of 8 by 10 pixels at x 100 to 107 and y 100 to 109. Green is none of the colours
  // man_rajz replaces, so the count of green pixels must come out as 80; an accent drawn over the
  // figure would lower it.
  const std::string solid = raw_picture(7, 10, std::vector<std::uint8_t>(8 * 10, GREEN));
  for (const char* name : {"ÓÍÖ"_cp, "ŐŰÁ"_cp, "Éva"_cp}) {
    SCOPED_TRACE(name);
    with_files("raw_accents", {{"man.dat", solid}}, [&] {
      man_rajz(100, 100, hero(name), 1);
      int figure = 0, gap = 0, below = 0;
      for (int x = 80; x < 140; ++x) {
        for (int y = 100; y < 110; ++y) figure += getpixel(x, y) == GREEN;
        // Row 110 is the first below the figure and must be black across the whole width looked
        // at, accents included.
        gap += getpixel(x, 110) != BLACK;
        for (int y = 111; y < 125; ++y) below += getpixel(x, y) == WHITE;
      }
      EXPECT_EQ(figure, 80) << "the shoes keep every pixel";
      EXPECT_EQ(gap, 0);
      // A loose lower bound: it shows that the name was drawn at all, without fixing the shapes of
      // the letters.
      EXPECT_GT(below, 20);
    });
  }
}

TEST(ManRajz, LeavesTheSmallFontAndLeftTopJustificationForTheCaller) {
  with_files("raw_style", {{"man.dat", small_man()}}, [] {
    // Starts from another font, size and justification, so that a man_rajz which left the style
    // untouched would fail.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    man_rajz(10, 10, hero("AB"), 1);
    cleardevice();
    // Drawn with whatever man_rajz left set, the colour included, while the X below is drawn after
    // setting each of these by hand.
    outtextxy(300, 300, "X");
    const Framebuffer after = screen();
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(WHITE);
    outtextxy(300, 300, "X");
    EXPECT_TRUE(same(after, screen()));
  });
}

TEST(ManRajz, ZeroRowsStillWriteTheNameAtY) {
  // No rows, but the last column index 4 still fixes the middle: 100 + 4 / 2 = 102. With a row
  // count of 0 the name moves up to y itself.
  with_files("raw_name0", {{"man.dat", raw_picture(4, 0, {})}}, [] {
    man_rajz(100, 100, hero("Mi"), 1);
    const Framebuffer drawn = screen();
    cleardevice();
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(WHITE);
    outtextxy(102, 100, "Mi");
    EXPECT_TRUE(same(drawn, screen()));
  });
}

TEST(ManRajz, EraseModeRemovesFigureAndName) {
  with_files("raw_man_erase", {{"man.dat", small_man()}}, [] {
    const Framebuffer black = screen();
    man_rajz(50, 50, hero("Mano"), 1);
    EXPECT_FALSE(same(black, screen()));
    // The same name and place are passed again, since the erasing call has to find the pixels of
    // the text as well as those of the figure.
    man_rajz(50, 50, hero("Mano"), 0);
    EXPECT_TRUE(same(black, screen()));
  });
}

TEST(NagyRajz, EveryPixelABlockFourWideThreeTallInTheEditedColours) {
  with_files("raw_big", {{"b.dat", raw_picture(1, 3, {1, 14, 0, 15, 7, 0})}}, [] {
    fill_screen(DARKGRAY);
    nagy_rajz(10, 10, "b.dat", 4, LIGHTBLUE, LIGHTGREEN, LIGHTRED);
    // Two columns of four and three rows of three, with a border of one pixel, make 10 by 11. The
    // stored 14, 15 and 7 come out as 9, A and C, the 1 stays as it is, and the two zeros let the
    // dark gray through.
    EXPECT_EQ(region(9, 9, 10, 11, DARKGRAY), (std::vector<std::string>{
                                                  "..........",
                                                  ".11119999.",
                                                  ".11119999.",
                                                  ".11119999.",
                                                  ".....AAAA.",
                                                  ".....AAAA.",
                                                  ".....AAAA.",
                                                  ".CCCC.....",
                                                  ".CCCC.....",
                                                  ".CCCC.....",
                                                  "..........",
                                              }));
  });
}

TEST(NagyRajz, RecoloursInEveryRowUnlikeTheSmallFigure) {
  with_files("raw_big_rows", {{"man.dat", small_man()}}, [] {
    nagy_rajz(0, 0, "man.dat", 4, BLUE, GREEN, RED);
    for (int row : {5, 14, 20, 38}) {
      // The middle line of the block: file row 5 covers y 15 to 17 and is read at 16. The x values
      // 1, 5 and 9 lie inside the blocks 0 to 3, 4 to 7 and 8 to 11.
      const int y = 3 * row + 1;
      EXPECT_EQ(getpixel(1, y), unsigned(BLUE)) << row;
      EXPECT_EQ(getpixel(5, y), unsigned(GREEN)) << row;
      EXPECT_EQ(getpixel(9, y), unsigned(RED)) << row;
    }
  });
}

// A missing file: the console says so over the picture and waits for a key;
// graphics stays on.
TEST(Rajz, MissingFilePrintsOnTheConsoleAndWaitsForAKey) {
  RunResult r = with_files(
      "raw_missing", {},
      [&] {
        fill_screen(GREEN);
        // Puts the message at the top left, and is repeated before the expected text is printed so
        // that both start in the same cell.
        gotoxy(1, 1);
        const Framebuffer before = screen();
        rajz(10, 10, "nincs.dat", 1);
        EXPECT_TRUE(graphics_on());
        const Framebuffer after = screen();
        // Puts the saved background back into the live buffer, so the message is printed over the
        // same green a second time and the whole screens can be compared.
        std::memcpy(&platform_framebuffer(), &before, sizeof before);
        gotoxy(1, 1);
        con_printf("%s", " Nem tudom a 'nincs.dat' fájlt megnyitni!\n"_cp);
        con_printf("%s", " Nyomj meg egy billentyűt!"_cp);
        EXPECT_TRUE(same(after, screen()));
      },
      "wait 100\nshot waiting\nkey enter\nwait 100\n");
  ASSERT_EQ(r.shots.size(), 1u);  // still waiting at 100 ms
}

TEST(ManRajz, MissingFileLeavesTheTextStyleAlone) {
  with_files(
      "raw_man_missing", {},
      [] {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        setcolor(YELLOW);
        outtextxy(300, 300, "W");
        // The reference is drawn before the failing call and the second W after it, with no style
        // call between, so a changed font, justification or colour would show. The screen is
        // cleared in between to remove the console message.
        const Framebuffer want = screen();
        cleardevice();
        man_rajz(10, 10, hero("Mano"), 1);
        cleardevice();
        outtextxy(300, 300, "W");
        EXPECT_TRUE(same(want, screen()));
      },
      "key enter\nwait 100\n");
}

TEST(NagyRajz, MissingFileDrawsNothingAndWaits) {
  RunResult r = with_files(
      "raw_big_missing", {},
      [] {
        // Console cells are 16 pixels high and counted from 1, so row 20 begins at y = 16 * 19 =
        // 304. The message stays below that line, and everything above it must still be black.
        gotoxy(1, 20);
        nagy_rajz(0, 0, "nincs.dat", 4, YELLOW, WHITE, LIGHTGRAY);
        for (int y = 0; y < 16 * 19; ++y)
          for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(getpixel(x, y), 0u);
      },
      "wait 50\nshot w\nkey enter\nwait 100\n");
  EXPECT_EQ(r.shots.size(), 1u);
}

}  // namespace
