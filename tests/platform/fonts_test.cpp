// SPDX-License-Identifier: GPL-3.0-or-later
// The three fonts: every letter the game writes is there, accents are where
// a reader expects them, and the game's texts fit the places its screens
// give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/fonts.h"

namespace {

struct Seg {
  int x0, y0, x1, y1;
  bool operator==(const Seg&) const = default;
};

std::vector<Seg> segments(const char* s, int size, int left, int top) {
  std::vector<Seg> out;
  triplex_draw(
      s, size, left, top,
      [](void* ctx, int x0, int y0, int x1, int y1) {
        static_cast<std::vector<Seg>*>(ctx)->push_back({x0, y0, x1, y1});
      },
      &out);
  return out;
}

// The pixels a text's strokes cover, drawn as thin solid lines.
struct Ink {
  std::set<std::pair<int, int>> px;  // (x, y)
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  bool empty() const { return px.empty(); }
  void add(int x, int y) {
    px.insert({x, y});
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
};

Ink ink(const char* s, int size, int left = 0, int top = 0) {
  Ink k;
  for (Seg g : segments(s, size, left, top)) {
    const int dx = std::abs(g.x1 - g.x0), sx = g.x0 < g.x1 ? 1 : -1;
    const int dy = -std::abs(g.y1 - g.y0), sy = g.y0 < g.y1 ? 1 : -1;
    for (int e = dx + dy;;) {
      k.add(g.x0, g.y0);
      if (g.x0 == g.x1 && g.y0 == g.y1) break;
      const int e2 = 2 * e;
      if (e2 >= dy) e += dy, g.x0 += sx;
      if (e2 <= dx) e += dx, g.y0 += sy;
    }
  }
  return k;
}

std::string one(unsigned char c) { return std::string(1, static_cast<char>(c)); }

// The same text laid out as the drawing library does it: the capitals
// below the room their accents need.
Ink ink_in_box(const char* s, int size, int left, int box_top) {
  return ink(s, size, left, box_top + triplex_accent_room(size));
}

// The bytes of the Hungarian letters beyond printable ASCII: á é í ó ö ú ü
// ő ű, then Á É Í Ó Ö Ú Ü Ő Ű.
constexpr unsigned char kHungarian[] = {0xA0, 0x82, 0xA1, 0xA2, 0x94, 0xA3, 0x81, 0x8B, 0xFB,
                                        0x8F, 0x90, 0xD6, 0xE0, 0x99, 0xE9, 0x9A, 0x93, 0x96};

TEST(Fonts, HungarianLettersAreTheirCodePageBytes) {
  const std::u32string letters = U"áéíóöúüőűÁÉÍÓÖÚÜŐŰ";
  ASSERT_EQ(letters.size(), std::size(kHungarian));
  EXPECT_EQ(std::string("áéíóöúüőűÁÉÍÓÖÚÜŐŰ"_cp),
            std::string(std::begin(kHungarian), std::end(kHungarian)));
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(unicode_to_game(letters[i]), kHungarian[i]) << i;
    EXPECT_EQ(game_to_unicode(kHungarian[i]), letters[i]) << i;
  }
}

std::vector<unsigned char> game_bytes() {
  std::vector<unsigned char> v;
  for (int c = 0x21; c < 0x7F; ++c) v.push_back(static_cast<unsigned char>(c));
  v.insert(v.end(), std::begin(kHungarian), std::end(kHungarian));
  return v;
}

bool blank(const std::uint8_t* g, int rows) {
  return std::all_of(g, g + rows, [](std::uint8_t r) { return r == 0; });
}

TEST(Fonts, EveryLetterTheGameWritesHasAGlyphInAllThreeFonts) {
  for (unsigned char c : game_bytes()) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c));
    EXPECT_FALSE(blank(glyph8x8(c), 8));
    EXPECT_FALSE(blank(glyph8x16(c), 16));
    for (int size = 1; size <= 6; ++size) {
      EXPECT_GT(triplex_width(one(c).c_str(), size), 0) << "size " << size;
      EXPECT_FALSE(ink(one(c).c_str(), size).empty()) << "size " << size;
    }
  }
}

