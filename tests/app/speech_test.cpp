// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken prompts of whole games and of the result screen, as a voice
// of the test hears them, and the program's --speech-log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/screens.h"
#include "board/jatek.h"
#include "platform/dos.h"
#include "platform/voice.h"
#include "screens/eredmeny.h"
#include "tasks/task_view.h"
#include "tests/support/ear.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

const std::string& game_dir() {
  static const std::string dir = [] {
    std::string d = task_fixture_dir("speech-game");
    write_file(d + "/text.txt", "Piros a bicikli,\nkerek a kereke.\n@Ket kis kutya.\n@");
    write_game_fixtures(d);
    write_bytes(d + "/fine.bmp", encode_bmp4(Indexed(8, 8, 2)));
    return d;
  }();
  return dir;
}

struct Played {
  std::vector<Said> said;
  std::vector<Task> tasks;  // in the order played
  bool returned = false;
};

// A faultless game from the first throw to the bicycle.
Played play_game(unsigned seed) {
  Played out;
  Task seen = Task::none;
  Player pl;
  pl.then = [&](Player& p) {
    Task t = running();
    if (t != Task::none && t != seen) out.tasks.push_back(t);
    seen = t;
    switch (t) {
      case Task::none: p.click_here(BUTTON_LEFT, 250); return;
      case Task::picture: return solve_picture_step(p, nullptr);
      case Task::text: return solve_text_step(p);
      case Task::county: return solve_county_step(p);
    }
  };
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = game_dir();
  RunResult r = run_player(
      as_input(pl),
      [&] {
        platform_set_voice(std::make_unique<Ear>(out.said));
        fresh_task_views();
        jatek(default_hero());
      },
      opt);
  out.returned = r.returned;
  return out;
}

std::string ids(const std::vector<Said>& said, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += (s.empty() ? "" : " ") + said[i].id;
  return s;
}

// Each throw says the dice's prompt once, then the box names its task, and
// the task says its own phases: the mouse's words, since a mouse played.
TEST(Speech, EveryThrowAndTaskOfAGameSaysItsPhases) {
  for (unsigned seed : {5u, 6u, 8u}) {
    Played g = play_game(seed);
    ASSERT_TRUE(g.returned);
    const std::vector<Said>& s = g.said;
    std::vector<std::size_t> throws;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i].id == "dice") throws.push_back(i);
    ASSERT_EQ(throws.size(), g.tasks.size() + 1) << "one a throw, the last reaching the bicycle";
    ASSERT_EQ(throws[0], 0u);
    EXPECT_EQ(throws.back(), s.size() - 1);
    for (std::size_t n = 0; n < g.tasks.size(); ++n) {
      const std::size_t from = throws[n] + 1, to = throws[n + 1];
      ASSERT_LT(from, to) << "seed " << seed << " throw " << n;
      const std::string box = s[from].id;
      const std::string task = ids(s, from + 1, to);
      switch (g.tasks[n]) {
        case Task::picture:
          EXPECT_TRUE(box == "box_figures" || box == "box_animals") << box;
          // Choosing and carrying alternate; the later pieces' prompts only
          // after a while, and never one twice in a row.
          EXPECT_EQ(task.rfind("choose carry", 0), 0u) << task;
          for (std::size_t i = from + 1; i < to; ++i)
            EXPECT_TRUE(s[i].id == "choose" || s[i].id == "carry") << s[i].id;
          break;
        case Task::text:
          EXPECT_EQ(box, "box_text");
          EXPECT_EQ(task, "text text_second text_done");
          break;
        case Task::county:
          EXPECT_EQ(box, "box_counties");
          EXPECT_EQ(task, "county");
          break;
        case Task::none: ADD_FAILURE(); break;
      }
    }
    for (std::size_t i = 1; i < s.size(); ++i)
      EXPECT_NE(s[i].id, s[i - 1].id) << "seed " << seed << " at " << s[i].t;
    for (const Said& x : s) {
      EXPECT_EQ(x.id.find(".finger"), std::string::npos) << x.id;
      EXPECT_FALSE(x.words.empty());
    }
  }
}

TEST(Speech, TheCarryingPromptTellsTheMouseButtons) {
  Played g = play_game(5);
  bool heard = false;
  for (const Said& x : g.said)
    if (x.id == "carry") {
      heard = true;
      EXPECT_NE(x.words.find("jobb gombbal"), std::string::npos) << x.words;
    }
  EXPECT_TRUE(heard);
}

struct VerdictCase {
  int lepes, min;
  const char* id;
  const char* clicks;
};

class VerdictSpeech : public ::testing::TestWithParam<VerdictCase> {};

