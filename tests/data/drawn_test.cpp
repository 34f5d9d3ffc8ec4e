// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and texts we draw ourselves: rebuilt byte for byte by mkpics,
// each at home in the place its screen gives it, checked with the game's own
// loaders and editors where the place matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "board/jel.h"
#include "common/ember.h"
#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/graphics.h"
#include "settings/valt.h"
#include "tests/data/bmp4_read.h"
#include "tests/support/areas.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
const std::string kData = ZUBO_DATA_DIR;
const std::string kTool = std::string(ZUBO_BINARY_DIR) + "/tools/mkpics";

// A picture as stored: palette indexes, row 0 at the top. For a BMP the
// stored rows are as wide as the game draws them, the padding nibble of an
// odd width included.
struct Pic {
  int w = 0, h = 0;  // w: the width in the header
  int drawn_w = 0;   // the columns the game draws
  std::vector<int> px;
  int at(int x, int y) const { return px[std::size_t(y) * drawn_w + x]; }
};

Pic load_raw(const std::string& name) {
  const std::string b = read_file(kData + "/" + name);
  Pic p;
  if (b.size() < 2) {
    ADD_FAILURE() << name << ": missing";
    return p;
  }
  p.w = p.drawn_w = std::uint8_t(b[0]) + 1;
  p.h = std::uint8_t(b[1]);
  if (b.size() != 2 + std::size_t(p.w) * p.h) {
    ADD_FAILURE() << name << ": " << b.size() << " bytes for " << p.w << " x " << p.h;
    return Pic{};
  }
  for (std::size_t i = 2; i < b.size(); ++i) p.px.push_back(std::uint8_t(b[i]));
  return p;
}

Pic load_bmp(const std::string& name) {
  const std::string b = read_file(kData + "/" + name);
  Pic p;
  const Bmp4Header h = bmp4_header(b);
  if (b.size() < 118 || !h.bm || h.bits != 4 || h.compression != 0 || h.offset != 118) {
    ADD_FAILURE() << name << ": not a plain 16-colour BMP";
    return p;
  }
  p.w = h.w;
  p.h = h.h;
  p.drawn_w = h.stride;
  if (b.size() != h.whole) {
    ADD_FAILURE() << name << ": wrong length";
    return Pic{};
  }
  p.px = bmp4_pixels(b, h);
  return p;
}

std::vector<std::string> drawn_files() {
  std::vector<std::string> f = {"sun.dat",   "pirbicaj.dat", "man.dat",  "nev.bmp",  "ruha.bmp",
                                "nehez.bmp", "kocivalt.bmp", "fine.bmp", "oksa.bmp", "text.txt"};
  for (int n = 0; n < 16; ++n) f.push_back(std::to_string(n) + ".bmp");
  for (int n = 0; n < 4; ++n) {
    f.push_back("jel" + std::to_string(n) + ".bmp");
    f.push_back("jel" + std::to_string(n) + "n.bmp");
  }
  return f;
}

int run_tool(const std::string& src, const std::string& out) {
  const std::string cmd = "\"" + kTool + "\" \"" + src + "\" \"" + out + "\" 2>/dev/null";
  return std::system(cmd.c_str());
}

TEST(DrawnTool, RebuildsEveryCommittedFileByteForByte) {
  const std::string out = make_temp_dir("mkpics");
  ASSERT_EQ(run_tool(std::string(ZUBO_SOURCE_DIR) + "/data/src", out), 0);
  std::set<std::string> written;
  for (const auto& e : fs::directory_iterator(out)) written.insert(e.path().filename().string());
  const std::vector<std::string> expected = drawn_files();
  EXPECT_EQ(written, std::set<std::string>(expected.begin(), expected.end()));
  for (const std::string& name : expected) {
    const std::string made = read_file(out + "/" + name);
    EXPECT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == read_file(kData + "/" + name))
        << name << " differs from its sources: rebuild it with "
        << "build/tools/mkpics data/src data";
  }
}

// --- the raw pictures ---------------------------------------------------

