// SPDX-License-Identifier: GPL-3.0-or-later
// The animals and the map of Hungary: rebuilt byte for byte by mkconv, each
// animal's silhouette its exact shape and unlike the others, every piece's
// outline kept on every panel, and each county filling exactly its own
// black inside of the map, all drawn with the game's own loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pictures/bmpbe.h"
#include "platform/graphics.h"
#include "tests/data/bmp4_read.h"
#include "tests/support/areas.h"
#include "tests/support/headless_run.h"

namespace {

const std::string kData = ZUBO_DATA_DIR;

// The file's pixels as stored, padding nibble included: 4 bits, rows
// bottom-up, each row padded to four bytes.
struct Bmp4 {
  int w = 0, h = 0, stride = 0;  // stride: pixels a row, even
  std::vector<int> px;           // row 0 at the top
  int at(int x, int y) const { return px[std::size_t(y) * stride + x]; }
};

Bmp4 load(const std::string& name) {
  const std::string b = read_file(kData + "/" + name);
  Bmp4 p;
  if (b.size() < 118) {
    ADD_FAILURE() << name << ": missing or short";
    return p;
  }
  const Bmp4Header h = bmp4_header(b);
  EXPECT_EQ(h.bits, 4) << name << ": not 16 colours";
  p.w = h.w;
  p.h = h.h;
  p.stride = h.stride;
  if (b.size() < h.whole) {
    ADD_FAILURE() << name << ": pixel data cut short";
    return Bmp4{};
  }
  p.px = bmp4_pixels(b, h);
  return p;
}

std::vector<std::string> made_files() {
  std::vector<std::string> f;
  for (int n = 0; n < 20; ++n) {
    f.push_back("a" + std::to_string(n) + ".bmp");
    f.push_back("a" + std::to_string(n) + "f.bmp");
  }
  f.push_back("hungary1.bmp");
  for (int n = 1; n <= 19; ++n) f.push_back("m" + std::to_string(n) + ".bmp");
  return f;
}

TEST(ConvTool, RebuildsTheCommittedFilesByteForByte) {
  const std::string out = make_temp_dir("mkconv");
  const std::string cmd = std::string("\"") + ZUBO_BINARY_DIR + "/tools/mkconv\" \"" + out +
                          "\" \"" + ZUBO_SOURCE_DIR + "/data/src\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const std::string& f : made_files()) {
    const std::string made = read_file(out + "/" + f), kept = read_file(kData + "/" + f);
    EXPECT_FALSE(made.empty()) << f;
    EXPECT_TRUE(made == kept) << f << " differs from what mkconv makes of data/src";
  }
}

// An emoji's line with an edit the tool cannot make must stop the build,
// not give a quietly different animal.
TEST(ConvTool, RefusesBadEditsOfAnAnimal) {
  namespace fs = std::filesystem;
  const std::string list = read_file(ZUBO_SOURCE_DIR "/data/src/animals/animals.txt");
  const std::string turtle = "16 u1F422.png turtle teknős mirror";
  ASSERT_NE(list.find(turtle), std::string::npos);
  struct Case {
    const char* edit;
    bool good;
  };
  const Case cases[] = {
      {"lean=0,0,3,3,0,0", true},      // bending nothing: the copy itself builds
      {"mirror=1", false},             // mirror takes nothing
      {"lean=0,0,10,10,5", false},     // a lean needs six numbers
      {"lean=9,0,1,10,2,2", false},    // corners the wrong way round
      {"lean=0,0,10,10,4,10", false},  // leaning as far down as it is tall
      {"lean=0,0,10,x0,1,1", false},   // not a number
      {"colour=3", false},             // no such edit
  };
  int n = 0;
  for (const auto& [edit, good] : cases) {
    const std::string dir = make_temp_dir("mkconv-edit-" + std::to_string(n++));
    fs::copy(ZUBO_SOURCE_DIR "/data/src", dir + "/src", fs::copy_options::recursive);
    std::string changed = list;
    changed.replace(changed.find(turtle), turtle.size(), turtle + " " + edit);
    std::ofstream(dir + "/src/animals/animals.txt", std::ios::binary) << changed;
    const std::string cmd = std::string("\"") + ZUBO_BINARY_DIR + "/tools/mkconv\" \"" + dir +
                            "\" \"" + dir + "/src\" 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()) == 0, good) << edit;
  }
}

