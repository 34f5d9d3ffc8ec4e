// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp scaler: where the picture lies in an area, which output pixels
// are pure and which mixed and by how much, whole factors as plain blocks,
// the changed rectangle's reach, and the pointer's way back.
#include "platform/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

struct Picture {
  std::unique_ptr<Framebuffer> fb = std::make_unique<Framebuffer>();
  std::uint8_t& at(int x, int y) { return fb->px[y][x]; }
};

// The whole picture scaled to w x h.
std::vector<std::uint32_t> scaled(const Framebuffer& fb, int w, int h) {
  SharpScaler s;
  s.set_size(w, h);
  std::vector<std::uint32_t> out(std::size_t(w) * h, 0xDEADBEEF);
  s.paint(fb.px, s.output_box({0, 0, SCREEN_W - 1, SCREEN_H - 1}), kPalette, out.data(), w);
  return out;
}

int blue(std::uint32_t c) { return int(c & 0xFF); }

// ---- where the picture lies ----

TEST(PictureFit, LargestFourByThreeOrWholeFactorCentred) {
  struct {
    int w, h;
    FitMode mode;
    PictureFit want;
  } cases[] = {
      {640, 480, FitMode::Fill, {640, 480, 0, 0}},
      {1366, 768, FitMode::Fill, {1024, 768, 171, 0}},  // the school laptop: as tall as the display
      {1200, 900, FitMode::Fill, {1200, 900, 0, 0}},
      {1920, 1080, FitMode::Fill, {1440, 1080, 240, 0}},
      {1280, 800, FitMode::Fill, {1066, 800, 107, 0}},
      {1000, 1000, FitMode::Fill, {1000, 750, 0, 125}},  // as wide as the area
      {1001, 751, FitMode::Fill, {1001, 750, 0, 0}},
      {600, 400, FitMode::Fill, {640, 480, -20, -40}},  // never below the picture's own size
      {1366, 768, FitMode::Whole, {640, 480, 363, 144}},
      {1920, 1080, FitMode::Whole, {1280, 960, 320, 60}},
      {1279, 960, FitMode::Whole, {640, 480, 319, 240}},
      {2560, 1440, FitMode::Whole, {1920, 1440, 320, 0}},
      {600, 400, FitMode::Whole, {640, 480, -20, -40}},
  };
  for (const auto& c : cases) {
    PictureFit f = fit_picture(c.w, c.h, c.mode);
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                       (c.mode == FitMode::Whole ? " whole" : " fill");
    EXPECT_EQ(f.w, c.want.w) << what;
    EXPECT_EQ(f.h, c.want.h) << what;
    EXPECT_EQ(f.off_x, c.want.off_x) << what;
    EXPECT_EQ(f.off_y, c.want.off_y) << what;
  }
}