TEST(Fonts, BlankIsAnEmptyAdvance) {
  EXPECT_TRUE(blank(glyph8x8(' '), 8));
  EXPECT_TRUE(blank(glyph8x16(' '), 16));
  for (int size = 1; size <= 6; ++size) {
    EXPECT_GT(triplex_width(" ", size), 0);
    EXPECT_TRUE(segments(" ", size, 0, 0).empty());
  }
}

// ---- accents of the stroked font ----

enum class Mark { acute, double_acute, diaeresis };

struct Accented {
  unsigned char byte;
  char base;
  Mark mark;
};

constexpr Accented kAccented[] = {
    {0xA0, 'a', Mark::acute},        {0x82, 'e', Mark::acute},
    {0xA1, 'i', Mark::acute},        {0xA2, 'o', Mark::acute},
    {0xA3, 'u', Mark::acute},        {0x94, 'o', Mark::diaeresis},
    {0x81, 'u', Mark::diaeresis},    {0x8F, 'A', Mark::acute},
    {0x90, 'E', Mark::acute},        {0x99, 'O', Mark::diaeresis},
    {0x9A, 'U', Mark::diaeresis},    {0x93, 'O', Mark::double_acute},
    {0x96, 'U', Mark::double_acute}, {0x8B, 'o', Mark::double_acute},
    {0xFB, 'u', Mark::double_acute}, {0xD6, 'I', Mark::acute},
    {0xE0, 'O', Mark::acute},        {0xE9, 'U', Mark::acute},
};

// Groups of touching pixels, each as its pixels.
std::vector<std::vector<std::pair<int, int>>> pieces(std::set<std::pair<int, int>> px) {
  std::vector<std::vector<std::pair<int, int>>> out;
  while (!px.empty()) {
    std::vector<std::pair<int, int>> piece, todo{*px.begin()};
    px.erase(px.begin());
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      piece.push_back({x, y});
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (px.erase({x + dx, y + dy})) todo.push_back({x + dx, y + dy});
    }
    out.push_back(piece);
  }
  return out;
}

// An acute runs from upper right to lower left.
bool slants_like_an_acute(const std::vector<std::pair<int, int>>& piece) {
  int top = INT_MAX, bottom = INT_MIN;
  for (auto [x, y] : piece) top = std::min(top, y), bottom = std::max(bottom, y);
  double top_x = 0, bottom_x = 0;
  int nt = 0, nb = 0;
  for (auto [x, y] : piece) {
    if (y == top) top_x += x, ++nt;
    if (y == bottom) bottom_x += x, ++nb;
  }
  return bottom > top && top_x / nt > bottom_x / nb;
}

void PrintTo(const Accented& a, std::ostream* os) {
  *os << "byte " << int(a.byte) << " on " << a.base;
}

class TriplexAccent : public testing::TestWithParam<Accented> {};