struct Rect {
  int x0, y0, x1, y1;  // both included
  bool has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

TEST(DrawnHero, HairShirtAndTrousersStayInsideTheRectanglesTheEditorRepaints) {
  const Pic man = load_raw("man.dat");
  ASSERT_EQ(man.w, 26);
  ASSERT_EQ(man.h, 57);
  const struct {
    int colour;
    Rect r;
  } parts[] = {{14, {4, 0, 22, 11}}, {15, {0, 18, 25, 34}}, {7, {6, 35, 20, 56}}};
  for (const auto& part : parts) {
    int inside = 0;
    for (int y = 0; y < man.h; ++y)
      for (int x = 0; x < man.w; ++x)
        if (man.at(x, y) == part.colour) {
          EXPECT_TRUE(part.r.has(x, y)) << "colour " << part.colour << " at " << x << "," << y;
          ++inside;
        }
    EXPECT_GT(inside, 20) << "colour " << part.colour << " hardly drawn";
  }
}

// Every click of the clothes editor must leave the enlarged figure exactly
// as if it had been drawn afresh in the new colours: no stray pixel of
// another part, of the skin or of the shoes changes along.
TEST(DrawnHero, EveryColourOfTheEditorRepaintsExactlyItsPart) {
  const RunResult r = run_script("", [] {
    haj = 14;
    polo = 15;
    naci = 7;
    cleardevice();
    nagy_rajz(30, 240, "man.dat", 4, haj, polo, naci);
    for (int ezt = 0; ezt < 3; ++ezt)
      for (int step = 0; step < 14; ++step) {
        szinez(ezt);
        std::vector<unsigned> repainted;
        for (int y = 236; y <= 414; ++y)
          for (int x = 26; x <= 138; ++x) repainted.push_back(getpixel(x, y));
        cleardevice();
        nagy_rajz(30, 240, "man.dat", 4, haj, polo, naci);
        std::size_t i = 0, wrong = 0;
        for (int y = 236; y <= 414; ++y)
          for (int x = 26; x <= 138; ++x) wrong += repainted[i++] != getpixel(x, y);
        EXPECT_EQ(wrong, 0u) << "part " << ezt << " in colours " << haj << "/" << polo << "/"
                             << naci;
      }
    haj = 14;
    polo = 15;
    naci = 7;
  });
  EXPECT_TRUE(r.returned);
}

TEST(DrawnRaw, BicycleAndSunHaveTheSizesOfTheirPlaces) {
  const Pic bike = load_raw("pirbicaj.dat");
  EXPECT_EQ(bike.w, 65);
  EXPECT_EQ(bike.h, 34);
  const Pic sun = load_raw("sun.dat");
  EXPECT_LE(sun.w, 68);
  EXPECT_LE(sun.h, 49);
  EXPECT_GT(std::count_if(bike.px.begin(), bike.px.end(), [](int v) { return v != 0; }),
            65 * 34 / 4);
  EXPECT_GT(std::count_if(sun.px.begin(), sun.px.end(), [](int v) { return v != 0; }), 68 * 49 / 4);
}

// --- the screen pictures -------------------------------------------------

TEST(DrawnScreens, EachPictureFitsItsPlace) {
  const struct {
    const char* name;
    int max_w, max_h;
    int black_rows, black_cols;  // top rows, left columns on a frame
  } places[] = {
      {"nev.bmp", 614, 137, 1, 0},      {"ruha.bmp", 388, 214, 0, 3}, {"nehez.bmp", 215, 214, 0, 0},
      {"kocivalt.bmp", 215, 214, 0, 0}, {"fine.bmp", 240, 230, 0, 0}, {"oksa.bmp", 178, 88, 0, 0},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    const Pic p = load_bmp(place.name);
    EXPECT_LE(p.w, place.max_w);
    EXPECT_LE(p.h, place.max_h);
    int drawn = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.drawn_w; ++x) {
        if (!p.at(x, y)) continue;
        ++drawn;
        EXPECT_TRUE(y >= place.black_rows && x >= place.black_cols && x < place.max_w)
            << "pixel on the frame at " << x << "," << y;
      }
    EXPECT_GT(drawn, p.w * p.h / 10) << "mostly empty";
  }
}

