// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP loader against exact pixels: turns, silhouettes, row layout, the
// missing file and every kind of file it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pictures/bmpbe.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/pictures/picture_run.h"
#include "tests/support/headless_run.h"

namespace {

int pixels_not(unsigned colour) {
  int n = 0;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) n += getpixel(x, y) != colour;
  return n;
}

// Eight distinct colours, none of them 0 or 5: every pixel shows in every mode.
BmpFixture four_by_two() {
  BmpFixture b;
  b.width = 4;
  b.height = 2;
  b.rows = {"1234", "6789"};
  return b;
}

struct TurnCase {
  int forg;
  std::vector<std::string> seen;  // from (9, 9), the picture placed at (10, 10)
};

// Where each turn puts the picture, one-pixel shifts included.
const TurnCase kTurns[] = {
    {0, {".......", ".......", ".1234..", ".6789..", ".......", ".......", "......."}},
    {1, {".......", ".61....", ".72....", ".83....", ".94....", ".......", "......."}},
    {2, {".......", "..9876.", "..4321.", ".......", ".......", ".......", "......."}},
    {3, {".......", ".......", "..49...", "..38...", "..27...", "..16...", "......."}},
};

class Turns : public ::testing::TestWithParam<int> {};

TEST_P(Turns, PlaceEveryPixelWithItsShiftAndReturnTheStoredSize) {
  const int forg = GetParam();
  const bool silhouette = forg >= 4;
  std::vector<std::string> want = kTurns[forg & 3].seen;
  if (silhouette)
    for (auto& row : want)
      for (char& c : row)
        if (c != '.') c = '0';
  const unsigned bg = silhouette ? WHITE : BLACK;
  with_files("bmp_turns", {{"p.bmp", four_by_two().bytes()}}, [&] {
    fill_screen(int(bg));
    kep k = bmpki(10, 10, "p.bmp", forg);
    EXPECT_EQ(k.szel, 4);  // not swapped for a quarter turn
    EXPECT_EQ(k.mag, 2);
    EXPECT_EQ(region(9, 9, 7, 7, bg), want);
    EXPECT_EQ(pixels_not(bg), 8);
    EXPECT_EQ(bmp_fault, nullptr);
  });
}

INSTANTIATE_TEST_SUITE_P(Forg, Turns, ::testing::Range(0, 8));

TEST(Bmp, ForgOutsideTheEightDrawsNothingButReadsTheSize) {
  with_files("bmp_forg8", {{"p.bmp", four_by_two().bytes()}}, [] {
    for (int forg : {8, -1, 100}) {
      kep k = bmpki(10, 10, "p.bmp", forg);
      EXPECT_EQ(k.szel, 4);
      EXPECT_EQ(k.mag, 2);
    }
    EXPECT_EQ(pixels_not(BLACK), 0);
  });
}

TEST(Bmp, SilhouetteLeavesOutOnlyMagentaAndPaintsTheBlackBackgroundToo) {
  BmpFixture b;
  b.width = 4;
  b.height = 2;
  b.rows = {"0550", "5005"};
  with_files("bmp_sil", {{"s.bmp", b.bytes()}}, [&] {
    fill_screen(WHITE);
    bmpki(10, 10, "s.bmp", 4);
    EXPECT_EQ(region(10, 11, 4, 2, WHITE), (std::vector<std::string>{"0..0", ".00."}));
    fill_screen(WHITE);
    bmpki(10, 10, "s.bmp", 0);  // in colour the 0s are the holes and 5 is drawn
    EXPECT_EQ(region(10, 11, 4, 2, WHITE), (std::vector<std::string>{".55.", "5..5"}));
  });
}

// Row layouts: padding, odd widths, a row length taken from the file size.
struct LayoutCase {
  const char* name;
  BmpFixture file;
  int forg;
  std::vector<std::string> seen;  // from (10, 11), the upright picture's first row
  kep size;
};