// Every area from the picture's own size to 2560 x 1440, odd ones too: the
// fitted picture is 4:3 within a pixel, touches two edges of the area, and
// the scaler paints every pixel of it and nothing beside it.
TEST(SharpScaler, FillsTheFittedRectangleWithNoGapAndNothingOutside) {
  const int areas[][2] = {{640, 480},   {641, 481},   {701, 526},   {800, 600},   {999, 750},
                          {1023, 767},  {1024, 768},  {1111, 833},  {1200, 900},  {1280, 800},
                          {1280, 960},  {1365, 1024}, {1366, 768},  {1440, 1080}, {1600, 1200},
                          {1920, 1080}, {1920, 1440}, {2048, 1536}, {2559, 1439}, {2560, 1440}};
  Picture p;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) p.at(x, y) = std::uint8_t(1 + (x * 7 + y * 3) % 15);
  const std::uint32_t marker = 0xFE000000;  // a word no colour or mix of colours gives
  for (const auto& a : areas) {
    const int aw = a[0], ah = a[1];
    PictureFit f = fit_picture(aw, ah, FitMode::Fill);
    const std::string what = std::to_string(aw) + "x" + std::to_string(ah);
    EXPECT_LT(std::abs(f.w * SCREEN_H - f.h * SCREEN_W), SCREEN_W) << what;
    EXPECT_TRUE(f.w == aw || f.h == ah) << what;
    ASSERT_GE(f.off_x, 0) << what;
    ASSERT_GE(f.off_y, 0) << what;
    EXPECT_LE(std::abs((aw - f.w - f.off_x) - f.off_x), 1) << what;
    EXPECT_LE(std::abs((ah - f.h - f.off_y) - f.off_y), 1) << what;
    SharpScaler s;
    s.set_size(f.w, f.h);
    PixelBox o = s.output_box({0, 0, SCREEN_W - 1, SCREEN_H - 1});
    EXPECT_EQ(o.x0, 0) << what;
    EXPECT_EQ(o.y0, 0) << what;
    EXPECT_EQ(o.x1, f.w - 1) << what;
    EXPECT_EQ(o.y1, f.h - 1) << what;
    std::vector<std::uint32_t> area(std::size_t(aw) * ah, marker);
    s.paint(p.fb->px, o, kPalette, &area[std::size_t(f.off_y) * aw + f.off_x], aw);
    long gaps = 0, outside = 0;
    for (int y = 0; y < ah; ++y)
      for (int x = 0; x < aw; ++x) {
        bool in = x >= f.off_x && x < f.off_x + f.w && y >= f.off_y && y < f.off_y + f.h;
        bool painted = area[std::size_t(y) * aw + x] != marker;
        gaps += in && !painted;
        outside += !in && painted;
      }
    EXPECT_EQ(gaps, 0) << what;
    EXPECT_EQ(outside, 0) << what;
  }
}

// ---- pure and mixed pixels at 1.6 ----

// At 1024 x 768 five game pixels make eight output pixels: 0, 2, 5 and 7
// lie inside one game pixel, the others straddle two.
struct Share {
  int out;        // output column (or row)
  int a, b;       // the game pixels it covers
  double b_part;  // the share of b
};
const Share kSixteenths[] = {
    {0, 0, 0, 0.0}, {1, 0, 1, 0.4}, {2, 1, 1, 0.0}, {3, 1, 2, 0.8},
    {4, 2, 3, 0.2}, {5, 3, 3, 0.0}, {6, 3, 4, 0.6}, {7, 4, 4, 0.0},
};

TEST(SharpScaler, OneGamePixelLinesAtOnePointSixArePureOrMixedByTheAreaCovered) {
  for (int line = 0; line < 5; ++line) {
    Picture across, down;  // a white column at x = line, a white row at y = line
    for (int y = 0; y < SCREEN_H; ++y) across.at(line, y) = 15;
    for (int x = 0; x < SCREEN_W; ++x) down.at(x, line) = 15;
    std::vector<std::uint32_t> a = scaled(*across.fb, 1024, 768), d = scaled(*down.fb, 1024, 768);
    for (const Share& s : kSixteenths) {
      double white = (s.a == line ? 1 - s.b_part : 0) + (s.b == line ? s.b_part : 0);
      if (s.a == s.b) white = s.a == line ? 1 : 0;
      const int want = int(std::lround(255 * white));
      for (int k : {0, 300, 767}) {  // any row of the column, any column of the row
        const std::uint32_t col = a[std::size_t(k) * 1024 + s.out];
        const std::uint32_t row = d[std::size_t(s.out) * 1024 + k];
        if (white == 0 || white == 1) {
          EXPECT_EQ(col, white ? 0xFFFFFFu : 0u) << "column " << s.out << ", line " << line;
          EXPECT_EQ(row, white ? 0xFFFFFFu : 0u) << "row " << s.out << ", line " << line;
        } else {
          EXPECT_NEAR(blue(col), want, 1) << "column " << s.out << ", line " << line;
          EXPECT_NEAR(blue(row), want, 1) << "row " << s.out << ", line " << line;
          EXPECT_EQ(col & 0xFF, (col >> 8) & 0xFF) << "a grey stays grey";
        }
      }
    }
    // Further along, the same pattern every five game pixels: nothing else is lit.
    for (int x = 8; x < 1024; ++x) EXPECT_EQ(a[x], 0u) << "column " << x;
  }
}

