// SPDX-License-Identifier: GPL-3.0-or-later
// One throw: the panel's counters, the spinning dice and how a click stops
// them, the walk, the bicycle, Esc, and the task box.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "board/dobunk.h"
#include "board/jel.h"
#include "board/palya.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/board/board_support.h"

namespace {

constexpr int kocx[3] = {70, 10, 130};

int divider(int koci) { return koci == 3 ? 230 : 180; }

// A seed whose first koci values of random(6) give this sum of faces.
unsigned seed_for_sum(int koci, int sum) {
  for (unsigned s = 1; s < 100000; ++s) {
    int t = 0;
    for (int v : random_sequence(s, 6, koci)) t += v + 1;
    if (t == sum) return s;
  }
  ADD_FAILURE() << "no seed for " << koci << " dice summing to " << sum;
  return 1;
}

// Board, then one throw with the dice generator seeded by dice_seed.
ember board_and_throw(ember man, unsigned dice_seed) {
  palyakep(man);
  srand_game(dice_seed);
  return dobunk(man);
}

struct Step {
  int szin, step_colour, feladat, title_colour;
  const char* title;
};
const Step steps[4] = {
    {GREEN, RED, 1, YELLOW, "FÖLDRAJZ"_cp},
    {RED, GREEN, 3, WHITE, "ÁLLATOK"_cp},
    {YELLOW, BLUE, 0, DARKGRAY, "SÍKIDOMOK"_cp},
    {BLUE, YELLOW, 2, YELLOW, "SZÖVEGES"_cp},
};
const Step& step_of(int szin) {
  for (const Step& s : steps)
    if (s.szin == szin) return s;
  ADD_FAILURE() << "field colour " << szin;
  return steps[0];
}

void step_number(const PALYAKEP& m, int i) {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(step_of(m.szin).step_colour);
  outtextxy(m.x + 25, m.y + 22, std::to_string(i).c_str());
}

// Nothing on the field but its colour and its kind's sign: as drawn anew.
bool field_plain(const PALYAKEP& m) {
  std::vector<unsigned> shown;
  for (int y = m.y + 1; y <= m.y + 48; ++y)
    for (int x = m.x + 1; x <= m.x + 48; ++x) shown.push_back(getpixel(x, y));
  setfillstyle(SOLID_FILL, m.szin);
  bar(m.x + 1, m.y + 1, m.x + 48, m.y + 48);
  jel_rajz(m.x + 2, m.y + 36, m.szin, false);
  bool plain = true;
  std::size_t i = 0;
  for (int y = m.y + 1; y <= m.y + 48; ++y)
    for (int x = m.x + 1; x <= m.x + 48; ++x) {
      plain = plain && getpixel(x, y) == shown[i];
      putpixel(x, y, int(shown[i++]));
    }
  return plain;
}

// ---- the counters ----

struct CounterCase {
  int hol, katt, koci;
  const char* field_text;
  const char* click_text;
  int katt_after;
};

class Counters : public ::testing::TestWithParam<CounterCase> {};

void counter_text(int x, int y, const char* s) {
  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(x, y, s);
}

// Where, from x0 leftwards, the yellow pixels of the rectangle are exactly
// the text s drawn at y; -1 when nowhere (the screen is changed there).
int text_found_at(int x0, int y, const char* s, int rx0, int ry0, int rx1, int ry1) {
  const auto seen = pixels_of(YELLOW, rx0, ry0, rx1, ry1);
  for (int x = x0; x >= rx0 + 5; --x) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(rx0, ry0, rx1, ry1);
    counter_text(x, y, s);
    if (!seen.empty() && pixels_of(YELLOW, rx0, ry0, rx1, ry1) == seen) return x;
  }
  return -1;
}

