// Whole games: board, throw and task until the bicycle, played through the
// mouse and keys on small fixture pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/jatek.h"
#include "frame/fo.h"
#include "platform/dos.h"
#include "platform/platform.h"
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
    Indexed man(26, 57, 0);
    for (int y = 0; y < 57; ++y)
      for (int x = 4; x < 22; ++x) man.at(x, y) = std::uint8_t(y < 12 ? 14 : y < 35 ? 15 : 7);
    write_bytes(d + "/man.dat", encode_raw(man));
    write_bytes(d + "/pirbicaj.dat", encode_raw(Indexed(65, 34, 4)));
    return d;
  }();
  return dir;
}

// Which task is on the screen, if any.
enum class Task { none, picture, text, county };
Task running() {
  if (picture_task_view.active) return Task::picture;
  if (text_task_view.active) return Task::text;
  if (county_task_view.active) return Task::county;
  return Task::none;
}

// On the board and the dice: a click now and then stops the dice and
// closes the task box.
void go_on(Player& p) {
  p.click_here(BUTTON_LEFT, 250);
}

struct Game {
  ponty r{};
  RunResult run;
};

Game play_game(unsigned seed, Player& pl) {
  Game g;
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = game_dir();
  g.run = run_player([&pl](std::uint32_t t, InputSink& s) { return pl(t, s); },
                     [&] {
                       picture_task_view = PictureTaskView{};
                       text_task_view = TextTaskView{};
                       county_task_view = CountyTaskView{};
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
  for (unsigned seed : {5u, 6u, 7u}) {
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

}  // namespace