// The verdict is said once, with the clicks of the whole game.
TEST_P(VerdictSpeech, SaysTheVerdictWithTheClicks) {
  const VerdictCase& c = GetParam();
  std::vector<Said> said;
  RunOptions opt;
  opt.data_dir = game_dir();
  RunResult r = run_script(
      "wait 6000\nclick 320 400\nwait 200\n",
      [&] {
        platform_set_voice(std::make_unique<Ear>(said));
        eredmeny(c.lepes, c.min);
      },
      opt);
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].id, c.id);
  EXPECT_NE(said[0].words.find(c.clicks), std::string::npos) << said[0].words;
  EXPECT_EQ(said[0].words.find("{n}"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Speech, VerdictSpeech,
                         ::testing::Values(VerdictCase{50, 50, "verdict0", "50 kattintással"},
                                           VerdictCase{23, 20, "verdict1", "23 kattintással"},
                                           VerdictCase{3, 2, "verdict2", "3 kattintással"},
                                           VerdictCase{10, 5, "verdict3", "10 kattintással"},
                                           VerdictCase{117, 0, "verdict4", "117 kattintással"}));

std::string bin() { return std::string(ZUBO_BINARY_DIR) + "/zuborekal"; }

// The program's speech log, "TIME ID WORDS" a line; the words keep the
// space before them.
std::vector<Said> speech_log(const std::string& text) {
  std::istringstream lines(text);
  std::vector<Said> out;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream w(line);
    Said x{};
    EXPECT_TRUE(bool(w >> x.t >> x.id)) << line;
    std::getline(w, x.words);
    out.push_back(x);
  }
  return out;
}

// The program's log: one prompt a line, the same for the same script; none
// with speech off or the sound muted.
TEST(SpeechLog, TheSameScriptGivesTheSameLogAndSpeechOffOrMutedNone) {
  std::string dir = make_temp_dir("speech-log");
  std::string data = std::string(ZUBO_SOURCE_DIR) + "/data";
  write_file(dir + "/s.txt",
             "wait 1500\nclick 120 250\nwait 1500\nclick 100 460\nwait 3000\nclick 320 240\n"
             "wait 1500\nkey esc\nwait 1500\nkey esc\nwait 1500\nclick 120 440\nwait 200\n");
  auto run = [&](const std::string& log, const std::string& more) {
    std::string cmd = bin() + " --headless --seed 6 --data " + data + " --script " + dir +
                      "/s.txt --speech-log " + log + more + " >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  ASSERT_EQ(run(dir + "/a.log", ""), 0);
  ASSERT_EQ(run(dir + "/b.log", ""), 0);
  ASSERT_EQ(run(dir + "/off.log", " --no-speech"), 0);
  ASSERT_EQ(run(dir + "/muted.log", " --mute"), 0);
  const std::string a = read_file(dir + "/a.log");
  EXPECT_EQ(a, read_file(dir + "/b.log"));
  EXPECT_EQ(read_file(dir + "/off.log"), "");
  EXPECT_EQ(read_file(dir + "/muted.log"), "");
  // "TIME ID WORDS": the title's menu, the throw, the task's first choice
  // (then Esc), the next throw (Esc gives the game up), the menu again.
  std::vector<std::string> got;
  for (const Said& x : speech_log(a)) {
    EXPECT_GT(x.words.size(), 1u) << x.id;
    got.push_back(x.id);
  }
  EXPECT_EQ(got,
            (std::vector<std::string>{"menu", "dice", "box_figures", "choose", "dice", "menu"}))
      << a;
}

struct TakeCase {
  const char* source;  // the script's line before the taking press
  const char* carry;   // the carrying prompt's id
  const char* says;    // ... and a part of its words
};

class TakeSpeech : public ::testing::TestWithParam<TakeCase> {};

// The carrying prompt after a take: the mouse's buttons after a click, the
// finger's words after a tap or a drag.
TEST_P(TakeSpeech, TheCarryingPromptFitsWhatTookThePiece) {
  const TakeCase& c = GetParam();
  std::string dir = make_temp_dir("speech-take");
  std::string data = std::string(ZUBO_SOURCE_DIR) + "/data";
  // The first place's piece taken, then the task given up.
  write_file(dir + "/s.txt", std::string("wait 1500\n") + c.source +
                                 "\nclick 30 340\nwait 600\nkey esc\nwait 500\n");
  std::string cmd = bin() + " --headless --seed 4 --screen task:0 --data " + data + " --script " +
                    dir + "/s.txt --speech-log " + dir + "/take.log >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::vector<Said> said = speech_log(read_file(dir + "/take.log"));
  ASSERT_EQ(said.size(), 2u) << read_file(dir + "/take.log");
  EXPECT_EQ(said[0].id, "choose");
  EXPECT_EQ(said[1].id, c.carry);
  EXPECT_NE(said[1].words.find(c.says), std::string::npos) << said[1].words;
}

INSTANTIATE_TEST_SUITE_P(
    Speech, TakeSpeech,
    ::testing::Values(TakeCase{"mouse", "carry", "jobb gombbal"},
                      TakeCase{"finger", "carry.finger", "tartsd rajta az ujjad"},
                      TakeCase{"finger-drag", "carry.finger", "tartsd rajta az ujjad"}));

}  // namespace