TEST(SharpScaler, CheckerboardAtOnePointSixMixesByTheCoveredShares) {
  Picture p;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) p.at(x, y) = (x + y) % 2 ? 15 : 0;
  std::vector<std::uint32_t> out = scaled(*p.fb, 1024, 768);
  auto white = [](int x, int y) { return (x + y) % 2 ? 1.0 : 0.0; };
  // The first 8 x 8 output pixels repeat across the whole picture.
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const Share &sx = kSixteenths[i], &sy = kSixteenths[j];
      const double share = (1 - sx.b_part) * (1 - sy.b_part) * white(sx.a, sy.a) +
                           sx.b_part * (1 - sy.b_part) * white(sx.b, sy.a) +
                           (1 - sx.b_part) * sy.b_part * white(sx.a, sy.b) +
                           sx.b_part * sy.b_part * white(sx.b, sy.b);
      for (int rep : {0, 1}) {  // and 300 game pixels right, 200 down: the same parity
        const std::uint32_t c = out[std::size_t(j + 320 * rep) * 1024 + i + 480 * rep];
        if (sx.b_part == 0 && sy.b_part == 0)
          EXPECT_EQ(c, share ? 0xFFFFFFu : 0u) << "pure " << i << "," << j;
        else
          EXPECT_NEAR(blue(c), 255 * share, 2) << "mixed " << i << "," << j;
      }
    }
}

// Any picture at any size against the area average worked out directly:
// a pixel inside one game pixel has its colour exactly, a mixed one is
// within rounding of the covered shares.
TEST(SharpScaler, EveryOutputPixelIsTheAreaAverageOfWhatItCovers) {
  Picture p;
  unsigned r = 12345;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x)
      p.at(x, y) = std::uint8_t((r = r * 1103515245 + 12345) >> 28);
  for (const auto& size :
       {std::pair{1024, 768}, std::pair{1201, 899}, std::pair{1440, 1080}, std::pair{700, 530}}) {
    const int w = size.first, h = size.second;
    std::vector<std::uint32_t> out = scaled(*p.fb, w, h);
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 3) {
        const double gx0 = double(x) * SCREEN_W / w, gx1 = double(x + 1) * SCREEN_W / w;
        const double gy0 = double(y) * SCREEN_H / h, gy1 = double(y + 1) * SCREEN_H / h;
        double ch[3] = {0, 0, 0};
        int pieces = 0;
        for (int gy = int(gy0); gy < gy1 && gy < SCREEN_H; ++gy)
          for (int gx = int(gx0); gx < gx1 && gx < SCREEN_W; ++gx) {
            const double part = (std::min(gx1, gx + 1.0) - std::max(gx0, double(gx))) *
                                (std::min(gy1, gy + 1.0) - std::max(gy0, double(gy))) /
                                ((gx1 - gx0) * (gy1 - gy0));
            if (part < 1e-9) continue;
            ++pieces;
            for (int k = 0; k < 3; ++k)
              ch[k] += part * double((kPalette[p.at(gx, gy)] >> (8 * k)) & 0xFF);
          }
        const std::uint32_t got = out[std::size_t(y) * w + x];
        for (int k = 0; k < 3; ++k) {
          const int v = int((got >> (8 * k)) & 0xFF);
          if (pieces == 1) {
            ASSERT_EQ(v, int(ch[k])) << w << "x" << h << " at " << x << "," << y;
          } else {
            ASSERT_NEAR(v, ch[k], 2.0) << w << "x" << h << " at " << x << "," << y;
          }
        }
      }
  }
}