// The dice count selector writes its red X into boxes it does not draw and
// erases it with black bars; the picture's boxes must be where it writes.
TEST(DrawnScreens, DiceSelectorBoxesHoldTheMarkAndOkFillsItsArea) {
  const RunResult r = run_script("", [] {
    cleardevice();
    bmpki(413, 213, "kocivalt.bmp", 0);
    const int mark_y[4] = {0, 78, 120, 161};
    const Rect areas[4] = {{}, {565, 283, 595, 303}, {565, 324, 595, 346}, {565, 367, 595, 388}};
    const Areas black =
        areas_of(SCREEN_W, SCREEN_H, [](int x, int y) { return getpixel(x, y) == BLACK; });
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      const Rect erase = {570, 213 + mark_y[n], 584, 228 + mark_y[n]};
      // The black inside of the box, found from the mark's middle, takes the
      // erasing bar whole and stays within the click area and a small lip
      // below it.
      const int box = black.at(577, erase.y0 + 8);
      ASSERT_GE(box, 0) << "the mark's middle is not black";
      bool leaks = false;
      for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
          if (black.at(x, y) == box &&
              (x <= areas[n].x0 || x >= areas[n].x1 || y <= areas[n].y0 || y > erase.y1 + 4))
            leaks = true;
      EXPECT_FALSE(leaks) << "the box is open";
      for (int y = erase.y0; y <= erase.y1; ++y)
        for (int x = erase.x0; x <= erase.x1; ++x) EXPECT_EQ(black.at(x, y), box) << x << "," << y;
    }
    // OK is seen exactly where it is clicked, in the column right of the
    // boxes (the title may reach over it).
    const Rect ok = {601, 312, 613, 372};
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 270; y <= 427; ++y)
      for (int x = 597; x <= 628; ++x)
        if (getpixel(x, y) != BLACK) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(left, ok.x0);
    EXPECT_EQ(right, ok.x1);
    EXPECT_EQ(top, ok.y0);
    EXPECT_EQ(bottom, ok.y1);
  });
  EXPECT_TRUE(r.returned);
}

// --- the plane figures --------------------------------------------------

Pic turn(const Pic& p) {  // a quarter turn clockwise
  Pic t;
  t.w = t.drawn_w = p.h;
  t.h = p.drawn_w;
  t.px.resize(p.px.size());
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) t.px[std::size_t(y) * t.w + x] = p.at(y, p.h - 1 - x);
  return t;
}

std::vector<bool> shape(const Pic& p) {
  std::vector<bool> s;
  for (int v : p.px) s.push_back(v != 0);
  return s;
}

TEST(DrawnFigures, BrightShapesWithoutSeeThroughHoles) {
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    const Pic p = load_bmp(std::to_string(n) + ".bmp");
    ASSERT_GT(p.w, 0);
    // The lifted piece's place is cleared 147 x 146 from one pixel left of
    // its corner, and the turned drawings reach one pixel further.
    EXPECT_LE(p.drawn_w, 144);
    EXPECT_LE(p.h, 144);
    // Black pixels the border cannot reach would be holes in the piece.
    const Areas black = areas_of(p.drawn_w, p.h, [&](int x, int y) { return p.at(x, y) == 0; });
    std::vector<bool> outside(std::size_t(black.count), false);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.drawn_w; ++x)
        if (black.at(x, y) >= 0 && (x == 0 || y == 0 || x == p.drawn_w - 1 || y == p.h - 1))
          outside[std::size_t(black.at(x, y))] = true;
    int holes = 0, bright = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.drawn_w; ++x) {
        holes += black.at(x, y) >= 0 && !outside[std::size_t(black.at(x, y))];
        bright += p.at(x, y) != 0;
      }
    EXPECT_EQ(holes, 0);
    EXPECT_GT(bright, 144 * 144 / 4);
  }
}

// A piece fits only in its hole's orientation, so each of its four turns
// must look different, and so must the black hole it leaves.
TEST(DrawnFigures, EveryTurnLooksDifferentInColourAndInOutline) {
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    std::vector<Pic> turns = {load_bmp(std::to_string(n) + ".bmp")};
    ASSERT_EQ(turns[0].drawn_w, turns[0].h) << "square pictures turn in place";
    for (int r = 1; r < 4; ++r) turns.push_back(turn(turns.back()));
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        EXPECT_NE(turns[a].px, turns[b].px) << "turns " << a << " and " << b;
        EXPECT_NE(shape(turns[a]), shape(turns[b])) << "holes of turns " << a << " and " << b;
      }
  }
}

