// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks on the game's own pictures: every piece fills its hole, every
// county settles, played by a player who acts only through the mouse.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tasks/text_file.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

// The game's data folder; ZUBO_TEST_DATA points elsewhere, for pictures just
// built and not yet in place.
std::string data_dir() {
  const char* d = std::getenv("ZUBO_TEST_DATA");
  return d && *d ? d : ZUBO_DATA_DIR;
}

bool have(const char* name) {
  struct stat st;
  return stat((data_dir() + "/" + name).c_str(), &st) == 0;
}

class RealPictures : public ::testing::TestWithParam<int> {};

TEST_P(RealPictures, EveryPieceFillsItsHole) {
  const int feladat = GetParam();
  if (!have(feladat == 3 ? "a19f.bmp" : "15.bmp")) GTEST_SKIP() << "the pictures are not built";
  // Six pieces a task: a few seeds go through every picture of the set.
  for (unsigned seed = 1; seed <= 10; ++seed) {
    PictureLog log;
    auto solved = std::make_shared<Framebuffer>();
    Player pl;
    pl.then = [&](Player& p) {
      solve_picture_step(p, &log, [&] { *solved = platform_framebuffer(); });
    };
    const auto [r, run] = play_task(pl, feladat, 45, seed * 101, data_dir());
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(r.p, log.clicks);
    EXPECT_EQ(r.m, picture_task_view.kepszam + log.shares);
    PictureTaskView v = picture_task_view;
    expect_pieces_fit(*solved, v, feladat == 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, RealPictures, ::testing::Values(0, 3),
                         [](const auto& tp) { return tp.param == 0 ? "figures" : "animals"; });

// Every text of the game's file fits the panel, and a faultless player
// needs its three clicks.
TEST(Tasks, RealTextsFit) {
  if (!have("text.txt") || !have("oksa.bmp")) GTEST_SKIP() << "the text file is not built";
  RunOptions opt;
  opt.data_dir = data_dir();
  opt.graphics = false;
  std::set<int> seen;
  int textek = 0;
  run_script(
      "",
      [&] {
        for (unsigned seed = 1; seed <= 400; ++seed) {
          srand_game(seed * 7919);
          text_valasztas v;
          ASSERT_EQ(text_valaszt(v), text_hiba::jo) << "seed " << seed;
          textek = v.textek;
          seen.insert(v.i);
        }
      },
      opt);
  EXPECT_GT(textek, 1);
  EXPECT_EQ(int(seen.size()), textek) << "every text was chosen at least once";

  for (unsigned seed : {3u, 30u}) {
    Player pl;
    pl.then = [](Player& p) {
      if (text_task_view.active) return solve_text_step(p);
      if (text_task_view.kesz == 2) p.click(320, 240);
    };
    const auto [r, run] = play_task(pl, 2, 0, seed, data_dir());
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(r.p, 3);
  }
}

// Every county settles at its place with one click at its corner.
TEST(Tasks, RealCountiesSettle) {
  if (!have("hungary1.bmp") || !have("m19.bmp")) GTEST_SKIP() << "the map is not built";
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 60 && seen.size() < 19; ++seed) {
    Player pl;
    pl.then = [](Player& p) { solve_county_step(p); };
    const auto [r, run] = play_task(pl, 1, 0, seed * 13, data_dir());
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(r.p, 1);
    EXPECT_EQ(r.m, 1);
    seen.insert(county_task_view.i);
  }
  EXPECT_EQ(seen.size(), 19u);
}

}  // namespace