TEST_P(Counters, ShowFieldAndClicksWithLeadingZeros) {
  const CounterCase c = GetParam();
  const int d = divider(c.koci);
  int field_x = -1, clicks_x = -1, clicks_w = 0;
  ember out;
  RunResult r = run_player(
      hold_left_when_pinned(),
      [&] {
        srand_game(3);
        palya_inic();
        ember man = c.hol == 0 ? start_hero(c.koci) : hero_on(c.hol, c.koci);
        man.katt = std::int16_t(c.katt);
        out = board_and_throw(man, 11);
        // As far as the legend's bars: no digit of the count may be hidden.
        field_x = text_found_at(d + 100, 406, c.field_text, d + 95, 402, 444, 438);
        clicks_x = text_found_at(d + 140, 441, c.click_text, d + 95, 439, 444, 477);
        clicks_w = textwidth(c.click_text);
      },
      board_options());
  ASSERT_TRUE(r.returned) << r.exit_status;
  EXPECT_EQ(field_x, d + 100) << c.field_text;
  if (std::strlen(c.click_text) == 3) {
    EXPECT_EQ(clicks_x, d + 140) << c.click_text;
  } else {
    // A long count moves left, clear of the legend's edge at 420.
    EXPECT_GT(clicks_x, d + 95) << c.click_text;
    EXPECT_LE(clicks_x + clicks_w, 420) << c.click_text;
  }
  EXPECT_EQ(out.katt, c.katt_after);
}

INSTANTIATE_TEST_SUITE_P(Panel, Counters,
                         ::testing::Values(CounterCase{0, 57, 3, "0/50", "000",
                                                       0},  // a new game starts counting
                                           CounterCase{5, 7, 3, "05/50", "007", 7},
                                           CounterCase{23, 42, 2, "23/50", "042", 42},
                                           CounterCase{40, 117, 1, "40/50", "117", 117},
                                           CounterCase{12, 1234, 3, "12/50", "1234", 1234},
                                           CounterCase{12, 32767, 3, "12/50", "32767", 32767},
                                           CounterCase{12, 2000, 2, "12/50", "2000", 2000}));