// The task copies a figure's hole from its drawing, over the footprint of
// the picture's stored size, then puts the captured piece into the hole;
// in every orientation the piece must fill its hole exactly.
TEST(DrawnFigures, EachPieceFillsTheHoleCutFromItInEveryTurn) {
  const RunResult r = run_script("", [] {
    const int px = 480, py = 170, lx = 160, ly = 20;
    for (int n = 0; n < 16; ++n)
      for (int forg = 0; forg < 4; ++forg) {
        SCOPED_TRACE(std::to_string(n) + ".bmp turned " + std::to_string(forg));
        cleardevice();
        setfillstyle(SOLID_FILL, BLUE);
        bar(0, 0, 467, 317);
        const std::string name = std::to_string(n) + ".bmp";
        const kep k = bmpki(px, py, name.c_str(), forg);
        const int w = forg % 2 ? k.mag : k.szel, h = forg % 2 ? k.szel : k.mag;
        for (int j = 0; j < w; ++j)
          for (int i = 0; i < h; ++i)
            if (getpixel(px + j, py + i) != BLACK) putpixel(lx + j, ly + i, BLACK);
        std::vector<unsigned char> mem(imagesize(px, py, px + w, py + h));
        getimage(px, py, px + w, py + h, mem.data());
        putimage(lx, ly, mem.data(), XOR_PUT);
        int wrong = 0;
        for (int j = 0; j <= w; ++j)
          for (int i = 0; i <= h; ++i) {
            const unsigned piece = getpixel(px + j, py + i);
            wrong += getpixel(lx + j, ly + i) != (piece != BLACK ? piece : unsigned(BLUE));
          }
        EXPECT_EQ(wrong, 0);
      }
  });
  EXPECT_TRUE(r.returned);
}

// --- the signs of the task kinds -----------------------------------------

