// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games: board, throw and task until the bicycle, played through the
// mouse and keys on small fixture pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/screens.h"
#include "board/jatek.h"
#include "platform/dos.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/task_view.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

const std::string& game_dir() {
  static const std::string dir = [] {
    std::string d = task_fixture_dir("game");
    write_file(d + "/text.txt",
               "Piros a bicikli,\nkerek a kereke,\nmegyunk vele messze.\n@"
               "Ket kis kutya\nkergeti a labdat.\n@");
    write_game_fixtures(d);
    return d;
  }();
  return dir;
}

// On the board and the dice: a click now and then stops the dice and
// closes the task box.
void go_on(Player& p) { p.click_here(BUTTON_LEFT, 250); }

struct Game {
  ponty r{};
  RunResult run;
};

Game play_game(unsigned seed, Player& pl) {
  Game g;
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = game_dir();
  g.run = run_player(
      as_input(pl),
      [&] {
        fresh_task_views();
        g.r = jatek(default_hero());
      },
      opt);
  return g;
}

TEST(Game, EscAtTheFirstThrowQuits) {
  Player pl;
  pl.steps = {[](Player& p) { p.key(KEY_ESC); }};
  Game g = play_game(1, pl);
  ASSERT_TRUE(g.run.returned);
  EXPECT_EQ(g.r.p, -1);
  EXPECT_EQ(g.r.m, 0);
}

// Every task given up costs two clicks and adds nothing to the minimum.
TEST(Game, EveryTaskGivenUp) {
  for (unsigned seed : {2u, 3u, 4u}) {
    int tasks = 0;
    Task seen = Task::none;
    Player pl;
    pl.then = [&](Player& p) {
      Task t = running();
      if (t != Task::none && t != seen) ++tasks;
      seen = t;
      if (t == Task::none) return go_on(p);
      // In the text task Esc counts only with a square on the pointer.
      if (t == Task::text && text_task_view.ezt < 0) return solve_text_step(p);
      p.key(KEY_ESC);
      p.wait(200);
    };
    Game g = play_game(seed, pl);
    ASSERT_TRUE(g.run.returned);
    EXPECT_GE(tasks, 2);
    EXPECT_EQ(g.r.p, 2 * tasks);
    EXPECT_EQ(g.r.m, 0);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
}

// A faultless player from the first throw to the bicycle: the game's clicks
// and minimum are the sums of its tasks'.
TEST(Game, FaultlessToTheBicycle) {
  std::set<Task> kinds;
  for (unsigned seed : {5u, 6u, 8u}) {
    int clicks = 0, minimum = 0, tasks = 0;
    PictureLog log;
    Task seen = Task::none;
    Player pl;
    pl.then = [&](Player& p) {
      Task t = running();
      if (t != Task::none && t != seen) {
        ++tasks;
        kinds.insert(t);
        if (t == Task::picture) minimum += picture_task_view.kepszam;
        if (t == Task::text) clicks += 3, minimum += 3;
        if (t == Task::county) clicks += 1, minimum += 1;
      }
      seen = t;
      switch (t) {
        case Task::none: return go_on(p);
        case Task::picture: return solve_picture_step(p, &log);
        case Task::text: return solve_text_step(p);
        case Task::county: return solve_county_step(p);
      }
    };
    Game g = play_game(seed, pl);
    ASSERT_TRUE(g.run.returned);
    EXPECT_GE(tasks, 2);
    EXPECT_EQ(g.r.p, clicks + log.clicks);
    EXPECT_EQ(g.r.m, minimum + log.shares);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
  EXPECT_EQ(kinds.size(), 3u) << "pictures, texts and counties all played";
}

TEST(Game, ScreenTakesNoArguments) { EXPECT_EQ(game_screen("x"), 2); }

const ScreenEntry* screen(const char* name) {
  static const std::vector<ScreenEntry> all = all_screens();
  return choose_screen(all, name).entry;
}

struct TaskScreen {
  const char* args;
  bool finger = false;  // tapped by a finger, at the middle of each place
};

class TaskScreens : public ::testing::TestWithParam<TaskScreen> {};

// --screen task:F[,HOL] played to the end prints the task's own score. The
// player's moves are kept as a script for the program itself.
TEST_P(TaskScreens, PrintsTheScore) {
  const ScreenEntry* e = screen("task");
  ASSERT_NE(e, nullptr);
  std::string args = GetParam().args;
  int clicks = 0, minimum = 0;
  PictureLog log;
  std::string script;
  Player pl;
  pl.transcript = &script;
  const bool finger = GetParam().finger;
  // The script then need not time the set-up.
  pl.steps = {[finger](Player& p) {
    if (finger) p.source(SOURCE_FINGER);
    p.wait(1000);
  }};
  pl.then = [&](Player& p) {
    switch (running()) {
      case Task::picture:
        minimum = picture_task_view.kepszam;
        return solve_picture_step(p, &log, nullptr, finger);
      case Task::text: clicks = minimum = 3; return solve_text_step(p, finger);
      case Task::county: clicks = minimum = 1; return solve_county_step(p, finger);
      case Task::none:
        if (text_task_view.kesz == 2) p.click_here();  // the end picture
        return;
    }
  };
  RunOptions opt;
  opt.seed_seconds = 21;
  // A finger drops by a piece's middle: its script is for the real pictures.
  opt.data_dir = finger ? std::string(ZUBO_DATA_DIR) : game_dir();
  int status = -1;
  testing::internal::CaptureStdout();
  RunResult run = run_player(
      as_input(pl),
      [&] {
        fresh_task_views();
        status = e->run(args);
      },
      opt);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "p=" + std::to_string(clicks + log.clicks) +
                     " m=" + std::to_string(minimum + log.shares) + "\n");
  std::string name = args;
  for (char& c : name)
    if (c == ',') c = '-';
  write_file(make_temp_dir("task-scripts") + "/task-" + (finger ? "finger-" : "") + name + ".txt",
             script + "wait 2000\n");
}

INSTANTIATE_TEST_SUITE_P(Game, TaskScreens,
                         ::testing::Values(TaskScreen{"0"}, TaskScreen{"1"}, TaskScreen{"2"},
                                           TaskScreen{"3"}, TaskScreen{"0,45"}, TaskScreen{"3,25"},
                                           TaskScreen{"0,45", true}, TaskScreen{"3,25", true},
                                           TaskScreen{"1", true}, TaskScreen{"2", true}));

TEST(Game, TaskScreenRefusesBadArguments) {
  const ScreenEntry* e = screen("task");
  ASSERT_NE(e, nullptr);
  for (const char* bad : {"", "4", "x", "0,50", "0,-1", "1,2,3", "0,"})
    EXPECT_EQ(e->run(bad), 2) << bad;
}

}  // namespace
