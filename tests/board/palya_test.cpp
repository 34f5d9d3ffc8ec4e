// SPDX-License-Identifier: GPL-3.0-or-later
// The board: its spiral of fields, their random colours, and what the
// drawing leaves on the screen and in the drawing state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/jel.h"
#include "board/palya.h"
#include "common/szam.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/board/board_support.h"

namespace {

struct Corner {
  int field, x, y;
};

TEST(PalyaInic, SpiralTurnsAtItsCorners) {
  const Corner corners[] = {{1, 70, 0},    {11, 570, 0},   {17, 570, 300}, {28, 20, 300},
                            {32, 20, 100}, {41, 470, 100}, {43, 470, 200}, {49, 170, 200}};
  run_script(
      "", [] { palya_inic(); }, board_options());
  for (const Corner& c : corners) {
    EXPECT_EQ(palya[c.field].x, c.x) << "field " << c.field;
    EXPECT_EQ(palya[c.field].y, c.y) << "field " << c.field;
  }
}

TEST(PalyaInic, NeighbouringFieldsTouchAndNoneOverlap) {
  run_script(
      "", [] { palya_inic(); }, board_options());
  for (int n = 1; n < hossz; ++n) {
    const int dx = std::abs(palya[n + 1].x - palya[n].x);
    const int dy = std::abs(palya[n + 1].y - palya[n].y);
    EXPECT_EQ(dx + dy, 50) << "fields " << n << " and " << n + 1;
    EXPECT_TRUE(dx == 0 || dy == 0) << "fields " << n << " and " << n + 1;
  }
  for (int a = 1; a <= hossz; ++a)
    for (int b = a + 1; b <= hossz; ++b)
      EXPECT_FALSE(palya[a].x == palya[b].x && palya[a].y == palya[b].y) << a << " " << b;
  // Clear of the start corner and of the dice band.
  for (int n = 1; n <= hossz; ++n) {
    EXPECT_FALSE(palya[n].x < 70 && palya[n].y < 100) << n;
    EXPECT_LE(palya[n].y + nov, 399) << n;
  }
}

TEST(PalyaInic, OneDrawAFieldInFieldOrderFromTheFourColours) {
  const int colours[4] = {GREEN, RED, YELLOW, BLUE};
  for (unsigned seed : {1u, 7u, 12345u}) {
    int draws = -1;
    run_script(
        "",
        [&] {
          srand_game(seed);
          palya_inic();
          draws = draws_since(seed);
        },
        board_options());
    EXPECT_EQ(draws, hossz) << "seed " << seed;
    const std::vector<int> r = random_sequence(seed, 4, hossz);
    for (int n = 1; n <= hossz; ++n)
      EXPECT_EQ(palya[n].szin, colours[r[std::size_t(n - 1)]]) << "seed " << seed << " field " << n;
  }
}

TEST(PalyaInic, EachColourTakesAboutAQuarterOverManyBoards) {
  int count[16] = {};
  run_script(
      "",
      [&] {
        srand_game(99);
        for (int b = 0; b < 200; ++b) {
          palya_inic();
          for (int n = 1; n <= hossz; ++n) ++count[palya[n].szin];
        }
      },
      board_options());
  const int total = 200 * hossz;
  for (int c : {GREEN, RED, YELLOW, BLUE}) {
    EXPECT_GT(count[c], total / 4 - total / 20) << c;
    EXPECT_LT(count[c], total / 4 + total / 20) << c;
  }
  EXPECT_EQ(count[GREEN] + count[RED] + count[YELLOW] + count[BLUE], total);
}

// The fields on the screen: brown outlines, interiors in the field colour.
void expect_board_drawn() {
  for (int n = 1; n <= hossz; ++n) {
    const PALYAKEP& m = palya[n];
    EXPECT_EQ(getpixel(m.x + 1, m.y + 1), unsigned(m.szin)) << "field " << n;
    EXPECT_EQ(getpixel(m.x + 48, m.y + 48), unsigned(m.szin)) << "field " << n;
  }
  // Outer edges of the spiral, where no neighbour paints over the outline.
  EXPECT_EQ(getpixel(palya[1].x + 25, 0), unsigned(BROWN));
  EXPECT_EQ(getpixel(palya[28].x, palya[28].y + 25), unsigned(BROWN));
  EXPECT_EQ(getpixel(palya[17].x + 49, palya[17].y + 49), unsigned(BROWN));
}

TEST(Palyakep, NewGameGetsANewBoardAndALaterDrawingKeepsIt) {
  PALYAKEP first[hossz + 1], again[hossz + 1];
  int draws_later = -1;
  run_script(
      "",
      [&] {
        srand_game(5);
        palyakep(start_hero());
        std::memcpy(first, palya, sizeof palya);
        expect_board_drawn();
        srand_game(6);
        palyakep(hero_on(12));
        draws_later = draws_since(6);
        std::memcpy(again, palya, sizeof palya);
        expect_board_drawn();
      },
      board_options());
  EXPECT_EQ(draws_later, 0);
  EXPECT_EQ(std::memcmp(first, again, sizeof first), 0);
  // And a second new game does draw again.
  run_script(
      "",
      [&] {
        srand_game(6);
        palyakep(start_hero());
      },
      board_options());
  EXPECT_NE(std::memcmp(first, palya, sizeof first), 0);
}

TEST(Palyakep, OutlinesTakeTheLineStyleInForce) {
  struct Case {
    int thickness;
    unsigned outside;  // the column just left of field 1
  } cases[] = {{NORM_WIDTH, BLACK}, {THICK_WIDTH, BROWN}};
  for (const Case& c : cases) {
    unsigned got = 99;
    run_script(
        "",
        [&] {
          setlinestyle(SOLID_LINE, 0, c.thickness);
          palyakep(start_hero());
          got = getpixel(palya[1].x - 1, 25);
        },
        board_options());
    EXPECT_EQ(got, c.outside) << "thickness " << c.thickness;
  }
}

TEST(Palyakep, ShadowUnderTheHeroOnlyAtTheStart) {
  struct Case {
    const char* where;
    bool at_start;
  } cases[] = {{"start", true}, {"field 30", false}};
  for (const Case& c : cases) {
    unsigned left = 99, right = 99, hair = 99;
    run_script(
        "",
        [&] {
          palya_inic();
          ember man = c.at_start ? start_hero() : hero_on(30);
          palyakep(man);
          left = getpixel(10, 60);
          right = getpixel(62, 61);
          hair = getpixel(man.x + 10, man.y + 3);
        },
        board_options());
    EXPECT_EQ(left, c.at_start ? unsigned(DARKGRAY) : unsigned(BLACK)) << c.where;
    EXPECT_EQ(right, c.at_start ? unsigned(DARKGRAY) : unsigned(BLACK)) << c.where;
    EXPECT_EQ(hair, unsigned(YELLOW)) << c.where << ": the hero himself";
  }
}

TEST(Palyakep, BicycleWithShadowAndGoalLabel) {
  run_script(
      "",
      [] {
        palyakep(start_hero());
        EXPECT_EQ(getpixel(85, 200), unsigned(RED));
        EXPECT_EQ(getpixel(85 + 64, 200 + 33), unsigned(RED));
        EXPECT_EQ(getpixel(100, 217), unsigned(WHITE));
        EXPECT_EQ(getpixel(82, 230), unsigned(DARKGRAY));   // shadow left of the wheels
        EXPECT_EQ(getpixel(158, 230), unsigned(DARKGRAY));  // and right of them
        EXPECT_EQ(getpixel(120, 236), unsigned(DARKGRAY));  // and below
        // "CÉL" in white, centred on 120, standing on y 250.
        EXPECT_TRUE(shows_exactly(WHITE, 90, 236, 150, 252, [] {
          setcolor(WHITE);
          settextstyle(SMALL_FONT, HORIZ_DIR, 1);
          settextjustify(CENTER_TEXT, BOTTOM_TEXT);
          outtextxy(120, 250, "CÉL"_cp);
        }));
      },
      board_options());
}

TEST(Palyakep, LeavesTheStateTheDicePanelDrawsIn) {
  DrawState s;
  run_script(
      "",
      [&] {
        setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        palyakep(start_hero());
        s = draw_state();
      },
      board_options());
  EXPECT_EQ(s.color, WHITE);
  EXPECT_EQ(s.fill_pattern, SOLID_FILL);
  EXPECT_EQ(s.fill_color, DARKGRAY);
  EXPECT_EQ(s.line_style, SOLID_LINE);
  EXPECT_EQ(s.thickness, NORM_WIDTH);
  EXPECT_EQ(s.font, SMALL_FONT);
  EXPECT_EQ(s.charsize, 1);
  EXPECT_EQ(s.hjust, LEFT_TEXT);
  EXPECT_EQ(s.vjust, BOTTOM_TEXT);
}

TEST(Palyakep, HidesTheCursorAndLeavesTheDiceBandEmpty) {
  bool shown = true;
  std::size_t lit = 1;
  run_script(
      "",
      [&] {
        mouseinst(300, 300);
        palyakep(start_hero());
        shown = platform_mouse_state().shown;
        lit = pixels_of(BLACK, 0, 400, 639, 479).size();
      },
      board_options());
  EXPECT_FALSE(shown);
  EXPECT_EQ(lit, std::size_t(640 * 80));
}

// ---- the signs of the task kinds ----

// The sign's corner of a field, bottom left: 10 x 12 from (x + 2, y + 36).
std::vector<unsigned> sign_corner(const PALYAKEP& m) {
  std::vector<unsigned> v;
  for (int y = m.y + 36; y < m.y + 36 + jel_h; ++y)
    for (int x = m.x + 2; x < m.x + 2 + jel_w; ++x) v.push_back(getpixel(x, y));
  return v;
}

// Where the corner shows the sign itself, and in which colour.
std::vector<std::pair<int, unsigned>> sign_pixels(const PALYAKEP& m) {
  std::vector<std::pair<int, unsigned>> v;
  const std::vector<unsigned> c = sign_corner(m);
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i] != unsigned(m.szin)) v.push_back({int(i), c[i]});
  return v;
}

