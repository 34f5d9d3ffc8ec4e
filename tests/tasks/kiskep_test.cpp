// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-placing task, played through the mouse on small fixture
// pictures whose shapes the tests know.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "pictures/bmpbe.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

const std::string& fixtures() {
  static const std::string dir = task_fixture_dir("pictures");
  return dir;
}

using Outcome = TaskRun;

Outcome play(int feladat, int hol, unsigned seed, Player& pl, const std::string& dir = fixtures(),
             const std::function<void()>& after = nullptr) {
  return play_task(pl, feladat, hol, seed, dir, after);
}

// A step that waits for the selection phase.
Player::Step when_selecting(std::function<void(Player&)> fn) {
  return [fn](Player& pl) {
    if (!picture_task_view.active || picture_task_view.emekep != 7) return pl.again();
    fn(pl);
  };
}
Player::Step when_lifted(std::function<void(Player&)> fn) {
  return [fn](Player& pl) {
    if (!picture_task_view.active || picture_task_view.emekep == 7) return pl.again();
    fn(pl);
  };
}

void lift(Player& pl, int i) {
  const kiskep& k = picture_task_view.k[i];
  pl.click(k.x + 20, k.y + 20);
}

void turn_to(Player& pl, int to) {
  int t = turns_needed(picture_task_view.igy_all, to);
  for (int i = 0; i < t; ++i) pl.click_here(BUTTON_RIGHT, 40);
}

// Black pixels in the rectangle, both corners included.
int pixels_black(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += getpixel(x, y) == BLACK;
  return n;
}

// What the task draws at random, in the order it draws it.
struct Drawn {
  int kepszam = 0, ossz = 0, panel = 0;
  int sor[6]{}, place[6]{}, allas[6]{}, hole[6]{};
};

Drawn replay(unsigned seed, int hol, int lehet) {
  static const int isz[4] = {BLUE, RED, DARKGRAY, LIGHTBLUE};
  Drawn s;
  srand_game(seed);
  if (hol < 10) {
    s.kepszam = 1 + random(2);
    s.ossz = s.kepszam + random(2) + 1;
  } else if (hol < 20) {
    s.kepszam = 2 + random(2);
    s.ossz = s.kepszam + random(2) + 1;
  } else if (hol < 40) {
    s.kepszam = 3 + random(3);
    s.ossz = std::min(6, s.kepszam + random(3));
  } else {
    s.kepszam = 4 + random(3);
    s.ossz = 6;
  }
  s.panel = isz[random(4)];
  bool used[20] = {};
  for (int i = 0; i < s.ossz; ++i) {
    int j;
    do j = random(lehet);
    while (used[j]);
    used[j] = true;
    s.sor[i] = j;
  }
  bool taken[6] = {};
  for (int i = 0; i < s.ossz; ++i) {
    int j;
    do j = random(s.ossz);
    while (taken[j]);
    taken[j] = true;
    s.place[i] = j;
    s.allas[i] = random(4);
  }
  bool holed[6] = {};
  for (int i = 0; i < s.kepszam; ++i) {
    int h;
    do h = random(s.ossz);
    while (holed[h]);
    holed[h] = true;
    s.hole[i] = h;
  }
  return s;
}

const int places[6][2] = {{10, 322}, {160, 322}, {320, 322}, {490, 322}, {490, 10}, {480, 170}};
const int holes[6][2] = {{10, 20}, {160, 20}, {320, 20}, {10, 170}, {160, 170}, {320, 170}};

struct Band {
  int hol, kep_lo, kep_hi;
  bool six;  // always six pieces
};

class SizeBands : public ::testing::TestWithParam<Band> {};