TEST_P(TriplexAccent, StandsClearAboveItsLetterAndHasItsShape) {
  const Accented a = GetParam();
  const bool capital = a.base >= 'A' && a.base <= 'Z';
  for (int size = 1; size <= 6; ++size) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    EXPECT_EQ(triplex_width(one(a.byte).c_str(), size), triplex_width(one(a.base).c_str(), size));
    const Ink letter = ink(one(a.byte).c_str(), size);
    Ink base = ink(one(a.base).c_str(), size);
    // Below the accent the letter is its base letter (an i without its dot).
    const int body_top = capital ? 0 : ink("x", size).y0;
    Ink body, mark;
    for (auto [x, y] : base.px)
      if (y >= body_top) body.add(x, y);
    for (auto [x, y] : letter.px)
      if (!body.px.count({x, y})) mark.add(x, y);
    for (auto p : body.px) EXPECT_TRUE(letter.px.count(p)) << p.first << "," << p.second;
    ASSERT_FALSE(mark.empty());
    // A blank row between letter and accent, and no higher than the room kept for it.
    EXPECT_LT(mark.y1, body_top - 1);
    EXPECT_GE(mark.y0, -triplex_accent_room(size));
    // Over the middle of the letter.
    EXPECT_LE(std::abs((mark.x0 + mark.x1) - (body.x0 + body.x1)), 4);
    if (size < 4) continue;  // the shape shows at the larger sizes
    const auto parts = pieces(mark.px);
    switch (a.mark) {
      case Mark::acute:
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(slants_like_an_acute(parts[0]));
        break;
      case Mark::double_acute:
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_TRUE(slants_like_an_acute(parts[0]));
        EXPECT_TRUE(slants_like_an_acute(parts[1]));
        break;
      case Mark::diaeresis: {  // two dots side by side
        ASSERT_EQ(parts.size(), 2u);
        Ink l, r;
        for (auto [x, y] : parts[0]) l.add(x, y);
        for (auto [x, y] : parts[1]) r.add(x, y);
        if (l.x0 > r.x0) std::swap(l, r);
        EXPECT_EQ(l.y0, r.y0);
        EXPECT_EQ(l.y1, r.y1);
        EXPECT_LE(l.y1 - l.y0, l.x1 - l.x0 + 1);  // round, not a stroke
        EXPECT_LT(l.x1 + 1, r.x0);
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, TriplexAccent, testing::ValuesIn(kAccented),
                         [](const testing::TestParamInfo<Accented>& i) {
                           char b[8];
                           std::snprintf(b, sizeof b, "x%02X", i.param.byte);
                           return std::string(b);
                         });

// ---- accents of the bitmap fonts ----

// Runs of set pixels in a row.
int runs(std::uint8_t row) {
  int n = 0;
  for (int b = 7; b >= 0; --b)
    if ((row >> b & 1) && (b == 7 || !(row >> (b + 1) & 1))) ++n;
  return n;
}
int first_pixel(std::uint8_t row) {
  for (int col = 0; col < 8; ++col)
    if (row & (0x80 >> col)) return col;
  return 8;
}

struct BitmapFont {
  const char* name;
  const std::uint8_t* (*glyph)(unsigned char);
  int rows;
};
constexpr BitmapFont kBitmapFonts[] = {{"8x8", glyph8x8, 8}, {"8x16", glyph8x16, 16}};

// The accents as a reader knows them, whatever rows they take: an acute
// leans right, a double acute is two such marks, a diaeresis two dots.
enum class Rows { acute, double_acute, diaeresis };
void expect_accent(const std::uint8_t* r, Rows kind) {
  switch (kind) {
    case Rows::acute:
      EXPECT_EQ(runs(r[0]), 1);
      EXPECT_EQ(runs(r[1]), 1);
      EXPECT_GT(first_pixel(r[0]), first_pixel(r[1]));
      break;
    case Rows::double_acute:
      EXPECT_EQ(runs(r[0]), 2);
      EXPECT_EQ(runs(r[1]), 2);
      EXPECT_GT(first_pixel(r[0]), first_pixel(r[1]));
      break;
    case Rows::diaeresis:  // one or two rows of two dots
      EXPECT_NE(r[0] | r[1], 0);
      for (int i : {0, 1})
        EXPECT_TRUE(r[i] == 0 || (runs(r[i]) == 2 && (r[i] == r[1 - i] || r[1 - i] == 0)));
      break;
  }
}

struct BitmapAccented {
  unsigned char byte, base;
  Rows accent;
};
constexpr BitmapAccented kCapitals[] = {
    {0x8F, 'A', Rows::acute}, {0x90, 'E', Rows::acute},     {0xD6, 'I', Rows::acute},
    {0xE0, 'O', Rows::acute}, {0x99, 'O', Rows::diaeresis}, {0x93, 'O', Rows::double_acute},
    {0xE9, 'U', Rows::acute}, {0x9A, 'U', Rows::diaeresis}, {0x96, 'U', Rows::double_acute},
};

// In the 8 x 8 font an accented capital is its plain capital at full
// height, the accent in the two rows above the cell; Ű alone is one row
// shorter, on the same line, so that its lower mark stands clear of the
// stems instead of making a taller U.
TEST(Fonts, SmallBitmapCapitalsKeepTheirHeightUnderTheAccent) {
  for (const BitmapAccented& k : kCapitals) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(k.byte));
    const bool shorter = k.byte == 0x96;
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(glyph8x8(k.byte)[r], shorter && r == 0 ? 0 : glyph8x8(k.base)[r]) << "row " << r;
    expect_accent(glyph8x8_above(k.byte), k.accent);
  }
  // Over the U and the O the lowest accent row and the top of the body
  // never meet in a column.
  for (unsigned char c : {0x96, 0x9A, 0xE9, 0x99})
    EXPECT_EQ(glyph8x8_above(c)[1] & glyph8x8(c)[0], 0) << std::hex << int(c);
  for (int c = 0; c < 256; ++c) {
    if (std::any_of(std::begin(kCapitals), std::end(kCapitals),
                    [&](auto k) { return k.byte == c; }))
      continue;
    EXPECT_TRUE(blank(glyph8x8_above(static_cast<unsigned char>(c)), kRowsAbove8x8)) << c;
  }
}