std::vector<LayoutCase> layout_cases() {
  std::vector<LayoutCase> v;
  // Three pixel bytes and one byte of padding a row: the padding is skipped.
  v.push_back({"SixWideSkipsOnePaddingByte",
               bmp_rows(6, {"123456", "789ABC", "DEF123"}),
               0,
               {"123456.", "789ABC.", "DEF123.", "......."},
               {6, 3}});
  // Width 5 is drawn as 6: the low nibble of the last byte is a sixth pixel.
  v.push_back({"OddWidthDrawsTheSixthNibble",
               bmp_rows(5, {"12340E", "567896"}),
               0,
               {"1234.E.", "567896."},
               {5, 2}});
  v.push_back({"OddWidthSixthZeroIsTransparent",
               bmp_rows(5, {"123450", "678900"}),
               0,
               {"12345..", "6789..."},
               {5, 2}});
  // The same zero sixth pixel is painted black in a silhouette.
  {
    BmpFixture b = bmp_rows(5, {"123460", "555555"});
    v.push_back({"OddWidthSixthZeroIsBlackInSilhouette", b, 4, {"000000.", "......."}, {5, 2}});
  }
  // ImageSize 0: the row length comes from the file size, here a
  // non-standard 5 bytes a row (two bytes skipped after each).
  {
    BmpFixture b = bmp_rows(6, {"123456", "789ABC"});
    b.stride = 5;
    b.image = 0;
    v.push_back(
        {"ImageSizeZeroTakesRowsFromFileSize", b, 0, {"123456.", "789ABC.", "......."}, {6, 2}});
  }
  // ImageSize given: it decides the row length, not the width.
  {
    BmpFixture b = bmp_rows(2, {"12", "34", "56"});
    b.stride = 7;
    v.push_back({"ImageSizeGivesTheRowLength", b, 0, {"12.", "34.", "56.", "..."}, {2, 3}});
  }
  // Pixel data after a longer header start where the file says.
  {
    BmpFixture b = bmp_rows(4, {"1234", "6789"});
    b.hsize = 124;
    b.off = 14 + 124 + 64;
    v.push_back({"LongerHeaderPixelsFromTheirOffset", b, 0, {"1234.", "6789.", "....."}, {4, 2}});
  }
  return v;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, DrawsExactly) {
  const LayoutCase& c = GetParam();
  const unsigned bg = c.forg >= 4 ? WHITE : BLACK;
  with_files(std::string("bmp_layout_") + c.name, {{"l.bmp", c.file.bytes()}}, [&] {
    fill_screen(int(bg));
    kep k = bmpki(10, 10, "l.bmp", c.forg);
    EXPECT_EQ(k.szel, c.size.szel);
    EXPECT_EQ(k.mag, c.size.mag);
    EXPECT_EQ(region(10, 10, 1, 1, bg)[0], ".");  // the row of the corner stays free
    const int w = int(c.seen[0].size());
    EXPECT_EQ(region(10, 11, w, int(c.seen.size()), bg), c.seen);
    EXPECT_EQ(bmp_fault, nullptr);
  });
}