// How the screen's colours look under normal vision and to the three
// kinds of dichromats, simulated with the matrices of Machado, Oliveira
// and Fernandes (2009) at severity 1.0, applied to linear RGB.
struct Vision {
  const char* name;
  double m[3][3];
};
const Vision kVisions[4] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia",
     {{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
};

double to_linear(unsigned v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A palette colour as seen: linear RGB, each 0 to 1.
std::array<double, 3> seen(int colour, const Vision& v) {
  const std::uint32_t rgb = kPalette[colour];
  const double in[3] = {to_linear(rgb >> 16 & 255), to_linear(rgb >> 8 & 255),
                        to_linear(rgb & 255)};
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[std::size_t(i)] += v.m[i][j] * in[j];
    out[std::size_t(i)] = std::clamp(out[std::size_t(i)], 0.0, 1.0);
  }
  return out;
}

double luminance(int colour, const Vision& v) {
  const std::array<double, 3> c = seen(colour, v);
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double contrast(int a, int b, const Vision& v) {
  const double la = luminance(a, v), lb = luminance(b, v);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

unsigned to_srgb8(double c) {
  const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return unsigned(std::lround(e * 255));
}

// The simulation is the usual one: deuteranopia turns the board's red and
// green into the olive tones every such simulator shows.
TEST(DrawnSigns, TheSimulatedDeuteranopiaIsTheUsualOne) {
  const struct {
    int colour;
    unsigned r, g, b;
  } cases[] = {{RED, 0x6b, 0x5e, 0x00}, {GREEN, 0x9f, 0x8e, 0x24}, {WHITE, 255, 255, 255}};
  for (const auto& c : cases) {
    const std::array<double, 3> d = seen(c.colour, kVisions[2]);
    EXPECT_EQ(to_srgb8(d[0]), c.r) << c.colour;
    EXPECT_EQ(to_srgb8(d[1]), c.g) << c.colour;
    EXPECT_EQ(to_srgb8(d[2]), c.b) << c.colour;
  }
}

// Each kind's sign as the game draws it on its field, small and large:
// which pixels are the sign, and in which colours.
struct Sign {
  int szin;
  const char* kind;
  std::vector<int> small, large;  // the colour of each pixel, the field's where no sign
};

std::vector<Sign> drawn_signs() {
  std::vector<Sign> signs = {{YELLOW, "plane figures", {}, {}},
                             {GREEN, "counties", {}, {}},
                             {BLUE, "text pieces", {}, {}},
                             {RED, "animals", {}, {}}};
  const RunResult r = run_script("", [&] {
    for (Sign& s : signs) {
      cleardevice();
      setfillstyle(SOLID_FILL, s.szin);
      bar(0, 0, 99, 99);
      jel_rajz(10, 10, s.szin, false);
      jel_rajz(40, 40, s.szin, true);
      for (int y = 0; y < jel_h; ++y)
        for (int x = 0; x < jel_w; ++x) s.small.push_back(int(getpixel(10 + x, 10 + y)));
      for (int y = 0; y < 2 * jel_h; ++y)
        for (int x = 0; x < 2 * jel_w; ++x) s.large.push_back(int(getpixel(40 + x, 40 + y)));
      // Nothing outside its size.
      int outside = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
          if (!(x >= 10 && x < 10 + jel_w && y >= 10 && y < 10 + jel_h) &&
              !(x >= 40 && x < 40 + 2 * jel_w && y >= 40 && y < 40 + 2 * jel_h))
            outside += getpixel(x, y) != unsigned(s.szin);
      EXPECT_EQ(outside, 0) << s.kind;
    }
  });
  EXPECT_TRUE(r.returned);
  return signs;
}

TEST(DrawnSigns, EachKeepsThreeToOneAgainstItsFieldInEveryVision) {
  for (const Sign& s : drawn_signs()) {
    SCOPED_TRACE(s.kind);
    std::set<int> colours;
    for (int c : s.small)
      if (c != s.szin) colours.insert(c);
    ASSERT_FALSE(colours.empty()) << "no sign drawn";
    for (int c : s.large) EXPECT_TRUE(c == s.szin || colours.count(c)) << "large sign colour " << c;
    for (const Vision& v : kVisions)
      for (int c : colours) EXPECT_GE(contrast(c, s.szin, v), 3.0) << v.name << ", colour " << c;
  }
}

// The task box shows the field's sign, only larger: every pixel doubled.
TEST(DrawnSigns, TheLargeSignIsTheSmallOneDoubled) {
  for (const Sign& s : drawn_signs())
    for (int y = 0; y < 2 * jel_h; ++y)
      for (int x = 0; x < 2 * jel_w; ++x)
        EXPECT_EQ(s.large[std::size_t(y * 2 * jel_w + x)],
                  s.small[std::size_t(y / 2 * jel_w + x / 2)])
            << s.kind << " at " << x << "," << y;
}

// Overlap over union of two shapes, each scaled into the same square box
// by its own extent, as the animals' silhouettes are compared.
double sign_overlap(const Sign& a, const Sign& b) {
  auto boxed = [](const Sign& s) {
    int x0 = jel_w, y0 = jel_h, x1 = -1, y1 = -1;
    auto on = [&](int x, int y) { return s.small[std::size_t(y * jel_w + x)] != s.szin; };
    for (int y = 0; y < jel_h; ++y)
      for (int x = 0; x < jel_w; ++x)
        if (on(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    constexpr int kBox = 48;
    const double side = std::max(x1 + 1 - x0, y1 + 1 - y0);
    const double left = (x0 + x1 + 1) / 2.0 - side / 2, top = (y0 + y1 + 1) / 2.0 - side / 2;
    std::vector<bool> box(kBox * kBox);
    for (int j = 0; j < kBox; ++j)
      for (int i = 0; i < kBox; ++i) {
        const int x = int(std::floor(left + (i + 0.5) * side / kBox));
        const int y = int(std::floor(top + (j + 0.5) * side / kBox));
        box[std::size_t(j * kBox + i)] = x >= 0 && x < jel_w && y >= 0 && y < jel_h && on(x, y);
      }
    return box;
  };
  const std::vector<bool> p = boxed(a), q = boxed(b);
  int both = 0, either = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    both += p[i] && q[i];
    either += p[i] || q[i];
  }
  return either == 0 ? 1.0 : double(both) / either;
}

TEST(DrawnSigns, NoTwoAlikeInShape) {
  constexpr double kLimit = 0.6;  // stricter than the animals' 0.76: four signs, not twenty
  const std::vector<Sign> signs = drawn_signs();
  for (std::size_t a = 0; a < signs.size(); ++a)
    for (std::size_t b = a + 1; b < signs.size(); ++b) {
      const double o = sign_overlap(signs[a], signs[b]);
      EXPECT_LE(o, kLimit) << signs[a].kind << " and " << signs[b].kind;
    }
  // The same measure sees a sign as like itself.
  EXPECT_DOUBLE_EQ(sign_overlap(signs[0], signs[0]), 1.0);
}

// --- the texts ----------------------------------------------------------

// á é í ó ö ú ü ő ű and their capitals, in the game's code page.
bool shown_byte(unsigned char c) {
  static const std::set<unsigned char> accents = {0xA0, 0x82, 0xA1, 0xA2, 0x94, 0xA3,
                                                  0x81, 0x8B, 0xFB, 0x8F, 0x90, 0xD6,
                                                  0xE0, 0x99, 0xE9, 0x9A, 0x93, 0x96};
  return c == '\n' || (c >= 0x20 && c < 0x7F) || accents.count(c);
}

std::vector<std::string> texts_of(const std::string& file) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  for (std::size_t at; (at = file.find('@', start)) != std::string::npos; start = at + 1)
    texts.push_back(file.substr(start, at - start));
  return texts;
}

TEST(DrawnTexts, ShortTextsInTheBytesTheFontsDraw) {
  const std::string file = read_file(kData + "/text.txt");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.back(), '@') << "nothing after the last text is ever shown";
  for (unsigned char c : file) EXPECT_TRUE(shown_byte(c) || c == '@') << "byte " << int(c);
  const std::vector<std::string> texts = texts_of(file);
  EXPECT_GE(texts.size(), 30u);
  EXPECT_LE(texts.size(), 49u) << "the task keeps the starts of 49 texts";
  for (std::size_t t = 0; t < texts.size(); ++t) {
    SCOPED_TRACE("text " + std::to_string(t));
    std::vector<std::string> lines;
    std::size_t s = 0;
    for (std::size_t e; (e = texts[t].find('\n', s)) != std::string::npos; s = e + 1)
      lines.push_back(texts[t].substr(s, e - s));
    EXPECT_EQ(s, texts[t].size()) << "the last line ends with a line feed, so the pieces reach it";
    // Three to five lines on the panel, and a piece cut from the first one
    // or two does not fall on an empty line.
    EXPECT_GE(lines.size(), 3u);
    EXPECT_LE(lines.size(), 5u);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 47u) << l;
      EXPECT_FALSE(l.empty());
    }
  }
}