// ---------------------------------------------------------------- animals

TEST(Animals, EachSilhouetteIsExactlyItsAnimalsShape) {
  for (int n = 0; n < 20; ++n) {
    const std::string a = "a" + std::to_string(n) + ".bmp", f = "a" + std::to_string(n) + "f.bmp";
    const Bmp4 pic = load(a), hole = load(f);
    ASSERT_EQ(pic.w, hole.w) << a;
    ASSERT_EQ(pic.h, hole.h) << a;
    EXPECT_LE(pic.w, 145) << a;
    EXPECT_LE(pic.h, 145) << a;
    std::set<int> hole_colours;
    int shape = 0, mismatched = 0;
    for (int y = 0; y < pic.h; ++y) {
      for (int x = 0; x < pic.stride; ++x) {  // the padding pixel too: the loader draws it
        shape += pic.at(x, y) != 0;
        mismatched += (pic.at(x, y) != 0) != (hole.at(x, y) != 5);
        if (hole.at(x, y) != 5) hole_colours.insert(hole.at(x, y));
      }
    }
    EXPECT_EQ(mismatched, 0) << f << " differs from the shape of " << a;
    EXPECT_EQ(hole_colours.size(), 1u) << f << ": the shape in more than one colour";
    EXPECT_GT(shape, pic.w * pic.h / 4) << a << ": hardly any animal";
  }
}

// A transparent speck inside an animal lets the panel show through it.
TEST(Animals, NoTransparentSpecksInsideAnAnimal) {
  for (int n = 0; n < 20; ++n) {
    const std::string a = "a" + std::to_string(n) + ".bmp";
    const Bmp4 pic = load(a);
    // Transparent patches; those that touch the edge are background.
    const Areas holes = areas_of(pic.w, pic.h, [&](int x, int y) { return pic.at(x, y) == 0; });
    std::vector<std::size_t> size(std::size_t(holes.count), 0);
    std::vector<bool> edge(std::size_t(holes.count), false);
    std::vector<std::pair<int, int>> first(std::size_t(holes.count), {-1, -1});
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        const int i = holes.at(x, y);
        if (i < 0) continue;
        if (size[std::size_t(i)]++ == 0) first[std::size_t(i)] = {x, y};
        if (x == 0 || y == 0 || x == pic.w - 1 || y == pic.h - 1) edge[std::size_t(i)] = true;
      }
    for (std::size_t i = 0; i < size.size(); ++i)
      EXPECT_TRUE(edge[i] || size[i] >= 12)
          << a << ": a transparent speck of " << size[i] << " pixels at (" << first[i].first << ", "
          << first[i].second << ")";
  }
}

