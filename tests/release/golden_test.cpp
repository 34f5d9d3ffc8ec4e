// SPDX-License-Identifier: GPL-3.0-or-later
// Golden screens: every screen and every task at a moment a player knows,
// from a fixed seed and fixed input on the game's own data files, compared
// pixel for pixel with tests/golden/NAME.png.
// tools/scripts/update-golden.sh writes them anew; look at every changed
// picture before committing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/screens.h"
#include "common/ember.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "settings/valt.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tests/release/screen_watch.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

namespace {

// What one run of the test program may have changed (the settings' colours
// and name, the task views) is set back as a new program start would.
void fresh_state() { fresh_program_state(); }

// Runs one entry of the screens registry ("board:12,2") as --screen does,
// without its printed result.
void run_screen(const std::string& entry) {
  static const std::vector<ScreenEntry> all = all_screens();
  const ScreenChoice c = choose_screen(all, entry);
  if (!c.entry) {
    ADD_FAILURE() << "no screen " << c.name;
    return;
  }
  // The run usually ends inside the screen, when the script runs out.
  struct Quiet {
    Quiet() { testing::internal::CaptureStdout(); }
    ~Quiet() { testing::internal::GetCapturedStdout(); }
  } quiet;
  EXPECT_EQ(c.entry->run(c.args), 0) << entry;
}

std::vector<std::string> shot_names(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
  return names;
}

// A screen from the registry, driven by a script; each "shot NAME" line of
// the script is the golden NAME.png. The run may end with the script, the
// screen still waiting.
struct Scripted {
  const char* name;    // the test's name
  const char* screen;  // as for --screen
  unsigned seed;
  const char* script;
};

const Scripted kScripted[] = {
    {"title", "title", 1, "wait 3000\nshot title_wave\n"},
    {"info", "info", 1, "wait 500\nshot info\n"},
    // The ride takes 4 ms a pixel; the verdict flickers in random colours.
    {"result_3_2", "result:3,2", 1, "wait 3000\nshot result_3_2\n"},
    {"result_50_50", "result:50,50", 4, "wait 4000\nshot result_50_50\n"},
    // Spinning, then a click: the walk of 300 ms a field and the task box.
    {"board_three_dice", "board:0,3", 2,
     "wait 700\nshot board_three_dice_spinning\nclick 0 0\n"
     "wait 7000\nshot board_three_dice_task\n"},
    {"board_two_dice", "board:12,2", 5,
     "wait 700\nshot board_two_dice_spinning\nclick 0 0\n"
     "wait 7000\nshot board_two_dice_task\n"},
    {"board_one_die", "board:27,1", 13,
     "wait 700\nshot board_one_die_spinning\nclick 0 0\n"
     "wait 7000\nshot board_one_die_task\n"},
    // A whole game: the first task given up costs two clicks; the hero
    // stands on his new field at the second throw.
    {"game_second_throw", "game", 1,
     "wait 700\nclick 0 0\nwait 7000\nclick 0 0\nwait 1500\n"
     "key esc\nwait 1500\nshot game_second_throw\n"},
    {"settings", "settings", 1, "wait 500\nshot settings\n"},
    // B, É, L, A: keys 2, 6, 14 and 0 of the first row.
    {"settings_name", "settings", 1,
     "wait 500\nclick 320 120\nwait 500\n"
     "click 95 95\nwait 250\nclick 215 95\nwait 250\nclick 455 95\nwait 250\nclick 35 95\n"
     "wait 500\nshot settings_name\n"},
    {"settings_clothes", "settings", 1,
     "wait 500\nclick 100 300\nwait 500\n"
     "click 230 265\nwait 500\nshot settings_clothes\n"},
    {"settings_dice", "settings", 1,
     "wait 500\nclick 500 300\nwait 500\n"
     "click 590 293\nwait 500\nshot settings_dice\n"},
};

// How the test list shows a case.
void PrintTo(const Scripted& c, std::ostream* os) { *os << c.screen << " seed " << c.seed; }

class GoldenScreen : public ::testing::TestWithParam<Scripted> {};

TEST_P(GoldenScreen, MatchesItsPictures) {
  const Scripted& c = GetParam();
  RunOptions opt;
  opt.seed_seconds = c.seed;
  RunResult run = run_script(
      c.script,
      [&] {
        fresh_state();
        run_screen(c.screen);
      },
      opt);
  std::vector<std::string> want = shot_names(c.script);
  ASSERT_EQ(run.shots.size(), want.size()) << "the screen ended before the script's last shot";
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(run.shots[i].first, want[i]);
    EXPECT_TRUE(matches_golden(run.shots[i].second, want[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen, ::testing::ValuesIn(kScripted),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The tasks, played by a player who looks at the task as a child looks at
// the screen (tasks/task_view.h): right after the set-up, with a piece on
// the pointer next to its place, and just after the last piece went in.
struct TaskCase {
  const char* name;  // the goldens NAME_setup, NAME_lifted, NAME_solved
  int feladat;
  int hol;
  unsigned seed;
};

const TaskCase kTasks[] = {
    {"task_figures", 0, 25, 3},
    {"task_counties", 1, 0, 1},
    {"task_text", 2, 0, 1},
    {"task_animals", 3, 35, 2},
};

struct Shots {
  std::vector<std::pair<std::string, Framebuffer>> list;
  void take(Player& p, const std::string& name) {
    p.call([this, name] { list.emplace_back(name, platform_framebuffer()); });
  }
};

// The lifted piece or square is held this far right of and below its place,
// so that both it and its empty place show.
constexpr int kBesideX = 30, kBesideY = 20;

void picture_player(Player& pl, Shots& shots, const std::string& name, bool& finished) {
  pl.steps = {
      [&, name](Player& p) {
        p.wait(1000);
        shots.take(p, name + "_setup");
      },
      [](Player& p) { solve_picture_step(p, nullptr); },  // takes a piece up
      [&, name](Player& p) {
        const PictureTaskView& v = picture_task_view;
        if (v.emekep == 7) return p.again();
        const kiskep& k = v.k[v.emekep];
        for (int i = turns_needed(v.igy_all, k.allas); i > 0; --i) p.click_here(BUTTON_RIGHT, 40);
        p.move(k.lyuk[0] + kBesideX, k.lyuk[1] + kBesideY);
        p.wait(200);
        shots.take(p, name + "_lifted");
      },
  };
  pl.then = [&, name](Player& p) {
    const PictureTaskView& v = picture_task_view;
    if (v.active) return solve_picture_step(p, nullptr);
    if (!finished && v.johelyen == v.kepszam) {
      finished = true;
      p.wait(400);  // the tick stands for a second and a half
      shots.take(p, name + "_solved");
    }
  };
}

void county_player(Player& pl, Shots& shots, const std::string& name, bool& finished) {
  pl.steps = {
      [&, name](Player& p) {
        p.wait(1000);
        shots.take(p, name + "_setup");
      },
      [&, name](Player& p) {  // the county hangs on the pointer from the start
        const CountyTaskView& v = county_task_view;
        p.move(v.celx + kBesideX, v.cely + kBesideY);
        p.wait(200);
        shots.take(p, name + "_lifted");
      },
      [](Player& p) { solve_county_step(p); },
  };
  pl.then = [&, name](Player& p) {
    if (!finished && !county_task_view.active) {
      finished = true;
      p.wait(400);
      shots.take(p, name + "_solved");
    }
  };
}

void text_player(Player& pl, Shots& shots, const std::string& name, bool& finished) {
  pl.steps = {
      [&, name](Player& p) {
        p.wait(1000);
        shots.take(p, name + "_setup");
      },
      [](Player& p) { solve_text_step(p); },  // takes the first square
      [&, name](Player& p) {
        const TextTaskView& v = text_task_view;
        if (v.ezt < 0) return p.again();
        p.move(v.koc[v.ezt][0] + kBesideX, v.koc[v.ezt][1] + kBesideY);
        p.wait(200);
        shots.take(p, name + "_lifted");
      },
  };
  pl.then = [&, name](Player& p) {
    const TextTaskView& v = text_task_view;
    if (v.active) return solve_text_step(p);
    if (!finished && v.kesz == 2) {
      finished = true;
      p.wait(400);  // the end picture in the tray, waiting for a click
      shots.take(p, name + "_solved");
      p.click_here();
    }
  };
}

void PrintTo(const TaskCase& c, std::ostream* os) {
  *os << "task:" << c.feladat << "," << c.hol << " seed " << c.seed;
}

class GoldenTask : public ::testing::TestWithParam<TaskCase> {};

TEST_P(GoldenTask, MatchesItsPictures) {
  const TaskCase& c = GetParam();
  const std::string name = c.name;
  Shots shots;
  bool finished = false;
  Player pl;
  if (c.feladat == 1)
    county_player(pl, shots, name, finished);
  else if (c.feladat == 2)
    text_player(pl, shots, name, finished);
  else
    picture_player(pl, shots, name, finished);
  RunOptions opt;
  opt.seed_seconds = c.seed;
  ponty r{};
  RunResult run = run_player(
      [&](std::uint32_t t, InputSink& s) -> std::uint32_t {
        if (t > 120000) {  // a player that lost its way: end the run, do not hang
          s.script_ended();
          return UINT32_MAX;
        }
        return pl(t, s);
      },
      [&] {
        fresh_state();
        ember man;
        man.feladat = std::int16_t(c.feladat);
        man.hol = std::int16_t(c.hol);
        r = go(man);
      },
      opt);
  ASSERT_TRUE(run.returned) << "the task did not end";
  EXPECT_GT(r.p, 0) << "the task was not solved";
  const std::string want[] = {name + "_setup", name + "_lifted", name + "_solved"};
  ASSERT_EQ(shots.list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shots.list[i].first, want[i]);
    EXPECT_TRUE(matches_golden(shots.list[i].second, want[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, GoldenTask, ::testing::ValuesIn(kTasks),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Every Hungarian letter in the three fonts, at the sizes the game writes
// them: the stroked font at sizes 1 to 4, the 8 x 8 font at 1, 2 and 5
// (its capitals' accents above the line), the console's 8 x 16 font.
TEST(GoldenLetters, EveryHungarianLetterInEveryFont) {
  const char* lower = "áéíóöúüőű"_cp;
  const char* upper = "ÁÉÍÓÖÚÜŐŰ"_cp;
  const char* words = "főhős betűket INFORMÁCIÓ SÍKIDOMOK ÁLLATOK CÉL OKÉ"_cp;
  RunResult run = run_script("wait 10\nshot letters\n", [&] {
    fresh_state();
    cleardevice();
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int y = 8;
    for (int size = 1; size <= 4; ++size) {
      setcolor(size % 2 ? WHITE : YELLOW);
      settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
      outtextxy(10, y, lower);
      outtextxy(10 + textwidth(lower) + 20, y, upper);
      y += textheight("A") + 8;
    }
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    outtextxy(10, y, words);
    y += textheight("A") + 16;
    for (int size : {1, 2, 5}) {
      setcolor(size == 2 ? LIGHTGREEN : WHITE);
      settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
      y += 2 * size;  // the capitals' accents
      outtextxy(10, y, upper);
      // At size 5 only the small letters with the double acute fit beside.
      outtextxy(10 + textwidth(upper) + 8 * size, y, size == 5 ? "őű"_cp : lower);
      y += 8 * size + 6;
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(10, y, words);
    gotoxy(2, 29);
    con_printf("%s %s %s", lower, upper, words);
    delay(100);
  });
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(matches_golden(run.shots[0].second, "letters"));
}

}  // namespace