// The 8 x 16 font has room above its capitals: the accent takes the top
// two rows of the cell.
TEST(Fonts, LargeBitmapCapitalsCarryTheirAccentInTheCell) {
  EXPECT_TRUE(blank(glyph8x16('A'), 2));
  for (const BitmapAccented& k : kCapitals) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(k.byte));
    expect_accent(glyph8x16(k.byte), k.accent);
  }
}

// Small ő and ű: the double acute over the letter of ö or ü, or over the
// plain letter shortened by its top rows, on the plain letter's line.
TEST(Fonts, BitmapSmallDoubleAcutes) {
  for (const BitmapFont& f : kBitmapFonts) {
    SCOPED_TRACE(f.name);
    for (auto [dbl, dots, plain] : {std::tuple{0x8B, 0x94, 'o'}, std::tuple{0xFB, 0x81, 'u'}}) {
      const std::uint8_t* g = f.glyph(dbl);
      int mark = 0;
      while (mark < f.rows && g[mark] == 0) ++mark;
      ASSERT_LT(mark, f.rows - 4) << std::hex << dbl;
      expect_accent(g + mark, Rows::double_acute);
      EXPECT_EQ(g[mark + 2], 0) << std::hex << dbl;  // clear of the letter
      const auto same_below = [&](const std::uint8_t* other, int down) {
        for (int r = mark + 3; r < f.rows; ++r)
          if (g[r] != (r - down >= 0 ? other[r - down] : 0)) return false;
        return true;
      };
      EXPECT_TRUE(same_below(f.glyph(dots), 0) || same_below(f.glyph(plain), 0)) << std::hex << dbl;
      const auto bottom = [&](const std::uint8_t* x) {
        int r = f.rows - 1;
        while (r > 0 && x[r] == 0) --r;
        return r;
      };
      EXPECT_EQ(bottom(g), bottom(f.glyph(plain))) << "on the line, " << std::hex << dbl;
    }
  }
}

// The two dots of a diaeresis come out alike at the sizes the game writes
// them in (the keys and the report at size 2): a dot is a
// few pixels, and two placed at different fractions of a pixel would be a
// square beside a cross.
TEST(Fonts, TriplexDiaeresisHasTwoEqualDots) {
  for (auto [dots, plain] :
       {std::pair{0x99, 'O'}, std::pair{0x9A, 'U'}, std::pair{0x94, 'o'}, std::pair{0x81, 'u'}}) {
    for (int size : {2, 4}) {
      SCOPED_TRACE(testing::Message() << std::hex << dots << " size " << std::dec << size);
      const Ink with = ink(one(static_cast<unsigned char>(dots)).c_str(), size, 0, 50);
      const Ink without = ink(std::string(1, plain).c_str(), size, 0, 50);
      std::set<std::pair<int, int>> marks;
      for (auto p : with.px)
        if (!without.px.count(p)) marks.insert(p);
      ASSERT_FALSE(marks.empty());
      int x0 = INT_MAX, x1 = INT_MIN;
      for (auto [x, y] : marks) x0 = std::min(x0, x), x1 = std::max(x1, x);
      const int mid = (x0 + x1 + 1) / 2;
      std::set<std::pair<int, int>> left, right;
      int lx = INT_MAX, rx = INT_MAX, ly = INT_MAX, ry = INT_MAX;
      for (auto [x, y] : marks) (x < mid ? lx : rx) = std::min(x < mid ? lx : rx, x);
      for (auto [x, y] : marks) (x < mid ? ly : ry) = std::min(x < mid ? ly : ry, y);
      for (auto [x, y] : marks) (x < mid ? left : right).insert({x - (x < mid ? lx : rx), y});
      EXPECT_EQ(ly, ry) << "level";
      EXPECT_EQ(left, right);
    }
  }
}