// As in the task: the hole drawn as a silhouette on the panel, the piece
// drawn at its place, captured and put into the hole with XOR. The hole must
// vanish under the piece, and the panel around it stay as it was.
TEST(Animals, EveryPieceFillsItsHoleExactlyInEveryTurn) {
  const int panels[4] = {BLUE, RED, DARKGRAY, LIGHTBLUE};
  for (int n = 0; n < 20; ++n) {
    for (int r = 0; r < 4; ++r) {
      const std::string a = "a" + std::to_string(n) + ".bmp", f = "a" + std::to_string(n) + "f.bmp";
      const int panel = panels[(n + r) % 4];
      int bad = 0, bx = 0, by = 0;
      run_script("", [&] {
        setfillstyle(SOLID_FILL, panel);
        bar(0, 0, 467, 317);
        bmpki(160, 20, f.c_str(), r + 4);
        const kep k = bmpki(10, 322, a.c_str(), r);
        const int w = r % 2 == 0 ? k.szel : k.mag, h = r % 2 == 0 ? k.mag : k.szel;
        std::vector<unsigned char> mem(imagesize(10, 322, 10 + w, 322 + h));
        getimage(10, 322, 10 + w, 322 + h, mem.data());
        putimage(160, 20, mem.data(), XOR_PUT);
        for (int dy = -3; dy <= 147; ++dy) {
          for (int dx = -3; dx <= 147; ++dx) {
            const int piece = int(getpixel(10 + dx, 322 + dy));
            const int want = piece != 0 ? piece : panel;
            if (int(getpixel(160 + dx, 20 + dy)) != want && bad++ == 0) {
              bx = dx;
              by = dy;
            }
          }
        }
      });
      EXPECT_EQ(bad, 0) << a << " turned " << r << ": " << bad
                        << " pixels wrong in its hole, first at +(" << bx << ", " << by << ")";
    }
  }
}

// A child tells the animals apart by their holes, in whatever turn they lie.
// Each silhouette is fitted, proportions kept, into the same square; two
// that cover much the same cells in some turn are blobs a child confuses (a
// bear's head and a frog's came to 0.86, a pig and a turtle to 0.78).
struct Mask {
  int w = 0, h = 0;
  std::vector<bool> on;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < w && y < h && on[std::size_t(y) * w + x];
  }
};

Mask turned(const Mask& m) {  // a quarter turn clockwise
  Mask t{m.h, m.w, std::vector<bool>(m.on.size())};
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) t.on[std::size_t(y) * t.w + x] = m.at(y, m.h - 1 - x);
  return t;
}

constexpr int kBox = 48;

std::vector<bool> boxed(const Mask& m) {
  int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  const double side = std::max(x1 + 1 - x0, y1 + 1 - y0);
  const double left = (x0 + x1 + 1) / 2.0 - side / 2, top = (y0 + y1 + 1) / 2.0 - side / 2;
  std::vector<bool> b(kBox * kBox);
  for (int j = 0; j < kBox; ++j)
    for (int i = 0; i < kBox; ++i)
      b[std::size_t(j) * kBox + i] = m.at(int(std::floor(left + (i + 0.5) * side / kBox)),
                                          int(std::floor(top + (j + 0.5) * side / kBox)));
  return b;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either == 0 ? 1.0 : double(both) / either;
}

TEST(Animals, NoTwoSilhouettesAlikeInAnyTurn) {
  constexpr double kLimit = 0.76;
  std::vector<std::vector<bool>> turns[20];
  for (int n = 0; n < 20; ++n) {
    const Bmp4 pic = load("a" + std::to_string(n) + ".bmp");
    Mask m{pic.stride, pic.h, {}};
    for (int v : pic.px) m.on.push_back(v != 0);
    for (int r = 0; r < 4; ++r, m = turned(m)) turns[n].push_back(boxed(m));
  }
  double worst = 0;
  for (int a = 0; a < 20; ++a)
    for (int b = a + 1; b < 20; ++b)
      for (int r = 0; r < 4; ++r) {
        const double o = overlap(turns[a][0], turns[b][std::size_t(r)]);
        worst = std::max(worst, o);
        EXPECT_LE(o, kLimit) << "a" << a << " and a" << b << " turned " << r << " overlap " << o;
      }
  // The same measure must see a turned giraffe as unlike itself.
  EXPECT_LT(overlap(turns[18][0], turns[18][1]), kLimit);
  EXPECT_GT(worst, 0.5) << "the silhouettes hardly fill their boxes";
}