TEST(SharpScaler, WholeFactorsGiveSquareBlocksOfThePixel) {
  Picture p;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) p.at(x, y) = std::uint8_t((x * 7 + y * 3 + x / 5) & 15);
  for (int k : {1, 2, 3}) {
    const int w = SCREEN_W * k, h = SCREEN_H * k;
    std::vector<std::uint32_t> out = scaled(*p.fb, w, h);
    long wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        wrong += out[std::size_t(y) * w + x] != kPalette[p.at(x / k, y / k)];
    EXPECT_EQ(wrong, 0) << "factor " << k;
  }
}

// ---- the changed rectangle ----

// Painting the changed rectangle's output box alone gives what painting the
// whole picture gives, and no output pixel outside the box changes.
TEST(SharpScaler, TheChangedRectanglesBoxHoldsEveryPixelThatChanges) {
  const PixelBox changes[] = {{0, 0, 0, 0},         {5, 7, 5, 7},     {100, 200, 163, 201},
                              {639, 479, 639, 479}, {2, 3, 637, 476}, {0, 300, 639, 449}};
  for (const auto& size : {std::pair{1024, 768}, std::pair{1440, 1080}, std::pair{1201, 901}}) {
    const int w = size.first, h = size.second;
    SharpScaler s;
    s.set_size(w, h);
    Picture before;
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) before.at(x, y) = std::uint8_t((x / 3 + y) & 15);
    const std::vector<std::uint32_t> old = scaled(*before.fb, w, h);
    for (const PixelBox& c : changes) {
      Picture after;
      *after.fb = *before.fb;
      for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) after.at(x, y) = std::uint8_t(15 - after.at(x, y));
      const std::vector<std::uint32_t> full = scaled(*after.fb, w, h);
      std::vector<std::uint32_t> partial = old;
      PixelBox o = s.output_box(c);
      s.paint(after.fb->px, o, kPalette, &partial[std::size_t(o.y0) * w + o.x0], w);
      const std::string what = std::to_string(w) + "x" + std::to_string(h) + " change " +
                               std::to_string(c.x0) + "," + std::to_string(c.y0);
      EXPECT_EQ(partial, full) << what;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (x < o.x0 || x > o.x1 || y < o.y0 || y > o.y1) {
            ASSERT_EQ(full[std::size_t(y) * w + x], old[std::size_t(y) * w + x]) << what;
          }
    }
  }
}

// ---- the pointer ----

TEST(SharpScaler, TheMiddleOfAnOutputPixelGoesToTheGamePixelCoveringIt) {
  struct {
    int w, h, out_x, out_y, game_x, game_y;
  } cases[] = {
      {1024, 768, 0, 0, 0, 0},          {1024, 768, 1, 1, 0, 0},  // middle 0.94: still pixel 0
      {1024, 768, 3, 4, 2, 2},          {1024, 768, 4, 3, 2, 2},  // both halves of the third
      {1024, 768, 1023, 767, 639, 479}, {1024, 768, -1, -1, -1, -1},
      {1024, 768, 1024, 768, 640, 480}, {1200, 900, 15, 15, 8, 8},  // middle 15.5 / 1.875 = 8.27
      {1280, 960, 3, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SharpScaler s;
    s.set_size(c.w, c.h);
    EXPECT_EQ(s.game_x(c.out_x), c.game_x) << c.w << " at " << c.out_x;
    EXPECT_EQ(s.game_y(c.out_y), c.game_y) << c.h << " at " << c.out_y;
  }
  for (const auto& size : {std::pair{1024, 768}, std::pair{1201, 899}, std::pair{1920, 1440}}) {
    SharpScaler s;
    s.set_size(size.first, size.second);
    for (int g = 0; g < SCREEN_W; ++g) ASSERT_EQ(s.game_x(s.output_x(g)), g) << size.first;
    for (int g = 0; g < SCREEN_H; ++g) ASSERT_EQ(s.game_y(s.output_y(g)), g) << size.second;
    // Every output pixel maps into the picture, in order.
    for (int o = 1; o < size.first; ++o) ASSERT_LE(s.game_x(o - 1), s.game_x(o));
  }
}

}  // namespace