// ---- layout ----

TEST(Fonts, WidthOfATextIsTheSumOfItsPieces) {
  const char* pieces_[] = {"ami lehet "_cp, "Állatok, "_cp,  "Földrajz, "_cp, "Síkidomok "_cp,
                           "vagy "_cp,      "Szöveges. "_cp, "Mind a"_cp};
  for (int size = 1; size <= 10; ++size) {
    std::string whole;
    int sum = 0;
    for (const char* p : pieces_) whole += p, sum += triplex_width(p, size);
    EXPECT_EQ(triplex_width(whole.c_str(), size), sum) << "size " << size;
  }
}

TEST(Fonts, DrawingPiecesOneAfterTheOtherDrawsTheWhole) {
  const char* a = "Kattintás:"_cp;
  const char* b = " 042 Ő"_cp;
  for (int size = 1; size <= 6; ++size) {
    std::vector<Seg> parts = segments(a, size, 17, 23);
    const std::vector<Seg> rest = segments(b, size, 17 + triplex_width(a, size), 23);
    parts.insert(parts.end(), rest.begin(), rest.end());
    EXPECT_EQ(segments((std::string(a) + b).c_str(), size, 17, 23), parts) << "size " << size;
  }
}

TEST(Fonts, InkStaysWithinTheAdvance) {
  for (unsigned char c : game_bytes()) {
    for (int size = 1; size <= 6; ++size) {
      const Ink k = ink(one(c).c_str(), size, 100, 100);
      EXPECT_GE(k.x0, 100) << int(c) << " size " << size;
      EXPECT_LE(k.x1, 100 + triplex_width(one(c).c_str(), size)) << int(c) << " size " << size;
    }
  }
}

TEST(Fonts, HeightIsTheRowsOfTheCapitals) {
  for (int size = 1; size <= 10; ++size) {
    const Ink h = ink("H", size, 0, 50);
    EXPECT_EQ(h.y0, 50) << "size " << size;
    EXPECT_EQ(h.y1, 50 + triplex_height(size) - 1) << "size " << size;
  }
}

// The help page: sixteen lines at size 1 from (20, 45), textheight + 7
// apart, inside the thick inner frame (10, 26)-(630, 470).
TEST(Fonts, HelpPageFitsItsFrame) {
  const char* lines[] = {
      " A játék célja, hogy a főszereplőt eljuttasd kedvenc piros"_cp,
      "biciklijéhez.  Társasjátékokhoz  hasonlóan egy  úton  kell"_cp,
      "végighaladnod, ahol minden mező egy-egy feladatot rejt,"_cp,
      "ami lehet Állatok, Földrajz, Síkidomok vagy Szöveges. Mind a"_cp,
      "4 típus esetén a teendőd abból áll, hogy a képernyőn található"_cp,
      "képecskéket (állatok, síkidomok, Magyarország megyéi vagy szö-"_cp,
      "vegdarabkák) a helyükre tegyed, akárcsak egy kirakós játékban."_cp,
      " Mindent egérrel tudsz mozgatni: először a forgó dobókocká(ka)t"_cp,
      "kell gombnyomással megállítani, majd a képecskék kiválasztása-"_cp,
      "kor, forgatásakor, illetve letevésekor is az egér gombjait (jobb"_cp,
      "vagy bal) használd. A kockák számát a 'Módosítgatás' menüpont-"_cp,
      "nál tudod beállítani 1, 2 vagy 3-ra. Hasonlóan változtatható a"_cp,
      "főhős neve és ruházata is. Ha úgy döntenél, hogy abbahagyod a"_cp,
      "játékot, nyomd meg az 'Esc' billentyűt, de ekkor hősünk nem jut"_cp,
      "el a biciklijéhez."_cp,
      "                          Sok sikert!"_cp,
  };
  const int box = triplex_accent_room(1) + triplex_height(1);
  EXPECT_LE(box, 19);
  const int d = box + 7;
  int widest = 0;
  for (int n = 0; n < 16; ++n) {
    const Ink k = ink_in_box(lines[n], 1, 20, 45 + n * d);
    EXPECT_LE(k.x1, 628) << "line " << n;
    EXPECT_LE(k.y1, 468) << "line " << n;
    widest = std::max(widest, triplex_width(lines[n], 1));
  }
  EXPECT_LE(20 + widest, 629);
}