// The task lays a piece on a blue, red, dark grey or light blue panel; a
// pixel of the panel's colour on the piece's edge melts into it, and the
// outline is lost there.
TEST(Pieces, NoPixelOnAPiecesEdgeHasAPanelsColour) {
  const int panels[4] = {BLUE, RED, DARKGRAY, LIGHTBLUE};
  std::vector<std::string> pieces;
  for (int n = 0; n < 20; ++n) pieces.push_back("a" + std::to_string(n) + ".bmp");
  for (int n = 0; n < 16; ++n) pieces.push_back(std::to_string(n) + ".bmp");
  for (const std::string& name : pieces) {
    const Bmp4 p = load(name);
    auto drawn = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < p.stride && y < p.h && p.at(x, y) != 0;
    };
    int edge = 0, bad[4] = {}, first_x[4] = {}, first_y[4] = {};
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.stride; ++x) {
        if (!drawn(x, y)) continue;
        bool on_edge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) on_edge = on_edge || !drawn(x + dx, y + dy);
        if (!on_edge) continue;
        ++edge;
        for (int k = 0; k < 4; ++k)
          if (p.at(x, y) == panels[k] && bad[k]++ == 0) {
            first_x[k] = x;
            first_y[k] = y;
          }
      }
    EXPECT_GT(edge, 100) << name << ": hardly an edge";
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(bad[k], 0) << name << " on a panel of colour " << panels[k] << ": " << bad[k]
                           << " edge pixels of that colour, first at (" << first_x[k] << ", "
                           << first_y[k] << ")";
  }
}

// ---------------------------------------------------------------- the map

const int koo[20][2] = {{0, 0},    {5, 128},   {17, 173},  {76, 117},  {108, 241},
                        {193, 58}, {144, 117}, {19, 60},   {58, 179},  {142, 198},
                        {128, 83}, {203, 163}, {262, 201}, {267, 104}, {215, 37},
                        {260, 51}, {319, 150}, {291, 2},   {347, 68},  {376, 21}};

using Screen = std::vector<std::uint8_t>;  // 640 x 480, getpixel's values

Screen grab() {
  Screen s(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) s[std::size_t(y) * 640 + x] = std::uint8_t(getpixel(x, y));
  return s;
}

// The map as the county task draws it, and what each county does to it when
// it has been drawn into the tray, captured, wiped there and put at its place.
struct CountyRun {
  Screen map;
  Screen placed[20];
  bool tray_clear_after_capture[20]{};
};

const CountyRun& county_runs() {
  static CountyRun runs = [] {
    CountyRun c;
    for (int n = 1; n <= 19; ++n) {
      run_script("", [&] {
        bmpki(0, 40, "hungary1.bmp", 0);
        if (n == 1) c.map = grab();
        setfillstyle(SOLID_FILL, BLACK);
        bar(420, 266, 620, 440);  // the tray
        const std::string name = "m" + std::to_string(n) + ".bmp";
        const kep k = bmpki(440, 286, name.c_str(), 0);
        std::vector<unsigned char> mem(imagesize(0, 0, k.szel, k.mag));
        getimage(440, 286, 440 + k.szel, 286 + k.mag, mem.data());
        putimage(440, 286, mem.data(), XOR_PUT);
        bool clear = true;
        for (int y = 266; y <= 440; ++y)
          for (int x = 420; x <= 620; ++x) clear = clear && getpixel(x, y) == BLACK;
        c.tray_clear_after_capture[n] = clear;
        putimage(0 + koo[n][0], 40 + koo[n][1], mem.data(), XOR_PUT);
        c.placed[n] = grab();
      });
    }
    return c;
  }();
  return runs;
}

// The black areas of the map, 4-connected; area 0 is the one around the
// country, which reaches the screen's edge.
std::vector<int> black_areas(const Screen& s, int& count) {
  const Areas a =
      areas_of(640, 480, [&](int x, int y) { return s[std::size_t(y) * 640 + x] == BLACK; });
  count = a.count;
  return a.id;
}