// The set-up draws the task's size, pictures, places, orientations and holes
// in that order, with no picture twice and decoys only as the band allows.
TEST_P(SizeBands, SetUpFollowsTheDrawsInOrder) {
  const Band b = GetParam();
  for (int feladat : {0, 3}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      PictureTaskView seen;
      Player pl;
      pl.steps = {when_selecting([&](Player& p) {
        seen = picture_task_view;
        p.key(KEY_ESC);
      })};
      Outcome o = play(feladat, b.hol, seed, pl);
      ASSERT_TRUE(o.run.returned);
      EXPECT_EQ(o.r.p, -1);
      EXPECT_GE(seen.kepszam, b.kep_lo);
      EXPECT_LE(seen.kepszam, b.kep_hi);
      if (b.six) {
        EXPECT_EQ(seen.ossz, 6);
      } else if (b.hol < 20) {
        EXPECT_GE(seen.ossz, seen.kepszam + 1);
        EXPECT_LE(seen.ossz, seen.kepszam + 2);
      } else {
        EXPECT_GE(seen.ossz, seen.kepszam);
        EXPECT_LE(seen.ossz, std::min(6, seen.kepszam + 2));
      }
      std::set<int> pictures;
      for (int i = 0; i < seen.ossz; ++i) pictures.insert(seen.k[i].mi_ez);
      EXPECT_EQ(int(pictures.size()), seen.ossz) << "a picture used twice";

      Drawn s = replay(seed, b.hol, feladat == 3 ? 20 : 16);
      ASSERT_EQ(s.kepszam, seen.kepszam);
      ASSERT_EQ(s.ossz, seen.ossz);
      EXPECT_EQ(int(getpixel(200, 5)), s.panel);
      for (int i = 0; i < s.ossz; ++i) {
        EXPECT_EQ(seen.k[i].mi_ez, s.sor[i]);
        EXPECT_EQ(seen.k[i].x, places[s.place[i]][0]);
        EXPECT_EQ(seen.k[i].y, places[s.place[i]][1]);
        EXPECT_EQ(seen.k[i].allas, s.allas[i]);
      }
      for (int i = 0; i < s.kepszam; ++i) {
        EXPECT_EQ(seen.k[i].lyuk[0], holes[s.hole[i]][0]);
        EXPECT_EQ(seen.k[i].lyuk[1], holes[s.hole[i]][1]);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Picture, SizeBands,
                         ::testing::Values(Band{0, 1, 2, false}, Band{9, 1, 2, false},
                                           Band{10, 2, 3, false}, Band{19, 2, 3, false},
                                           Band{20, 3, 5, false}, Band{39, 3, 5, false},
                                           Band{40, 4, 6, true}, Band{45, 4, 6, true}));

}  // namespace

namespace {

struct Faultless {
  int feladat, hol;
  unsigned seed;
};

class FaultlessPlay : public ::testing::TestWithParam<Faultless> {};

// A faultless player's clicks are the turns and one drop per hole; the
// minimum is one per hole plus each lift's distance.
TEST_P(FaultlessPlay, ScoresAndFits) {
  const Faultless c = GetParam();
  PictureLog log;
  auto solved = std::make_shared<Framebuffer>();
  Player pl;
  pl.then = [&](Player& p) {
    solve_picture_step(p, &log, [&] { *solved = platform_framebuffer(); });
  };
  Outcome o = play(c.feladat, c.hol, c.seed, pl);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(o.r.p, log.clicks);
  EXPECT_EQ(o.r.m, picture_task_view.kepszam + log.shares);
  EXPECT_EQ(picture_task_view.johelyen, picture_task_view.kepszam);
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
  PictureTaskView final_view = picture_task_view;
  expect_pieces_fit(*solved, final_view, c.feladat == 3);
}

INSTANTIATE_TEST_SUITE_P(Picture, FaultlessPlay,
                         ::testing::Values(Faultless{0, 0, 3}, Faultless{3, 0, 4},
                                           Faultless{0, 15, 5}, Faultless{3, 25, 6},
                                           Faultless{0, 45, 7}, Faultless{3, 45, 8}));

// The tick over the solved task stays in sight on every panel: yellow on
// the red one.
TEST(Picture, TheTickIsYellowOnTheRedPanel) {
  for (int want_panel : {RED, BLUE}) {
    unsigned seed = 1;
    run_script("", [&] {
      while (replay(seed, 0, 16).panel != want_panel) ++seed;
    });
    const int tick = want_panel == RED ? YELLOW : RED;
    int on_panel = -1, found = 0;
    Player pl;
    pl.then = [](Player& p) { solve_picture_step(p, nullptr, nullptr); };
    Outcome o = play(0, 0, seed, pl, fixtures(), [&] {
      on_panel = int(getpixel(200, 5));
      // Two places of the long stroke over the panel.
      for (auto [x, y] : {std::pair{450, 140}, std::pair{340, 250}})
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) found += getpixel(x + dx, y + dy) == unsigned(tick);
    });
    ASSERT_TRUE(o.run.returned);
    EXPECT_EQ(on_panel, want_panel);
    EXPECT_GT(found, 4) << "panel " << want_panel;
  }
}

// Holes of orientation 1 and 0 shown in 3 and 1: the minimum is 5 while a
// faultless player needs 7 clicks.
TEST(Picture, ScoringExample) {
  unsigned seed = 0;
  // Find a seed whose draws give exactly that task.
  RunOptions opt;
  opt.data_dir = fixtures();
  run_script(
      "",
      [&] {
        for (unsigned s = 1; s < 200000 && seed == 0; ++s) {
          Drawn st = replay(s, 0, 16);
          if (st.kepszam != 2 || st.allas[0] != 1 || st.allas[1] != 0) continue;
          if (random(4) == 3 && random(4) == 1) seed = s;  // the two lifts
        }
      },
      opt);
  ASSERT_NE(seed, 0u);
  PictureLog log;
  Player pl;
  pl.then = [&](Player& p) { solve_picture_step(p, &log); };
  Outcome o = play(0, 0, seed, pl);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(picture_task_view.mennyi[0], 2);
  EXPECT_EQ(picture_task_view.mennyi[1], 1);
  EXPECT_EQ(o.r.m, 5);
  EXPECT_EQ(o.r.p, 7);
}

struct Drop {
  int dx, dy;
  bool placed;
};

class DropNearHole : public ::testing::TestWithParam<Drop> {};

TEST_P(DropNearHole, PlacesWithinNinePixels) {
  const Drop d = GetParam();
  PictureTaskView after;
  int turns = 0;
  Player pl;
  pl.steps = {
      when_selecting([](Player& p) { lift(p, 0); }),
      when_lifted([&](Player& p) {
        const kiskep& k = picture_task_view.k[0];
        turns = turns_needed(picture_task_view.igy_all, k.allas);
        turn_to(p, k.allas);
        p.click(k.lyuk[0] + d.dx, k.lyuk[1] + d.dy);
      }),
      [&](Player& p) {
        after = picture_task_view;
        p.key(KEY_ESC);
      },
  };
  play(0, 45, 11, pl);
  EXPECT_EQ(after.akcio, turns + 1);
  if (d.placed) {
    EXPECT_EQ(after.k[0].kesz, IGAZ);
    EXPECT_EQ(after.emekep, 7);
  } else {
    EXPECT_EQ(after.k[0].kesz, HAMIS);
    EXPECT_EQ(after.emekep, 0) << "the piece stays on the pointer";
  }
}

INSTANTIATE_TEST_SUITE_P(Picture, DropNearHole,
                         ::testing::Values(Drop{9, 9, true}, Drop{-9, -9, true}, Drop{0, 0, true},
                                           Drop{10, 0, false}, Drop{0, 10, false},
                                           Drop{-10, 0, false}, Drop{0, -10, false}));

// On the corner but turned wrong, a drop only counts; turned right, the
// next drop there places the piece.
TEST(Picture, WrongOrientationOnlyCounts) {
  PictureTaskView wrong, right;
  int first_turns = 0;
  Player pl;
  pl.steps = {
      when_selecting([](Player& p) { lift(p, 0); }),
      when_lifted([&](Player& p) {
        const kiskep& k = picture_task_view.k[0];
        first_turns = turns_needed(picture_task_view.igy_all, (k.allas + 1) % 4);
        turn_to(p, (k.allas + 1) % 4);
        p.click(k.lyuk[0], k.lyuk[1]);
      }),
      [&](Player& p) {
        wrong = picture_task_view;
        for (int i = 0; i < 3; ++i) p.click_here(BUTTON_RIGHT, 40);
        p.click_here();
      },
      [&](Player& p) {
        right = picture_task_view;
        p.key(KEY_ESC);
      },
  };
  play(0, 45, 12, pl);
  EXPECT_EQ(wrong.k[0].kesz, HAMIS);
  EXPECT_EQ(wrong.emekep, 0);
  EXPECT_EQ(wrong.akcio, first_turns + 1);
  EXPECT_EQ(right.k[0].kesz, IGAZ);
  EXPECT_EQ(right.akcio, first_turns + 1 + 3 + 1);
}

struct PutBack {
  int x, y;
  bool back;
};

class PutBackOutside : public ::testing::TestWithParam<PutBack> {};

// Outside (0, 0)-(470, 300) a drop puts the piece back at its place, turned
// as it was dropped; the rest of the screen is as before the lift.
TEST_P(PutBackOutside, OnlyOutsideThePanelArea) {
  const PutBack c = GetParam();
  auto before = std::make_shared<Framebuffer>();
  PictureTaskView lifted, after;
  Player pl;
  pl.steps = {
      when_selecting([&](Player& p) {
        *before = platform_framebuffer();
        lift(p, 0);
      }),
      when_lifted([&](Player& p) {
        lifted = picture_task_view;
        p.click(c.x, c.y);
      }),
      [&](Player& p) {
        after = picture_task_view;
        p.key(KEY_ESC);
      },
  };
  play(0, 45, 13, pl);
  EXPECT_EQ(after.akcio, 1);
  EXPECT_EQ(after.k[0].kesz, HAMIS);
  if (!c.back) {
    EXPECT_EQ(after.emekep, 0);
    return;
  }
  EXPECT_EQ(after.emekep, 7) << "back to choosing";
  // The piece lies at its place in the orientation it had on the pointer.
  const kiskep& k = lifted.k[0];
  Framebuffer now = platform_framebuffer();
  auto in_place_box = [&](int x, int y) {
    return x >= k.x - 1 && x <= k.x + 146 && y >= k.y && y <= k.y + 146;
  };
  int changed = 0;
  for (int y = 0; y < 470; ++y)
    for (int x = 0; x < 640; ++x)
      if (!in_place_box(x, y) && now.px[y][x] != before->px[y][x]) ++changed;
  EXPECT_EQ(changed, 0);
  cleardevice();
  bmpki(k.x, k.y, (std::to_string(k.mi_ez) + ".bmp").c_str(), lifted.igy_all);
  int bad = 0;
  for (int y = k.y; y <= k.y + 146; ++y)
    for (int x = k.x - 1; x <= k.x + 146; ++x)
      if (int(getpixel(x, y)) != now.px[y][x]) ++bad;
  EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Picture, PutBackOutside,
                         ::testing::Values(PutBack{471, 150, true}, PutBack{200, 301, true},
                                           PutBack{470, 300, false}));

// Turning is one way: from 3 a single right click gives 0.
TEST(Picture, TurnFromThreeToZeroIsOneClick) {
  PictureTaskView at3, at0;
  Player pl;
  pl.steps = {
      when_selecting([](Player& p) { lift(p, 0); }),
      when_lifted([](Player& p) { turn_to(p, 3); }),
      [&](Player& p) {
        at3 = picture_task_view;
        p.click_here(BUTTON_RIGHT);
      },
      [&](Player& p) {
        at0 = picture_task_view;
        p.key(KEY_ESC);
      },
  };
  play(0, 45, 14, pl);
  EXPECT_EQ(at3.igy_all, 3);
  EXPECT_EQ(at0.igy_all, 0);
  EXPECT_EQ(at0.akcio, at3.akcio + 1);
}

// A press in the box of a placed piece clears the prompt and chooses
// nothing; in the columns 160 to 170 the lower index not yet placed wins.
TEST(Picture, ChoosingSkipsPlacedPieces) {
  PictureTaskView after;
  bool strip_clear = false;
  int shared_choice = -1, expected_shared = -1;
  Player pl;
  pl.steps = {
      when_selecting([](Player& p) { lift(p, 0); }),
      when_lifted([](Player& p) { solve_picture_step(p, nullptr); }),
      when_selecting([&](Player& p) {
        const kiskep& k = picture_task_view.k[0];
        p.click(k.x + 20, k.y + 20);
      }),
      [&](Player& p) {
        after = picture_task_view;
        strip_clear = true;
        for (int x = 100; x < 400; ++x)
          for (int y = 470; y < 478; ++y)
            if (getpixel(x, y) != BLACK) strip_clear = false;
        for (int i = 0; i < after.ossz; ++i) {
          const kiskep& k = after.k[i];
          if (k.kesz == HAMIS && 165 >= k.x && 165 <= k.x + 160 && 330 >= k.y && 330 <= k.y + 150) {
            expected_shared = i;
            break;
          }
        }
        p.click(165, 330);
      },
      [&](Player& p) {
        shared_choice = picture_task_view.emekep;
        p.key(KEY_ESC);
      },
  };
  play(0, 45, 15, pl);
  ASSERT_EQ(after.k[0].kesz, IGAZ);
  EXPECT_EQ(after.emekep, 7);
  EXPECT_TRUE(strip_clear);
  ASSERT_NE(expected_shared, -1);
  EXPECT_EQ(shared_choice, expected_shared);
}

// Esc gives the task up at once, while choosing and while a piece is on the
// pointer, and every image goes back.
TEST(Picture, EscGivesUp) {
  for (bool lifted : {false, true}) {
    Player pl;
    std::uint32_t esc_at = 0;
    auto esc = [&](Player& p) {
      esc_at = p.now;
      p.key(KEY_ESC);
    };
    if (lifted)
      pl.steps = {when_selecting([](Player& p) { lift(p, 0); }), when_lifted(esc)};
    else
      pl.steps = {when_selecting(esc)};
    Outcome o = play(3, 30, 16, pl);
    ASSERT_TRUE(o.run.returned);
    EXPECT_EQ(o.r.p, -1);
    EXPECT_LT(o.run.end_ms, esc_at + 100);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
}

// Without room for the images the lift cannot go on: the task says so,
// waits for a key and is given up.
TEST(Picture, NoMemoryGivesUpAfterAKey) {
  auto message = std::make_shared<Framebuffer>();
  std::uint32_t key_at = 0;
  Player pl;
  pl.steps = {
      when_selecting([](Player& p) {
        platform_fail_allocations(true);
        lift(p, 0);
        p.wait(500);
      }),
      [&](Player& p) {
        *message = platform_framebuffer();
        key_at = p.now;
        p.key('x');
      },
  };
  Outcome o = play(0, 0, 17, pl);
  platform_fail_allocations(false);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(o.r.p, -1);
  EXPECT_GE(o.run.end_ms, key_at);
  int green = 0;
  for (int y = 100; y < 108; ++y)
    for (int x = 100; x < 280; ++x)
      if (message->px[y][x] == GREEN) ++green;
  EXPECT_GT(green, 100) << "\"Nincs elég memória!!!\" at (100, 100)";
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

// The panel ends in a one-pixel rim a pixel clear of its bottom and right
// edges, and the title stands in its lower right corner, yellow over a
// black shadow.
TEST(Picture, PanelRimAndShadowedTitle) {
  int panel = -1, rim_bad = 0, gap_bad = 0, title_bad = 0;
  Player pl;
  pl.steps = {when_selecting([&](Player& p) {
    panel = int(getpixel(200, 5));
    for (int y = 3; y <= 319; ++y) {
      rim_bad += getpixel(470, y) != unsigned(panel);
      gap_bad += getpixel(471, y) != BLACK;
    }
    for (int x = 3; x <= 470; ++x) {
      rim_bad += getpixel(x, 319) != unsigned(panel);
      gap_bad += getpixel(x, 320) != BLACK;
    }
    for (int y = 4; y <= 316; ++y)
      gap_bad += getpixel(468, y) != BLACK || getpixel(469, y) != BLACK;
    for (int x = 4; x <= 370; ++x) gap_bad += getpixel(x, 318) != BLACK;
    // The title's corner, drawn again on the bare panel, must look the same.
    Framebuffer seen = platform_framebuffer();
    setfillstyle(SOLID_FILL, panel);
    bar(380, 300, 467, 317);
    settextstyle(SMALL_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    const char* cim = "Síkidomok"_cp;
    const int w = textwidth(cim);
    setcolor(BLACK);
    outtextxy(467 - w, 310, cim);
    setcolor(YELLOW);
    outtextxy(466 - w, 309, cim);
    for (int y = 300; y <= 317; ++y)
      for (int x = 380; x <= 467; ++x) title_bad += getpixel(x, y) != seen.px[y][x];
    p.key(KEY_ESC);
  })};
  play(0, 45, 18, pl);
  ASSERT_NE(panel, -1);
  EXPECT_NE(panel, BLACK);
  EXPECT_EQ(rim_bad, 0);
  EXPECT_EQ(gap_bad, 0);
  EXPECT_EQ(title_bad, 0);
}

// Every lift adds its own distance to the piece's share of the minimum, a
// put-back included; turning a decoy costs the player and not the minimum.
TEST(Picture, ReliftsAddAgainAndDecoysCostOnlyThePlayer) {
  PictureLog log;
  int first_share = -1, decoy_share = -1, kepszam = 0;
  Player pl;
  pl.steps = {
      when_selecting([&](Player& p) {
        kepszam = picture_task_view.kepszam;
        lift(p, kepszam);  // hol 0 always has a decoy after the holed pieces
      }),
      when_lifted([&](Player& p) {
        decoy_share = std::abs(picture_task_view.igy_all - picture_task_view.k[kepszam].allas);
        p.click_here(BUTTON_RIGHT, 40);
        p.click(471, 150);
      }),
      when_selecting([](Player& p) { lift(p, 0); }),
      when_lifted([&](Player& p) {
        first_share = std::abs(picture_task_view.igy_all - picture_task_view.k[0].allas);
        p.click(200, 301);
      }),
  };
  pl.then = [&](Player& p) { solve_picture_step(p, &log); };
  Outcome o = play(0, 0, 28, pl);
  ASSERT_TRUE(o.run.returned);
  // The seed is chosen so that neither share is zero by chance.
  ASSERT_GT(first_share, 0);
  ASSERT_GT(decoy_share, 0);
  EXPECT_EQ(o.r.p, 3 + log.clicks);
  EXPECT_EQ(o.r.m, kepszam + first_share + log.shares);
}

// Esc is looked at before the buttons while choosing and after them while a
// piece is on the pointer: Esc that comes with a press lifts nothing, Esc
// that comes with the dropping press still lets the piece into its hole.
TEST(Picture, EscWithAPress) {
  for (bool lifted : {false, true}) {
    auto before = std::make_shared<Framebuffer>();
    int hole_x = 0, hole_y = 0, black_in_hole = -1, changed = -1;
    Player pl;
    auto press_with_esc = [](Player& p, int x, int y) {
      p.move(x, y);
      p.press(BUTTON_LEFT);
      p.key(KEY_ESC);
      p.wait(30);
      p.release(BUTTON_LEFT);
      p.wait(100);
    };
    if (lifted) {
      pl.steps = {when_selecting([](Player& p) { lift(p, 0); }), when_lifted([&](Player& p) {
                    const kiskep& k = picture_task_view.k[0];
                    hole_x = k.lyuk[0];
                    hole_y = k.lyuk[1];
                    turn_to(p, k.allas);
                    press_with_esc(p, hole_x, hole_y);
                  })};
    } else {
      pl.steps = {when_selecting([&](Player& p) {
        *before = platform_framebuffer();
        const kiskep& k = picture_task_view.k[0];
        press_with_esc(p, k.x + 20, k.y + 20);
      })};
    }
    Outcome o = play(0, 45, 19, pl, fixtures(), [&] {
      if (lifted) {
        black_in_hole = int(pixels_black(hole_x, hole_y, hole_x + 49, hole_y + 35));
      } else {
        changed = 0;
        const Framebuffer& now = platform_framebuffer();
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) changed += now.px[y][x] != before->px[y][x];
      }
    });
    ASSERT_TRUE(o.run.returned);
    EXPECT_EQ(o.r.p, -1);
    if (lifted) {
      EXPECT_EQ(black_in_hole, 0) << "the drop was taken before the key";
    } else {
      EXPECT_EQ(changed, 0) << "nothing is chosen, cleared or lifted";
    }
  }
}

}  // namespace