// The result report: size 2 from x 275, lines 30 apart, inside the frame
// (10, 24)-(630, 470); the percentage line at its widest.
TEST(Fonts, ResultReportFitsBesideThePicture) {
  const char* lines[] = {
      "  Sikeresen teljesítetted a felada-"_cp, "tot, hősünk eljutott a biciklijéhez."_cp,
      "  Összesen 8888 alkalommal"_cp,          "nyomtad meg az egered gombjait,"_cp,
      "míg 8888 is elegendő lett volna."_cp,    "  Ez 100%-os teljesítmény."_cp};
  int last_bottom = INT_MIN;
  for (int n = 0; n < 6; ++n) {
    const Ink k = ink_in_box(lines[n], 2, 275, 50 + 30 * n);
    EXPECT_LE(k.x1, 628) << "line " << n;
    EXPECT_GT(k.y0, last_bottom) << "line " << n;
    last_bottom = k.y1;
  }
}

TEST(Fonts, CountersEndBeforeTheirNumbers) {
  // Labels at d + 10, the numbers at d + 100 and d + 140.
  EXPECT_LT(ink("Lépés:"_cp, 3).x1, 90);
  EXPECT_LT(ink("Kattintás:"_cp, 3).x1, 130);
  EXPECT_LE(triplex_width("Kattintás:"_cp, 3), 130);
}

TEST(Fonts, StepNumbersFitTheirFields) {
  // Centred on a 50-pixel field with a one-pixel brown outline.
  EXPECT_LE(triplex_width("18", 4), 48);
  EXPECT_LE(triplex_accent_room(4) + triplex_height(4), 48);
}

TEST(Fonts, MenuInitialsStayInsideTheirBoxes) {
  const struct {
    const char* letter;
    int x, y, box_top;
  } initials[] = {
      {"V", 116, 235, 235}, {"I", 120, 295, 295}, {"M", 112, 355, 355}, {"E", 114, 412, 415}};
  for (const auto& i : initials) {
    const Ink k = ink_in_box(i.letter, 5, i.x, i.y);
    EXPECT_GE(k.x0, 100) << i.letter;
    EXPECT_LE(k.x1, 150) << i.letter;
    EXPECT_GE(k.y0, i.box_top) << i.letter;  // the panel's fill would cover what is above
    EXPECT_LE(k.y1, i.box_top + 50) << i.letter;
  }
}

TEST(Fonts, TitleLettersThirtyApartDoNotTouch) {
  const char* title = "ZUBO REKAL?";
  for (int i = 0; title[i + 1]; ++i) {
    if (title[i] == ' ' || title[i + 1] == ' ') continue;
    const Ink a = ink(one(title[i]).c_str(), 6, 0), b = ink(one(title[i + 1]).c_str(), 6, 30);
    EXPECT_LT(a.x1 + 1, b.x0) << title[i] << title[i + 1];
  }
  // Tops from 80 to 160 in the band y 70 to 220.
  for (int i = 0; title[i]; ++i) {
    if (title[i] == ' ') continue;
    EXPECT_LE(ink_in_box(one(title[i]).c_str(), 6, 0, 160).y1, 220) << title[i];
  }
}

// The name editor's key labels, each written at (x + 7, y + 2) on a
// 30 x 30 key, and the name below in size 3, each letter inside the
// 21 x 31 cell the editor blanks before writing it.
TEST(Fonts, NameEditorLettersFitTheirKeysAndCells) {
  const std::string labels = "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ_"_cp;
  for (unsigned char c : labels) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c));
    const Ink key = ink_in_box(one(c).c_str(), 2, 7, 2);
    EXPECT_GE(key.x0, 1);
    EXPECT_LE(key.x1, 28);
    EXPECT_GE(key.y0, 1);
    EXPECT_LE(key.y1, 28);
    const Ink cell = ink_in_box(one(c).c_str(), 3, 0, 0);
    EXPECT_LE(cell.x1, 20);
    EXPECT_GE(cell.y0, 0);
    EXPECT_LE(cell.y1, 30);
  }
}

}  // namespace