TEST(Map, LeavesTheTrayAndTheInstructionsFree) {
  const Screen& m = county_runs().map;
  int drawn = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (m[std::size_t(y) * 640 + x] == BLACK) continue;
      ++drawn;
      EXPECT_FALSE(x >= 420 && y >= 266)
          << "map pixel under the tray at (" << x << ", " << y << ")";
      EXPECT_LT(y, 385) << "map pixel by the instructions at (" << x << ", " << y << ")";
      EXPECT_GT(y, 40) << "map pixel above its place at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(drawn, 2000) << "hardly any map drawn";
}

TEST(Map, EachCountyFillsWholeBlackAreasAndChangesNothingElse) {
  const CountyRun& c = county_runs();
  int areas = 0;
  const std::vector<int> area = black_areas(c.map, areas);
  std::vector<int> owner(std::size_t(areas), 0);
  for (int n = 1; n <= 19; ++n) {
    SCOPED_TRACE("county " + std::to_string(n));
    EXPECT_TRUE(c.tray_clear_after_capture[n]) << "the county is not wiped from the tray";
    const Screen& s = c.placed[n];
    std::vector<int> filled(std::size_t(areas), 0), size(std::size_t(areas), 0);
    std::set<int> colours;
    int border_changed = 0;
    for (std::size_t p = 0; p < s.size(); ++p) {
      if (c.map[p] != BLACK) {
        border_changed += s[p] != c.map[p];
        continue;
      }
      ++size[std::size_t(area[p])];
      if (s[p] != BLACK) {
        ++filled[std::size_t(area[p])];
        colours.insert(s[p]);
      }
    }
    EXPECT_EQ(border_changed, 0) << "border or lake pixels changed";
    EXPECT_EQ(colours.size(), 1u) << "the county is not one colour";
    EXPECT_EQ(filled[0], 0) << "the county spills outside the country";
    int total = 0;
    for (int i = 1; i < areas; ++i) {
      if (filled[std::size_t(i)] == 0) continue;
      total += filled[std::size_t(i)];
      EXPECT_EQ(filled[std::size_t(i)], size[std::size_t(i)]) << "part of a black area stays black";
      EXPECT_EQ(owner[std::size_t(i)], 0)
          << "a black area also filled by county " << owner[std::size_t(i)];
      owner[std::size_t(i)] = n;
    }
    // Big enough to see in the tray and to be told from the others.
    EXPECT_GE(total, 1500) << "a county of " << total << " pixels";
  }
  for (int i = 1; i < areas; ++i) {
    EXPECT_NE(owner[std::size_t(i)], 0) << "a black area of the map that no county fills, "
                                        << "size of area " << i;
  }
}

TEST(Map, NeighbouringCountiesHaveDifferentColours) {
  const CountyRun& c = county_runs();
  std::vector<int> who(640 * 480, 0);
  int colour[20] = {};
  for (int n = 1; n <= 19; ++n) {
    for (std::size_t p = 0; p < who.size(); ++p) {
      if (c.placed[n][p] != c.map[p]) {
        who[p] = n;
        colour[n] = c.placed[n][p];
      }
    }
  }
  std::set<std::pair<int, int>> neighbours;
  for (int y = 2; y < 478; ++y) {
    for (int x = 2; x < 638; ++x) {
      const int a = who[std::size_t(y) * 640 + x];
      if (a == 0) continue;
      for (int dy = -2; dy <= 2; ++dy) {  // across a one-pixel border
        for (int dx = -2; dx <= 2; ++dx) {
          const int b = who[std::size_t(y + dy) * 640 + x + dx];
          if (b > a) neighbours.insert({a, b});
        }
      }
    }
  }
  EXPECT_GE(neighbours.size(), 30u) << "the counties hardly touch: is the map whole?";
  for (auto [a, b] : neighbours) {
    EXPECT_NE(colour[a], colour[b]) << "neighbours " << a << " and " << b << " share a colour";
    EXPECT_NE(colour[a], 0);
  }
}

}  // namespace