// How many of the sign's pixels have lost their colour.
int sign_hidden(const PALYAKEP& m, const std::vector<std::pair<int, unsigned>>& sign) {
  const std::vector<unsigned> c = sign_corner(m);
  int hidden = 0;
  for (const auto& [i, colour] : sign) hidden += c[std::size_t(i)] != colour;
  return hidden;
}

// Every field shows its kind's sign, and nothing the board draws later
// reaches it: no step number 1 to 18, written and wiped again in the
// field's colour as the walk does, no hero standing on the field, on the
// one above it (his name comes down onto it) or on the one below (his
// head reaches up into it). Drawn with the game's own hero and signs.
TEST(Palyakep, EachFieldsSignStaysClearOfTheStepNumbersAndTheHero) {
  const struct {
    int szin, step_colour;
  } kinds[4] = {{YELLOW, BLUE}, {GREEN, RED}, {BLUE, YELLOW}, {RED, GREEN}};
  RunOptions real;  // the game's data files
  run_script(
      "",
      [&] {
        ember man;
        for (const auto& k : kinds) {
          SCOPED_TRACE("field colour " + std::to_string(k.szin));
          palya_inic();
          for (int n = 1; n <= hossz; ++n) palya[n].szin = k.szin;
          const int f = 13;   // at (570, 100), with fields 12 above and 14 below
          man = hero_on(40);  // far from it, and not a new game: the colours stay
          man.nev = "Bélabácsi Kovács Ödön"_cp;  // a long name reaches across the field below
          palyakep(man);
          const PALYAKEP& m = palya[f];
          const auto sign = sign_pixels(m);
          EXPECT_GT(sign.size(), std::size_t(jel_w * jel_h / 4)) << "no sign on the field";
          // Every field shows the same sign in its corner.
          for (int n = 1; n <= hossz; ++n)
            EXPECT_EQ(sign_corner(palya[n]), sign_corner(m)) << "field " << n;

          settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
          settextjustify(CENTER_TEXT, CENTER_TEXT);
          for (int i = 1; i <= 18; ++i) {
            setcolor(k.step_colour);
            outtextxy(m.x + 25, m.y + 22, szam[i]);
            EXPECT_EQ(sign_hidden(m, sign), 0) << "step number " << i;
            setcolor(k.szin);
            outtextxy(m.x + 25, m.y + 22, szam[i]);
            EXPECT_EQ(sign_hidden(m, sign), 0) << "step number " << i << " wiped";
          }
          for (int on : {f - 1, f, f + 1}) {
            man.hol = std::int16_t(on);
            man.x = std::int16_t(palya[on].x + 9);
            man.y = std::int16_t(palya[on].y - 5);
            palyakep(man);
            EXPECT_EQ(sign_hidden(m, sign), 0) << "the hero on field " << on;
          }
          settextjustify(LEFT_TEXT, TOP_TEXT);
        }
      },
      real);
}

}  // namespace