// The three areas of the panel in their dots, the legend's own dots over
// the counters' blue ones, the STOP button and only as many dice as are
// played.
TEST(Panel, AreasLegendButtonAndDice) {
  struct Row {
    int top, bar, text;
  };
  const Row rows[4] = {
      {405, GREEN, GREEN}, {425, RED, RED}, {445, YELLOW, YELLOW}, {465, BLUE, LIGHTBLUE}};
  for (int koci = 1; koci <= 3; ++koci) {
    const int d = divider(koci), s = koci == 2 ? 60 : 90;
    std::set<std::pair<int, int>> blue_in_legend, blue_in_dice;
    unsigned dice_dot = 99, counter_dot = 99, legend_dot = 99, stop = 99, frame = 99;
    unsigned dividers[4] = {99, 99, 99, 99};
    int stop_text = 0, unplayed_brown = 0, bars_bad = 0, texts_missing = 0, tiles_bad = 0;
    RunResult r = run_player(
        hold_left_when_pinned(),
        [&] {
          palya_inic();
          board_and_throw(hero_on(1, koci), 5);
          dice_dot = getpixel(8, 472);
          counter_dot = getpixel(416, 472);
          legend_dot = getpixel(432, 472);
          frame = getpixel(1, 440);
          dividers[0] = getpixel(d, 478);
          dividers[1] = getpixel(d + 1, 478);
          dividers[2] = getpixel(420, 478);
          dividers[3] = getpixel(421, 478);
          blue_in_legend = pixels_of(BLUE, 422, 402, 637, 477);
          blue_in_dice = pixels_of(BLUE, 2, 402, d - 1, 477);
          stop = getpixel(s - 22, 460);
          stop_text = int(pixels_of(WHITE, s - 15, 455, s + 15, 468).size());
          for (int k = koci; k < 3; ++k)
            unplayed_brown += int(pixels_of(BROWN, kocx[k], 406, kocx[k] + 40, 446).size());
          for (const Row& row : rows) {
            bars_bad += int(pixels_of(row.bar, 445, row.top, 450, row.top + 10).size()) != 66;
            bars_bad += !pixels_of(row.bar, 440, row.top, 444, row.top + 10).empty();
            texts_missing += pixels_of(row.text, 490, row.top - 8, 600, row.top + 8).empty();
          }
          // Between the bar and the name, the kind's sign on a little field
          // of its colour (drawn over last: this changes the screen).
          for (const Row& row : rows)
            tiles_bad += !shows_exactly(row.bar, 458, row.top - 3, 482, row.top + 12, [&] {
              setfillstyle(SOLID_FILL, row.bar);
              bar(463, row.top - 2, 476, row.top + 11);
              jel_rajz(465, row.top - 1, row.bar, false);
            });
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    EXPECT_EQ(dice_dot, unsigned(DARKGRAY)) << koci;
    EXPECT_EQ(counter_dot, unsigned(BLUE)) << koci;
    EXPECT_EQ(legend_dot, unsigned(DARKGRAY)) << koci;
    EXPECT_EQ(frame, unsigned(DARKGRAY)) << koci << ": the frame is three pixels wide";
    for (unsigned c : dividers) EXPECT_EQ(c, unsigned(DARKGRAY)) << koci;
    std::set<std::pair<int, int>> blue_bar;
    for (int y = 465; y <= 475; ++y)
      for (int x = 445; x <= 450; ++x) blue_bar.insert({x, y});
    // The text pieces' sign stands on a little blue field of its own.
    for (int y = 463; y <= 476; ++y)
      for (int x = 463; x <= 476; ++x) blue_in_legend.erase({x, y});
    EXPECT_EQ(blue_in_legend, blue_bar) << koci << ": the legend's dots cover the blue ones";
    EXPECT_TRUE(blue_in_dice.empty()) << koci;
    EXPECT_EQ(stop, unsigned(RED)) << koci;
    EXPECT_GT(stop_text, 10) << koci;
    EXPECT_EQ(unplayed_brown, 0) << koci;
    EXPECT_EQ(bars_bad, 0) << koci;
    EXPECT_EQ(texts_missing, 0) << koci;
    EXPECT_EQ(tiles_bad, 0) << koci;
  }
}

// ---- stopping the dice ----

TEST(Spin, EveryDieShowsAFaceBeforeTheFirstReading) {
  for (int koci = 1; koci <= 3; ++koci) {
    int draws = -1, faces[3] = {};
    ember out;
    RunResult r = run_player(
        hold_left_when_pinned(),
        [&] {
          palya_inic();
          out = board_and_throw(hero_on(1, koci), 21);
          draws = draws_since(21);
          for (int k = 0; k < koci; ++k) faces[k] = face_on_screen(k);
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    // The button is down from the first pass on, yet that pass turns every die.
    EXPECT_EQ(draws, koci);
    const std::vector<int> v = random_sequence(21, 6, koci);
    int sum = 0;
    for (int k = 0; k < koci; ++k) {
      EXPECT_EQ(faces[k], v[std::size_t(k)] + 1) << koci << " dice, die " << k;
      sum += faces[k];
    }
    EXPECT_EQ(out.hol, 1 + sum);
  }
}

// Which pass and die the stop came at, told by the generator, and whether
// the faces and the walk agree with it.
struct Stop {
  int turns = -1;
  bool faces_agree = false;
};

Stop stop_after_press(int button, std::uint32_t after_ms, std::uint32_t hold_ms) {
  Stop st;
  ember out;
  RunResult r = run_player(
      press_when_pinned(button, after_ms, hold_ms),
      [&] {
        palya_inic();
        out = board_and_throw(hero_on(1, 3), 77);
        st.turns = draws_since(77);
        if (st.turns < 3) return;
        // Die k last turned at the largest turn below `turns` that is its own.
        const std::vector<int> v = random_sequence(77, 6, st.turns);
        int sum = 0;
        st.faces_agree = true;
        for (int k = 0; k < 3; ++k) {
          int j = st.turns - 1;
          while (j % 3 != k) --j;
          st.faces_agree = st.faces_agree && face_on_screen(k) == v[std::size_t(j)] + 1;
          sum += v[std::size_t(j)] + 1;
        }
        st.faces_agree = st.faces_agree && out.hol == 1 + sum;
      },
      board_options());
  EXPECT_TRUE(r.returned) << r.exit_status;
  return st;
}

TEST(Spin, LeftClickStopsAtOnceLeavingTheLaterDice) {
  int mid_pass = 0;
  for (std::uint32_t t = 300; t < 400; t += 10) {
    const Stop st = stop_after_press(BUTTON_LEFT, t, 30);
    EXPECT_TRUE(st.faces_agree) << "press at " << t;
    EXPECT_GT(st.turns, 3) << "press at " << t;
    if (st.turns % 3 != 0) ++mid_pass;
  }
  EXPECT_GT(mid_pass, 0) << "no left click landed before the last die of a pass";
}

// A pass of three dice takes their three pauses of 10 ms and their
// drawing: the reading after each pause waits for nothing more.
TEST(Spin, ThreeDiceMakeAPassInThirtyMillisecondsAndTheirDrawing) {
  const Stop early = stop_after_press(BUTTON_RIGHT, 330, 30);
  const Stop late = stop_after_press(BUTTON_RIGHT, 1830, 30);
  ASSERT_GT(early.turns, 3);
  const int passes = (late.turns - early.turns) / 3;
  ASSERT_GT(passes, 0);
  const double pass_ms = 1500.0 / passes;
  EXPECT_GE(pass_ms, 30.0);
  EXPECT_LE(pass_ms, 34.0);
}

// Any press but the left button alone lets the pass finish first.
TEST(Spin, OtherButtonsStopOnlyAtTheEndOfThePass) {
  struct Case {
    const char* name;
    int buttons;
  } cases[] = {
      {"right", BUTTON_RIGHT},
      {"middle", BUTTON_MIDDLE},
      {"left and right", BUTTON_LEFT | BUTTON_RIGHT},
  };
  for (const Case& c : cases)
    for (std::uint32_t t = 300; t < 400; t += 10) {
      const Stop st = stop_after_press(c.buttons, t, 200);
      EXPECT_TRUE(st.faces_agree) << c.name << " pressed at " << t;
      EXPECT_GT(st.turns, 3) << c.name << " pressed at " << t;
      EXPECT_EQ(st.turns % 3, 0) << c.name << " pressed at " << t << ": " << st.turns << " turns";
    }
}

TEST(Spin, EscGivesTheGameUpAtOnce) {
  ember out;
  DrawState s;
  bool shown = false, pinned = false;
  unsigned box_shadow = 99;
  RunResult r = run_script(
      "wait 500\nkey esc\nwait 5000\n",
      [&] {
        srand_game(4);
        out = board_and_throw(start_hero(3), 4);
        s = draw_state();
        const MouseDriverState& m = platform_mouse_state();
        shown = m.shown;
        pinned = m.min_x == 109 && m.max_x == 109 && m.min_y == 464 && m.max_y == 464;
        box_shadow = getpixel(625, 395);
      },
      board_options());
  ASSERT_TRUE(r.returned) << r.exit_status;
  EXPECT_EQ(out.hol, -1);
  EXPECT_EQ(out.x, 20);
  EXPECT_EQ(out.y, 0);
  EXPECT_LT(r.end_ms, 600u);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(pinned);
  EXPECT_EQ(box_shadow, unsigned(BLACK));
  EXPECT_EQ(s.color, LIGHTBLUE);  // the panel as it was while spinning
}

// The cursor kept to the STOP button's column.
bool on_stop() {
  const MouseDriverState& m = platform_mouse_state();
  return m.shown && m.min_x == m.max_x;
}

// The key is looked at before the stop: Esc that comes with a left press
// still gives the game up, and the dice are not walked. (After a task the
// dice take Esc once they have spun 600 ms.)
TEST(Spin, EscWithALeftPressStillGivesTheGameUp) {
  for (std::uint32_t after : {700u, 705u, 713u, 727u}) {
    ember out;
    int draws = -1;
    bool walked = true;
    Player p;
    p.until(on_stop, kForever, 1).wait(after).press(BUTTON_LEFT).key(KEY_ESC).wait(20001).end();
    RunResult r = run_player(
        as_input(p),
        [&] {
          palya_inic();
          out = board_and_throw(hero_on(1, 3), 9);
          draws = draws_since(9);
          walked = !field_plain(palya[2]);
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    EXPECT_EQ(out.hol, -1) << "press and Esc at " << after;
    EXPECT_FALSE(walked) << after;
    EXPECT_GT(draws, 3) << after;
  }
}

// A task given up with two quick Esc: the second meets the next throw's
// dice. Right after a task they take Esc only once they have spun 600 ms;
// a game's first throw takes it at once. A dropped Esc leaves the dice
// spinning until a click.
TEST(Spin, AfterATaskEscCountsOnlyOnceTheDiceHaveSpun600Ms) {
  const struct {
    int hol;
    std::uint32_t esc_ms;  // after the cursor is pinned on STOP
    bool gives_up;
  } cases[] = {
      {0, 20, true},    {0, 150, true},  {1, 20, false},  {1, 150, false},
      {12, 550, false}, {12, 650, true}, {30, 900, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("hol " + std::to_string(c.hol) + ", Esc at " + std::to_string(c.esc_ms));
    ember out;
    // Esc; still spinning a second later, a click stops them; one more
    // click ends the task box's wait.
    Player p;
    p.until(on_stop, kForever, 1).wait(c.esc_ms).key(KEY_ESC);
    p.wait(1200 - c.esc_ms).click_here(BUTTON_LEFT, 12000 - 1230);
    p.click_here(BUTTON_LEFT, 20001 - 12030).end();
    RunResult r = run_player(
        as_input(p),
        [&] {
          palya_inic();
          out = board_and_throw(c.hol == 0 ? start_hero(3) : hero_on(c.hol, 3), 9);
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    if (c.gives_up) {
      EXPECT_EQ(out.hol, -1);
    } else {
      EXPECT_GT(out.hol, c.hol) << "the dice should have gone on to the click";
      EXPECT_NE(out.feladat, 4);
    }
  }
}

TEST(Spin, OtherKeysAreDroppedWhileSpinningAndKeptAfterwards) {
  ember out;
  bool key_left = false;
  int key = 0;
  RunResult r = run_script(
      "wait 300\nkey space\nwait 200\nclick 109 464\nwait 100\nkey enter\nwait 9000\nclick 300 "
      "300\n",
      [&] {
        palya_inic();
        out = board_and_throw(hero_on(1, 3), 8);
        key_left = bioskey(1) != 0;
        if (key_left) key = bioskey(0);
      },
      board_options());
  ASSERT_TRUE(r.returned) << r.exit_status;
  EXPECT_GT(out.hol, 1);
  EXPECT_TRUE(key_left);
  EXPECT_EQ(key, KEY_ENTER);
  EXPECT_FALSE(bioskey(1) != 0) << "space should have been dropped";
}

// ---- the sum ----

struct SumCase {
  int koci;
  int plus_x[2];  // 0: none
  int eq_x;       // 0: none
  int sum_x;      // 0: none
};

TEST(Sum, DrawnBetweenTheDiceForTwoAndThree) {
  const SumCase cases[] = {{1, {0, 0}, 0, 0}, {2, {56, 0}, 116, 130}, {3, {56, 116}, 176, 185}};
  for (const SumCase& c : cases) {
    std::set<std::pair<int, int>> seen, want;
    int sum = 0;
    ember out;
    RunResult r = run_player(
        hold_left_when_pinned(),
        [&] {
          palya_inic();
          out = board_and_throw(hero_on(1, c.koci), 31);
          for (int k = 0; k < c.koci; ++k) sum += face_on_screen(k);
          auto outside_dice = [&] {
            std::set<std::pair<int, int>> p;
            for (auto xy : pixels_of(YELLOW, 2, 402, divider(c.koci) - 1, 477)) {
              bool on_die = false;
              for (int k = 0; k < c.koci; ++k)
                on_die = on_die || (xy.first >= kocx[k] && xy.first <= kocx[k] + 40 &&
                                    xy.second >= 406 && xy.second <= 446);
              if (!on_die) p.insert(xy);
            }
            return p;
          };
          seen = outside_dice();
          setfillstyle(SOLID_FILL, BLACK);
          bar(2, 402, divider(c.koci) - 1, 477);
          setcolor(YELLOW);
          settextjustify(LEFT_TEXT, BOTTOM_TEXT);
          settextstyle(SMALL_FONT, HORIZ_DIR, 1);
          for (int x : c.plus_x)
            if (x) outtextxy(x, 432, "+");
          if (c.eq_x) outtextxy(c.eq_x, 432, "=");
          settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
          if (c.sum_x) outtextxy(c.sum_x, 436, std::to_string(sum).c_str());
          want = outside_dice();
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    EXPECT_EQ(out.hol, 1 + sum) << c.koci << " dice";
    EXPECT_EQ(seen, want) << c.koci << " dice";
    if (c.koci == 1) {
      EXPECT_TRUE(seen.empty());
    }
  }
}

// ---- the walk and the bicycle ----

TEST(Walk, From45WithSevenStepsToTheBicycle) {
  ember in, out;
  bool numbers_gone = false, four_on_49 = false;
  unsigned box_shadow = 99;
  RunResult r = run_player(
      press_when_pinned(BUTTON_LEFT, 0, 100, 0),
      [&] {
        const unsigned seed = seed_for_sum(2, 7);
        palya_inic();
        in = hero_on(45, 2);
        out = board_and_throw(in, seed);
        numbers_gone = field_plain(palya[46]) && field_plain(palya[47]) && field_plain(palya[48]);
        const PALYAKEP& m = palya[49];
        four_on_49 = shows_exactly(step_of(m.szin).step_colour, m.x + 1, m.y + 1, m.x + 48,
                                   m.y + 48, [&] { step_number(m, 4); });
        box_shadow = getpixel(625, 395);
      },
      board_options());
  // No wait for a click: the player gave none after the stop.
  ASSERT_TRUE(r.returned) << r.exit_status << " at " << r.end_ms << " hol " << out.hol;
  EXPECT_EQ(out.feladat, 4);
  EXPECT_EQ(out.hol, 45);
  EXPECT_EQ(out.x, in.x);
  EXPECT_EQ(out.y, in.y);
  EXPECT_TRUE(numbers_gone);
  EXPECT_TRUE(four_on_49);
  EXPECT_EQ(box_shadow, unsigned(BLACK));
}

TEST(Walk, From49EveryThrowEndsBeforeAnyStep) {
  for (int koci = 1; koci <= 3; ++koci) {
    ember in, out;
    bool board_unchanged = false;
    RunResult r = run_player(
        press_when_pinned(BUTTON_LEFT, 100, 30, 0),
        [&] {
          palya_inic();
          in = hero_on(49, koci);
          palyakep(in);
          static Framebuffer before;
          std::memcpy(&before, &platform_framebuffer(), sizeof before);
          out = dobunk(in);
          board_unchanged =
              std::memcmp(&before, &platform_framebuffer(), sizeof(before.px[0]) * 380) == 0;
        },
        board_options());
    ASSERT_TRUE(r.returned) << r.exit_status;
    EXPECT_EQ(out.feladat, 4);
    EXPECT_EQ(out.hol, 49);
    EXPECT_EQ(out.x, in.x);
    EXPECT_EQ(out.y, in.y);
    EXPECT_TRUE(board_unchanged) << koci << " dice";
  }
}

TEST(Walk, LandingExactlyOn49IsAnOrdinaryLanding) {
  ember out;
  RunResult r = run_player(
      hold_left_when_pinned(),
      [&] {
        const unsigned seed = seed_for_sum(2, 6);
        palya_inic();
        out = board_and_throw(hero_on(43, 2), seed);
      },
      board_options());
  ASSERT_TRUE(r.returned) << r.exit_status;
  EXPECT_EQ(out.hol, 49);
  EXPECT_EQ(out.feladat, step_of(palya[49].szin).feladat);
  EXPECT_EQ(out.x, 179);
  EXPECT_EQ(out.y, 195);
}

TEST(Walk, FirstThrowLeavesTheStartForAField) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    ember out;
    unsigned corner_hair = 99, corner_shadow = 99;
    RunResult r = run_player(
        hold_left_when_pinned(),
        [&] {
          srand_game(seed);
          out = board_and_throw(start_hero(3), seed);
          corner_hair = getpixel(30, 3);
          corner_shadow = getpixel(10, 60);
        },
        board_options(seed));
    ASSERT_TRUE(r.returned) << r.exit_status;
    ASSERT_GE(out.hol, 3);
    ASSERT_LE(out.hol, 18);
    EXPECT_NE(out.x, 20);
    EXPECT_NE(out.y, 0);
    EXPECT_EQ(out.x, palya[out.hol].x + 9);
    EXPECT_EQ(out.y, palya[out.hol].y - 5);
    EXPECT_EQ(corner_hair, unsigned(BLACK)) << "the hero is wiped from the corner";
    EXPECT_EQ(corner_shadow, unsigned(BLACK)) << "and his shadow";
  }
}

// ---- the task box ----

class TaskBox : public ::testing::TestWithParam<Step> {};

TEST_P(TaskBox, NamesTheKindInItsColours) {
  const Step k = GetParam();
  ember out;
  DrawState s;
  bool number_ok = false, title_ok = false;
  unsigned corner = 99, far_corner = 99, shadow = 99, beyond = 99;
  RunResult r = run_player(
      press_when_pinned(BUTTON_LEFT, 0, 100, 4000),
      [&] {
        const unsigned seed = seed_for_sum(1, 4);
        palya_inic();
        palya[5].szin = k.szin;  // the landing field, in the top row clear of the box
        out = board_and_throw(hero_on(1, 1), seed);
        s = draw_state();
        corner = getpixel(22, 91);
        far_corner = getpixel(618, 389);
        shadow = getpixel(628, 399);
        beyond = getpixel(21, 90);
        number_ok = shows_exactly(k.step_colour, palya[5].x + 1, 1, palya[5].x + 48, 48,
                                  [&] { step_number(palya[5], 4); });
        title_ok = shows_exactly(k.title_colour, 40, 200, 600, 275, [&] {
          settextjustify(CENTER_TEXT, CENTER_TEXT);
          setcolor(k.title_colour);
          settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
          outtextxy(320, 230, k.title);
          // The kind's sign twice as large, 12 pixels before the name.
          jel_rajz(320 - textwidth(k.title) / 2 - 32, 220, k.szin, true);
          settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
          outtextxy(320, 260, "Kattints egyet!");
        });
      },
      board_options());
  ASSERT_TRUE(r.returned) << r.exit_status;
  EXPECT_EQ(out.hol, 5);
  EXPECT_EQ(out.feladat, k.feladat);
  EXPECT_EQ(out.x, 279);
  EXPECT_EQ(out.y, -5);
  EXPECT_TRUE(number_ok);
  EXPECT_TRUE(title_ok);
  EXPECT_EQ(corner, unsigned(k.szin));
  EXPECT_EQ(far_corner, unsigned(k.szin));
  EXPECT_EQ(shadow, unsigned(DARKGRAY));
  EXPECT_EQ(beyond, unsigned(BLACK));
  // Ready for the task that follows.
  EXPECT_EQ(s.font, DEFAULT_FONT);
  EXPECT_EQ(s.charsize, 1);
  EXPECT_EQ(s.hjust, LEFT_TEXT);
  EXPECT_EQ(s.vjust, TOP_TEXT);
  EXPECT_FALSE(platform_mouse_state().shown);
  // The throw ended on the click, not before.
  EXPECT_GE(r.end_ms, 4000u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskBox, ::testing::ValuesIn(steps));

}  // namespace
