// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's events sound like, read from the sound log of scripted
// games: a throw, a figures task, a missed drop, the result, the switch.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/dobunk.h"
#include "board/palya.h"
#include "common/ember.h"
#include "platform/dos.h"
#include "platform/platform.h"
#include "screens/eredmeny.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

namespace {

struct Logged {
  std::uint32_t t;
  std::string name;
};
using Log = std::vector<Logged>;

void keep_log(Log& log) {
  platform_sound_log([&log](std::uint32_t t, const char* n) { log.push_back({t, n}); });
}

std::vector<std::string> names(const Log& log) {
  std::vector<std::string> v;
  for (const Logged& l : log) v.push_back(l.name);
  return v;
}

int count(const Log& log, const std::string& name) {
  return int(
      std::count_if(log.begin(), log.end(), [&](const Logged& l) { return l.name == name; }));
}

// Whether `order` reads (Tt*D)+ followed by " tick": each piece taken,
// turned any number of times, dropped; the tick last. (std::regex trips
// GCC 12's uninitialised-use warning under the sanitizers.)
bool takes_turns_drops_then_tick(const std::string& order) {
  const std::string tail = " tick";
  if (order.size() <= tail.size() || order.compare(order.size() - tail.size(), tail.size(), tail))
    return false;
  const std::string pieces = order.substr(0, order.size() - tail.size());
  std::size_t i = 0;
  while (i < pieces.size()) {
    if (pieces[i++] != 'T') return false;
    while (i < pieces.size() && pieces[i] == 't') ++i;
    if (i == pieces.size() || pieces[i++] != 'D') return false;
  }
  return true;
}

// A figures task on field `hol`, its sounds kept in `log`; what it gave
// and how many pieces it set, where asked.
RunResult play_figures(Player& pl, Log& log, int hol, unsigned seed, ponty* res = nullptr,
                       int* kepszam = nullptr) {
  RunOptions opt;
  opt.seed_seconds = seed;
  return run_player(
      as_input(pl),
      [&] {
        keep_log(log);
        picture_task_view = PictureTaskView{};
        ember man;
        man.feladat = 0;
        man.hol = std::int16_t(hol);
        const ponty got = go(man);
        if (res) *res = got;
        if (kepszam) *kepszam = picture_task_view.kepszam;
      },
      opt);
}

TEST(SoundLog, AThrowRattlesStopsStepsFieldByFieldAndShowsTheBox) {
  for (int koci : {1, 3}) {
    Log log;
    ember man = default_hero();
    man.koci = std::int16_t(koci);
    Player pl;
    pl.steps = {[](Player& p) { p.wait(600), p.click_here(BUTTON_LEFT, 250); }};
    pl.then = [](Player& p) { p.click_here(BUTTON_LEFT, 250); };
    RunResult r = run_player(as_input(pl), [&] {
      keep_log(log);
      palyakep(man);
      man = dobunk(man);
    });
    ASSERT_TRUE(r.returned);
    ASSERT_GE(man.hol, 1);
    std::vector<std::string> want = {"rattle", "nosound", "dice_stop"};
    want.insert(want.end(), std::size_t(man.hol), "step");
    want.push_back("task_box");
    ASSERT_EQ(names(log), want) << koci << " dice";
    // The rattle plays while the dice spin, and the steps come with the
    // step numbers, one each 300 ms.
    EXPECT_GE(log[1].t - log[0].t, 500u);
    for (std::size_t i = 4; i < 3 + std::size_t(man.hol); ++i) {
      EXPECT_GE(log[i].t - log[i - 1].t, 300u);  // and what drawing the number took
      EXPECT_LE(log[i].t - log[i - 1].t, 310u);
    }
  }
}

TEST(SoundLog, EscOnTheDiceEndsTheRattle) {
  Log log;
  Player pl;
  pl.steps = {[](Player& p) { p.wait(300), p.key(KEY_ESC), p.wait(300); }};
  ember man = default_hero();
  RunResult r = run_player(as_input(pl), [&] {
    keep_log(log);
    palyakep(man);
    man = dobunk(man);
  });
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(man.hol, -1);
  EXPECT_EQ(names(log), (std::vector<std::string>{"rattle", "nosound"}));
}

// Each piece: taken, turned as often as it needs, dropped; the tick at the
// end.
TEST(SoundLog, AFiguresTaskSolvedTakesTurnsDropsAndTicks) {
  for (int hol : {0, 45}) {
    Log log;
    PictureLog plog;
    Player pl;
    pl.then = [&](Player& p) { solve_picture_step(p, &plog); };
    int kepszam = 0;
    ponty res{};
    RunResult r = play_figures(pl, log, hol, 11, &res, &kepszam);
    ASSERT_TRUE(r.returned);
    ASSERT_GT(res.p, 0);
    ASSERT_GT(kepszam, 0);
    EXPECT_EQ(count(log, "take"), kepszam);
    EXPECT_EQ(count(log, "turn"), plog.clicks - kepszam);
    // In order: a piece taken, turned as often as it needs, dropped; then
    // the next piece; the tick last.
    std::string order;
    for (const Logged& l : log)
      order += l.name == "take"   ? "T"
               : l.name == "turn" ? "t"
               : l.name == "drop" ? "D"
                                  : " " + l.name;
    EXPECT_TRUE(takes_turns_drops_then_tick(order)) << order;
  }
}

// A drop inside the panel but off the hole misses; a drop beside the panel
// puts the piece back with a soft knock, no miss.
TEST(SoundLog, ADropOffTheHoleMissesAndOneBesideThePanelPutsBack) {
  Log log;
  Player pl;
  int stage = 0;
  pl.then = [&](Player& p) {
    const PictureTaskView& v = picture_task_view;
    if (!v.active) return;
    if (v.emekep == 7) {
      if (stage == 2) {
        p.key(KEY_ESC), p.wait(200);
        stage = 3;
        return;
      }
      p.click(v.k[0].x + 20, v.k[0].y + 20);
      return;
    }
    const kiskep& k = v.k[v.emekep];
    if (stage == 0) {
      // Off the hole's corner by 40 pixels, still inside the panel.
      p.click(k.lyuk[0] + 40 < 460 ? k.lyuk[0] + 40 : k.lyuk[0] - 40, k.lyuk[1] + 40);
      stage = 1;
    } else if (stage == 1) {
      p.click(600, 460);
      stage = 2;
    }
  };
  RunResult r = play_figures(pl, log, 0, 5);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(names(log), (std::vector<std::string>{"take", "miss", "step"}));
}

struct ResultCase {
  int lepes, min;
  const char* tune;
};

TEST(SoundLog, TheResultRingsTheBellThenItsVerdictsTune) {
  const ResultCase cases[] = {
      {50, 50, "verdict0"},  {100, 85, "verdict1"}, {3, 2, "verdict2"},
      {100, 45, "verdict3"}, {100, 10, "verdict4"},
  };
  for (const ResultCase& c : cases) {
    Log log;
    RunResult r = run_script("wait 3000\nclick 320 240\nwait 200\n", [&] {
      keep_log(log);
      eredmeny(c.lepes, c.min);
    });
    ASSERT_TRUE(r.returned) << c.tune;
    ASSERT_EQ(names(log), (std::vector<std::string>{"bell", c.tune})) << c.lepes << "/" << c.min;
    // The tune waits for the bell to ring out, and never for more.
    EXPECT_GE(log[1].t - log[0].t, 450u) << c.tune;
    EXPECT_LE(log[1].t - log[0].t, 500u) << c.tune;
  }
}

// ---- the program: --sound-log, --mute and Ctrl+M ----

std::string bin() { return std::string(ZUBO_BINARY_DIR) + "/zuborekal"; }

// The sound log of one headless throw on the board screen.
std::string throw_log(const std::string& options, const std::string& extra_script = "") {
  const std::string dir = make_temp_dir("sound-log");
  const std::string script = dir + "/throw.txt", log = dir + "/sounds.txt";
  write_file(script,
             extra_script + "wait 700\nclick 100 460\nwait 5000\nclick 320 240\nwait 300\n");
  std::remove(log.c_str());
  const std::string cmd = bin() + " --headless --seed 4 --screen board --script " + script +
                          " --sound-log " + log + " " + options + " >/dev/null 2>&1";
  const int s = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << cmd;
  return read_file(log);
}

TEST(SoundLog, TheProgramWritesItAndAReplayWritesTheSame) {
  const std::string a = throw_log("");
  EXPECT_EQ(a.rfind("0 rattle\n", 0), 0u) << a;
  EXPECT_NE(a.find(" dice_stop\n"), std::string::npos) << a;
  EXPECT_NE(a.find(" task_box\n"), std::string::npos) << a;
  EXPECT_EQ(throw_log(""), a);
}

TEST(SoundLog, MutedNothingIsLogged) {
  EXPECT_EQ(throw_log("--mute"), "");
  // Ctrl+M while the dice spin: the rattle had begun, nothing after it
  // is heard, not even its end.
  EXPECT_EQ(throw_log("", "wait 100\nkey 0x320D\n"), "0 rattle\n");
  // And Ctrl+M again turns it back on.
  EXPECT_NE(throw_log("--mute", "key 0x320D\n"), "");
}

}  // namespace