// The task cuts two 50 x 50 squares at x 115 + random(235) and y 70 +
// random((ty - 5) * 12 - 40), ty the console row the text ends on; the
// text stands in 8 x 16 cells from (128, 80), a line every 32 pixels.
// Wherever a square falls it must take a whole letter with it, or the
// child has a piece with nothing to read on it.
TEST(DrawnTexts, EveryPieceTheTaskCanCutHoldsALetter) {
  const std::vector<std::string> texts = texts_of(read_file(kData + "/text.txt"));
  ASSERT_FALSE(texts.empty());
  const auto letter = [](unsigned char c) {
    return std::isalpha(c) || (c >= 0x80 && shown_byte(c));
  };
  for (std::size_t t = 0; t < texts.size(); ++t) {
    std::vector<std::string> lines;
    std::size_t s = 0;
    for (std::size_t e; (e = texts[t].find('\n', s)) != std::string::npos; s = e + 1)
      lines.push_back(texts[t].substr(s, e - s));
    const int ty = 6 + 2 * int(lines.size());
    const int also = (ty - 5) * 12 - 40;
    // random(n) gives 0 to n - 1, and n + 1 to 0 for a bound below 1.
    const int lo = also >= 1 ? 0 : also + 1, hi = also >= 1 ? also - 1 : 0;
    for (int y0 = 70 + lo; y0 <= 70 + hi; ++y0)
      for (int x0 = 115; x0 <= 349; ++x0) {
        bool holds = false;
        for (std::size_t k = 0; k < lines.size() && !holds; ++k) {
          const int top = 80 + 32 * int(k);
          if (top < y0 || top + 15 > y0 + 49) continue;
          for (std::size_t i = 0; i < lines[k].size() && !holds; ++i) {
            const int left = 128 + 8 * int(i);
            holds = left >= x0 && left + 7 <= x0 + 49 &&
                    letter(static_cast<unsigned char>(lines[k][i]));
          }
        }
        if (!holds) {
          ADD_FAILURE() << "text " << t + 1 << ": the square at (" << x0 << ", " << y0
                        << ") holds no whole letter:\n"
                        << texts[t];
          y0 = 70 + hi + 1;  // one square a text is enough to say
          break;
        }
      }
  }
}