INSTANTIATE_TEST_SUITE_P(Bmp, Layout, ::testing::ValuesIn(layout_cases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Bmp, KeepsTheDrawnHeaderWithEvenWidthAndImageSizeFilledIn) {
  BmpFixture b = bmp_rows(5, {"123450", "678900"});
  b.image = 0;
  with_files("bmp_ptim", {{"o.bmp", b.bytes()}}, [&] {
    bmpki(0, 0, "o.bmp", 0);
    EXPECT_EQ(PTim.Width, 6u);
    EXPECT_EQ(PTim.Height, 2u);
    EXPECT_EQ(PTim.ImageSize, 8);  // two rows of four bytes
    EXPECT_EQ(PTim.BitCount, 4);
  });
}

// Files we do not draw: nothing reaches the screen, the header's size comes back.
struct RefusedCase {
  const char* name;
  std::function<void(BmpFixture&)> spoil;
  std::size_t cut = 0;  // file cut to this many bytes when not 0
  kep size;
};

std::vector<RefusedCase> refused_cases() {
  return {
      {"ShorterThan118Bytes", [](BmpFixture&) {}, 100, {4, 2}},
      {"HeightZero", [](BmpFixture& b) { b.height = 0; }, 0, {4, 0}},
      {"TopDown", [](BmpFixture& b) { b.height = std::uint32_t(-2); }, 0, {4, -2}},
      {"Rle4", [](BmpFixture& b) { b.compress = 2; }, 0, {4, 2}},
      {"Bitfields", [](BmpFixture& b) { b.compress = 3; }, 0, {4, 2}},
      {"OneBit", [](BmpFixture& b) { b.bits = 1; }, 0, {4, 2}},
      {"EightBit", [](BmpFixture& b) { b.bits = 8; }, 0, {4, 2}},
      {"TwentyFourBit", [](BmpFixture& b) { b.bits = 24; }, 0, {4, 2}},
      {"DepthZero", [](BmpFixture& b) { b.bits = 0; }, 0, {4, 2}},
      {"WiderThan4096", [](BmpFixture& b) { b.width = 4097; }, 0, {4097, 2}},
      {"TallerThan4096", [](BmpFixture& b) { b.height = 70000; }, 0, {4, 4464}},
      {"CoreHeader", [](BmpFixture& b) { b.hsize = 12; }, 0, {4, 2}},
      {"PixelsInsideHeaders", [](BmpFixture& b) { b.off = 20; }, 0, {4, 2}},
      {"ImageSizeTooSmallForRows", [](BmpFixture& b) { b.image = 2; }, 0, {4, 2}},
      {"ImageSizeZeroFileSizeTooSmall",
       [](BmpFixture& b) {
         b.image = 0;
         b.size = 119;
       },
       0,
       {4, 2}},
  };
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, DrawsNothingAndReturnsTheHeadersSize) {
  const RefusedCase& c = GetParam();
  BmpFixture b = four_by_two();
  c.spoil(b);
  std::string bytes = b.bytes();
  if (c.cut) bytes.resize(c.cut);
  with_files(std::string("bmp_refused_") + c.name, {{"r.bmp", bytes}}, [&] {
    fill_screen(BLUE);
    kep k = bmpki(10, 10, "r.bmp", 0);
    EXPECT_EQ(k.szel, c.size.szel);
    EXPECT_EQ(k.mag, c.size.mag);
    EXPECT_EQ(pixels_not(BLUE), 0);
    EXPECT_NE(bmp_fault, nullptr);
    EXPECT_TRUE(graphics_on());
  });
}

INSTANTIATE_TEST_SUITE_P(Bmp, Refused, ::testing::ValuesIn(refused_cases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Bmp, FileWithoutWholeHeadersKeepsTheSizeBefore) {
  with_files("bmp_stub",
             {{"p.bmp", four_by_two().bytes()}, {"stub.bmp", four_by_two().bytes().substr(0, 40)}},
             [] {
               bmpki(0, 0, "p.bmp", 0);
               kep k = bmpki(10, 10, "stub.bmp", 0);
               EXPECT_EQ(k.szel, 4);
               EXPECT_EQ(k.mag, 2);
               EXPECT_NE(bmp_fault, nullptr);
               write_file(platform_data_path("empty.bmp"), "");
               k = bmpki(10, 10, "empty.bmp", 0);
               EXPECT_EQ(k.szel, 4);
             });
}

TEST(Bmp, ShortPixelDataDrawWhatThereIsAndStop) {
  // Three rows; the file ends after the bottom row and one byte of the next.
  BmpFixture b = bmp_rows(4, {"1111", "2233", "4455"});
  std::string bytes = b.bytes().substr(0, 118 + 4 + 1);
  with_files("bmp_short", {{"t.bmp", bytes}}, [&] {
    kep k = bmpki(10, 10, "t.bmp", 0);
    EXPECT_EQ(k.szel, 4);
    EXPECT_EQ(k.mag, 3);
    EXPECT_EQ(region(10, 11, 4, 3, BLACK), (std::vector<std::string>{"....", "22..", "4455"}));
    EXPECT_STREQ(bmp_fault, "the pixel data end early");
  });
}

TEST(Bmp, HugeHeaderOverATinyFileEndsAtTheData) {
  // 4096 x 4096 announced, a row length of 4 GB, 10 bytes of pixels.
  BmpFixture b;
  b.width = 4096;
  b.height = 4096;
  b.image = 0xFFFFFFF0;
  b.stride = 0;
  std::string bytes = b.bytes() + std::string(10, '\x11');
  with_files("bmp_huge", {{"h.bmp", bytes}}, [&] {
    kep k = bmpki(0, 0, "h.bmp", 0);
    EXPECT_EQ(k.szel, 4096);
    EXPECT_EQ(pixels_not(BLACK), 0);  // the 20 pixels of the bottom row are far below the screen
    EXPECT_STREQ(bmp_fault, "the pixel data end early");
    bmpki(0, 0, "h.bmp", 1);  // turned, the bottom row is the left column
    std::vector<std::string> column(20, "1");
    column.push_back(".");
    EXPECT_EQ(region(0, 0, 1, 21, BLACK), column);
  });
}

// The missing file: a text screen with the message, a key, then the game's
// screen comes back as it was.
TEST(Bmp, MissingFileShowsTheMessageWaitsForAKeyAndRestoresTheScreen) {
  Framebuffer before{};
  kep k{};
  RunResult r = with_files(
      "bmp_missing", {{"p.bmp", four_by_two().bytes()}},
      [&] {
        fill_screen(GREEN);
        bmpki(100, 100, "p.bmp", 0);
        setcolor(YELLOW);
        std::memcpy(&before, &platform_framebuffer(), sizeof before);
        gotoxy(1, 1);
        k = bmpki(10, 10, "nincs.bmp", 0);
        EXPECT_TRUE(graphics_on());
        EXPECT_EQ(std::memcmp(&before, &platform_framebuffer(), sizeof before), 0);
        EXPECT_EQ(getcolor(), YELLOW);
      },
      "wait 200\nshot text\nkey enter\nwait 100\n");
  EXPECT_EQ(k.szel, 4);  // the size of the picture before
  EXPECT_EQ(k.mag, 2);
  ASSERT_EQ(r.shots.size(), 1u);

  // The text screen holds the message and nothing else.
  Framebuffer want{};
  run_script("", [&] {
    closegraph();
    gotoxy(1, 1);
    con_printf("%s", "Nem tudom a 'nincs.bmp' file-t megnyitni!");
    std::memcpy(&want, &platform_framebuffer(), sizeof want);
  });
  EXPECT_EQ(std::memcmp(&r.shots[0].second, &want, sizeof want), 0);
}

// The key typed at the message answers it; a second one typed with it was
// meant for the message too and is not left for the screen that goes on.
TEST(Bmp, TheKeyAtTheMissingFileMessageAnswersItAndNoMoreIsKept) {
  std::uint32_t answered = 0;
  int left = -1;
  with_files(
      "bmp_missing_keys", {},
      [&] {
        bmpki(0, 0, "nincs.bmp", 0);
        answered = platform_now();
        left = bioskey(1);
      },
      "wait 300\nkey enter\nkey esc\nwait 100\n");
  EXPECT_GE(answered, 300u);
  EXPECT_EQ(left, 0);
}

TEST(Bmp, MissingFileBeforeAnyPictureReturnsZeroSize) {
  pict = kep{0, 0};
  kep k{1, 1};
  with_files(
      "bmp_missing0", {}, [&] { k = bmpki(0, 0, "nincs.bmp", 0); }, "key enter\nwait 100\n");
  EXPECT_EQ(k.szel, 0);
  EXPECT_EQ(k.mag, 0);
}

}  // namespace