// The tool keeps out what the task cannot show.
TEST(DrawnTexts, ToolRefusesTextsTheTaskCannotShow) {
  const std::string src = make_temp_dir("mkpics-texts");
  fs::create_directories(src + "/pics");
  fs::copy_file(std::string(ZUBO_SOURCE_DIR) + "/data/src/pics/glyphs.txt",
                src + "/pics/glyphs.txt", fs::copy_options::overwrite_existing);
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "Egy kis szöveg.\n\n";
  const struct {
    const char* why;
    std::string source;
    bool ok;
  } cases[] = {
      {"plain", "# a note\nEgy szép nap\nŐsz és tűz\n\nMásik\n", true},
      {"a letter the game does not write", "Łódź\n", false},
      {"a letter of the code page that is not Hungarian", "Ñandú\n", false},
      {"the end mark inside a text", "egy @ kettő\n", false},
      {"48 characters", std::string(48, 'a') + "\n", false},
      {"six lines", "1\n2\n3\n4\n5\n6\n", false},
      {"fifty texts", fifty, false},
      {"no text at all", "# only a note\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    write_file(src + "/texts.txt", c.source);
    const std::string out = make_temp_dir("mkpics-texts-out");
    fs::remove(out + "/text.txt");
    EXPECT_EQ(run_tool(src, out) == 0, c.ok);
    if (c.ok) {
      EXPECT_EQ(read_file(out + "/text.txt"), "Egy sz\x82p nap\n\x93sz \x82s t\xFBz\n@M\xA0sik\n@");
    }
  }
}

// A slip in a picture's source stops the build instead of drawing a
// picture that is quietly wrong.
TEST(DrawnTool, RefusesBrokenPictureSources) {
  const std::string src = make_temp_dir("mkpics-pics");
  fs::create_directories(src + "/pics");
  fs::copy_file(std::string(ZUBO_SOURCE_DIR) + "/data/src/pics/glyphs.txt",
                src + "/pics/glyphs.txt", fs::copy_options::overwrite_existing);
  write_file(src + "/texts.txt", "Egy kis szöveg\n");
  const struct {
    const char* why;
    std::string source;
    bool ok;
  } cases[] = {
      {"good", "picture a.bmp 8 8\nrect red 0 0 3 3\ntext white 0 0 1 \"Né\"\n", true},
      {"no picture line", "rect red 0 0 3 3\n", false},
      {"unknown command", "picture a.bmp 8 8\nsquare red 0 0 3 3\n", false},
      {"a colour out of range", "picture a.bmp 8 8\nrect 16 0 0 3 3\n", false},
      {"too few numbers", "picture a.bmp 8 8\ndisc red 4 4 2\n", false},
      {"a raw picture too wide", "picture a.dat 257 8\n", false},
      {"a letter without a glyph", "picture a.bmp 8 8\ntext white 0 0 1 \"ß\"\n", false},
      {"a grid without end", "picture a.bmp 8 8\ngrid 0 0\n..12\n", false},
      {"an unknown macro", "picture a.bmp 8 8\nuse dot 1 1\n", false},
      {"a second picture line", "picture a.bmp 8 8\npicture b.bmp 8 8\n", false},
      {"a macro without endmacro", "picture a.bmp 8 8\nmacro dot\nrect red 0 0 1 1\n", false},
      {"a macro used twice",
       "picture a.bmp 8 8\nmacro dot\nrect red 0 0 1 1\nendmacro\nuse dot 2 2\nuse dot 4 4\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    write_file(src + "/pics/a.pic", c.source);
    EXPECT_EQ(run_tool(src, make_temp_dir("mkpics-pics-out")) == 0, c.ok);
  }
}

}  // namespace
