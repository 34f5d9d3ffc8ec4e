// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program, from the title screen through the menu, the
// settings, the board, every kind of task and the result screen, back to
// the title and out through "Elég volt", played by a player that uses only
// the mouse and the keys and looks only at the screen (and, in the tasks,
// at what the running task shows of its pieces).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/fo.h"
#include "common/ember.h"
#include "pictures/raw.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screens/eredmeny.h"
#include "tasks/task_view.h"
#include "tests/release/screen_watch.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

namespace {

// How the player goes at the tasks: without a wrong click; with a few
// wrong ones, each counted; putting pieces back while that raises the
// minimum more than the clicks; or giving every task up with Esc.
enum class Way { faultless, clumsy, greedy, give_up };

// What to do on the settings screen, box by box; a box left at its
// default is not opened.
struct SettingsPlan {
  bool name = false;
  std::vector<int> keys;                  // the name editor's keys, by index (0 "A" .. 35 "_")
  int hair = 0, shirt = 0, trousers = 0;  // clicks on "Haj", "Póló", "Naci"
  int dice = 0;                           // 1 to 3; 0 leaves the dice box shut
};

struct Goal {
  enum Kind { play, info, settings, leave } kind;
  Way way = Way::faultless;
  int quit_at = 0;  // the throw whose dice get Esc; 0 plays to the bicycle
  SettingsPlan plan{};
};

Goal play(Way w, int quit_at = 0) { return Goal{Goal::play, w, quit_at, {}}; }
Goal settings(const SettingsPlan& p) { return Goal{Goal::settings, Way::faultless, 0, p}; }
const Goal kInfo{Goal::info};
const Goal kLeave{Goal::leave};

// One game as the player saw it.
struct GameLog {
  Way way = Way::faultless;
  int quit_at = 0;
  std::vector<Screen> screens;  // as they settled, up to the title or the result
  int tasks = 0;                // task boxes clicked away
  int clicks = 0, minimum = 0;  // what the tasks should have counted
  int throws = 0;
  int mistakes = 0;          // the clumsy player's wrong clicks
  std::set<int> kinds;       // the colours of the fields that set the tasks
  std::set<int> dice_shown;  // dice on the panel, throw by throw
  PictureLog pictures;
  std::shared_ptr<Framebuffer> first_throw, result;
  Screen after = Screen::unknown;  // the first screen after the game
};

// The dice of the panel, by their left edges: a die is a brown square.
int dice_on_panel() {
  const Framebuffer& fb = platform_framebuffer();
  int n = 0;
  for (int x : {70, 10, 130}) n += fb.px[408][x + 2] == BROWN && fb.px[444][x + 38] == BROWN;
  return n;
}

std::shared_ptr<Framebuffer> shot() {
  return std::make_shared<Framebuffer>(platform_framebuffer());
}

// Centre of a key of the name editor.
void key_centre(int i, int& x, int& y) {
  x = 20 + 30 * (i % 20) + 15;
  y = (i < 20 ? 80 : 110) + 15;
}

class Driver {
 public:
  explicit Driver(std::vector<Goal> goals) : goals_(std::move(goals)) {
    pl_.then = [this](Player& p) { step(p); };
  }

  std::vector<GameLog> games;
  std::vector<Screen> trail;  // every screen as it settled, in order
  int text_notes = 0;         // the text task's notes about a text passed over
  std::shared_ptr<Framebuffer> info_shot;
  std::string failure;  // the first thing that went wrong
  // The screens as they settled, for a failure's message.
  std::string trail_text() const {
    std::string s;
    for (Screen x : trail) s += std::string(screen_name(x)) + " ";
    return s;
  }
  ScreenWatch watch;

  std::uint32_t operator()(std::uint32_t t, InputSink& sink) {
    if (failure.empty()) {
      if (t > kLimitMs) failure = "the run took too long";
      if (t - watch.settled_since() > kStuckMs && t > kStuckMs)
        failure = std::string("stuck on the screen ") + screen_name(watch.settled()) + " at " +
                  std::to_string(t) + " ms";
      if (platform_now() - platform_last_input_read() > 60000)
        failure = "the game stopped reading input";
    }
    if (!failure.empty()) {
      write_png(make_temp_dir("e2e") + "/failure.png", platform_framebuffer());
      sink.script_ended();
      return UINT32_MAX;
    }
    return pl_(t, sink);
  }

 private:
  static constexpr std::uint32_t kLimitMs = 4 * 3600 * 1000;
  static constexpr std::uint32_t kStuckMs = 120 * 1000;

  std::vector<Goal> goals_;
  std::size_t next_goal_ = 0;
  const Goal* goal_ = nullptr;
  int settings_step_ = 0;
  Player pl_;
  long seen_gen_ = 0, acted_gen_ = 0;
  bool in_game_ = false, new_task_ = false, esc_sent_ = false, note_clicked_ = false;
  std::set<int> mistakes_;      // the clumsy player's wrong clicks in this task
  std::array<int, 6> backs_{};  // the greedy player's put-backs, piece by piece

  GameLog& game() { return games.back(); }

  // The text task's note for the teacher about a text it passes over: one
  // click goes on. True while it is shown.
  bool text_note(Player& p) {
    if (text_task_view.active) {
      note_clicked_ = false;
      return false;
    }
    const Framebuffer& fb = platform_framebuffer();
    if (fb.px[12][12] != BLUE || fb.px[467][627] != BLUE || text_task_view.kesz == 2) return false;
    if (!text_message_shown(fb)) return false;
    if (!note_clicked_) {
      ++text_notes;
      note_clicked_ = true;
      p.wait(200);
      p.click(320, 300);
    }
    return true;
  }

  // True once for every showing of a screen: the screens that take one
  // click must not get a second one before they change.
  bool first_look() {
    if (acted_gen_ == watch.generation()) return false;
    acted_gen_ = watch.generation();
    return true;
  }

  void step(Player& p) {
    const Screen s = watch.look(p.now);
    if (watch.generation() != seen_gen_) {
      seen_gen_ = watch.generation();
      if (s != Screen::unknown) trail.push_back(s);
      if (in_game_ && s != Screen::unknown) game().screens.push_back(s);
      if (in_game_ && (s == Screen::title || s == Screen::result)) {
        in_game_ = false;
        game().after = s;
      }
    }
    if (text_note(p)) return;
    switch (s) {
      case Screen::unknown:
      case Screen::walk: return;
      case Screen::title:
        if (first_look()) title(p);
        return;
      case Screen::info:
        if (!first_look()) return;
        info_shot = shot();
        p.click(320, 240);
        return;
      case Screen::settings:
        if (first_look()) settings_screen(p);
        return;
      case Screen::name_editor:
        if (!first_look()) return;
        for (int k : goal_->plan.keys) {
          int x, y;
          key_centre(k, x, y);
          p.click(x, y, BUTTON_LEFT, 250);  // a held key repeats every 200 ms
        }
        p.click(575, 125, BUTTON_LEFT, 250);
        return;
      case Screen::clothes_editor:
        if (!first_look()) return;
        for (int i = 0; i < goal_->plan.hair; ++i) p.click(230, 265, BUTTON_LEFT, 200);
        for (int i = 0; i < goal_->plan.shirt; ++i) p.click(230, 305, BUTTON_LEFT, 200);
        for (int i = 0; i < goal_->plan.trousers; ++i) p.click(230, 345, BUTTON_LEFT, 200);
        p.click(325, 310);
        return;
      case Screen::dice_editor: {
        if (!first_look()) return;
        static const int row[4] = {0, 292, 334, 375};
        p.click(590, row[goal_->plan.dice]);
        p.click(607, 340);
        return;
      }
      case Screen::dice:
        if (!first_look()) return;
        ++game().throws;
        game().dice_shown.insert(dice_on_panel());
        if (!game().first_throw) game().first_throw = shot();
        if (game().throws == game().quit_at) {
          // After a task the dice take Esc only once they have spun a while.
          if (game().throws > 1) p.wait(700);
          p.key(KEY_ESC);
          p.wait(300);
        } else {
          p.click_here();  // the pointer is pinned on the STOP button
        }
        return;
      case Screen::task_box:
        if (!first_look()) return;
        ++game().tasks;
        game().kinds.insert(task_box_colour());
        new_task_ = true;
        esc_sent_ = false;
        mistakes_.clear();
        backs_ = {};
        p.click_here();
        return;
      case Screen::picture:
      case Screen::text:
      case Screen::county: task(p, s); return;
      case Screen::text_end:
        if (first_look()) p.click_here();
        return;
      case Screen::result:
        // The bicycle rides for about two seconds before the verdict.
        if (p.now - watch.settled_since() < 3500) {
          p.wait(100);
          return;
        }
        if (!first_look()) return;
        game().result = shot();
        p.click(320, 240);
        return;
    }
  }

  void title(Player& p) {
    if (next_goal_ >= goals_.size()) {
      failure = "the title screen came back after the last goal";
      return;
    }
    goal_ = &goals_[next_goal_++];
    switch (goal_->kind) {
      case Goal::play:
        games.emplace_back();
        game().way = goal_->way;
        game().quit_at = goal_->quit_at;
        in_game_ = true;
        p.click(125, 260);
        return;
      case Goal::info: p.click(125, 320); return;
      case Goal::settings:
        settings_step_ = 0;
        p.click(125, 380);
        return;
      case Goal::leave: p.click(125, 440); return;
    }
  }

  // Opens the boxes the plan changes, one at a time, then OK.
  void settings_screen(Player& p) {
    const SettingsPlan& plan = goal_->plan;
    for (;;) {
      switch (settings_step_++) {
        case 0:
          if (plan.name) {
            p.click(100, 130);
            return;
          }
          break;
        case 1:
          if (plan.hair + plan.shirt + plan.trousers > 0) {
            p.click(200, 320);
            return;
          }
          break;
        case 2:
          if (plan.dice != 0) {
            p.click(520, 320);
            return;
          }
          break;
        default: p.click(320, 455); return;
      }
    }
  }

  void task(Player& p, Screen s) {
    GameLog& g = game();
    if (g.way == Way::give_up) {
      // Esc counts in the text task only with a square on the pointer.
      if (s == Screen::text && text_task_view.ezt < 0) return solve_text_step(p);
      if (!esc_sent_) p.key(KEY_ESC);
      esc_sent_ = true;
      p.wait(100);
      return;
    }
    if (new_task_) {
      new_task_ = false;
      if (s == Screen::picture) g.minimum += picture_task_view.kepszam;
      // The text: the taking click and one drop for each square.
      if (s == Screen::text) g.clicks += 3, g.minimum += 3;
      if (s == Screen::county) g.clicks += 1, g.minimum += 1;
    }
    if (g.way == Way::clumsy && clumsy_step(p, s)) return;
    if (g.way == Way::greedy && s == Screen::picture && greedy_step(p)) return;
    if (s == Screen::picture) solve_picture_step(p, &g.pictures);
    if (s == Screen::text) solve_text_step(p);
    if (s == Screen::county) solve_county_step(p);
  }

  // A lifted piece shown two or more quarter turns from its hole adds that
  // to the minimum: putting it back costs one click, and lifting it again
  // adds its new distance. True when the piece was put back.
  bool greedy_step(Player& p) {
    const PictureTaskView& v = picture_task_view;
    if (v.emekep == 7) return false;
    const int share = std::abs(v.igy_all - v.k[v.emekep].allas);
    if (share < 2 || backs_[v.emekep] >= 3) return false;
    ++backs_[v.emekep];
    ++game().pictures.clicks;
    game().pictures.shares += share;
    p.click(550, 400);
    return true;
  }

  // A wrong click before the right ones, once for every piece, square and
  // county; each one counted. True when a wrong click was made.
  bool clumsy_step(Player& p, Screen s) {
    GameLog& g = game();
    if (s == Screen::picture) {
      const PictureTaskView& v = picture_task_view;
      if (v.emekep == 7) return false;
      const kiskep& k = v.k[v.emekep];
      // First lift of a piece: put it back outside the panel. Its turns
      // still count for the minimum.
      if (mistakes_.insert(v.emekep).second) {
        ++g.mistakes;
        ++g.pictures.clicks;
        if (v.emekep < v.kepszam) g.pictures.shares += std::abs(v.igy_all - k.allas);
        p.click(550, 400);
        return true;
      }
      // Second lift: dropped on the hole before it is turned right.
      if (v.igy_all != k.allas && mistakes_.insert(10 + v.emekep).second) {
        PictureLog rest;
        ++g.mistakes;
        ++g.pictures.clicks;
        p.click(k.lyuk[0], k.lyuk[1]);
        solve_picture_step(p, &rest);  // this lift's turns, drop and share
        g.pictures.clicks += rest.clicks;
        g.pictures.shares += rest.shares;
        return true;
      }
      return false;
    }
    if (s == Screen::text) {
      const TextTaskView& v = text_task_view;
      // Dropped inside the panel, away from the gap: it stays on the pointer.
      if (v.ezt < 0 || !mistakes_.insert(v.kesz).second) return false;
      ++g.mistakes;
      ++g.clicks;
      p.click(v.koc[v.ezt][0] + 20, v.koc[v.ezt][1] + 20);
      return true;
    }
    // The county 15 pixels off its place both ways.
    if (!mistakes_.insert(0).second) return false;
    ++g.mistakes;
    ++g.clicks;
    p.click(county_task_view.celx + 15, county_task_view.cely + 15);
    return true;
  }
};

RunResult run(Driver& d, unsigned seed, const std::string& data_dir = ZUBO_DATA_DIR) {
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = data_dir;
  return run_player([&d](std::uint32_t t, InputSink& s) { return d(t, s); },
                    [] {
                      fresh_program_state();
                      fo_main();
                    },
                    opt);
}

// The result screen shows the clicks used and the minimum, clamped, and the
// bicycle stands where the percentage puts it.
void expect_result(const GameLog& g, int lepes, int min) {
  ASSERT_TRUE(g.result) << "no result screen";
  ASSERT_GT(lepes, 0);
  const int shown = std::min(lepes, min);
  const int szazalek = 100 * shown / lepes;
  const ResultReading r = read_result(*g.result);
  EXPECT_EQ(r.lepes, lepes);
  EXPECT_EQ(r.min, shown);
  EXPECT_EQ(r.szazalek, szazalek);
  EXPECT_EQ(r.bicycle_x, 16 + 480 * shown / lepes);
  const Ertekek e = eredmeny_ertekek(lepes, min);
  EXPECT_EQ(e.min, shown);
  EXPECT_EQ(e.szazalek, szazalek);
}

// The dice panel's counters: "Lépés" and "Kattintás" with their numbers.
bool same_counters(const Framebuffer& a, const Framebuffer& b) {
  for (int y = 403; y <= 476; ++y)
    for (int x = 240; x <= 415; ++x)
      if (a.px[y][x] != b.px[y][x]) return false;
  return true;
}

// Three faultless games in one run, between them every kind of task.
TEST(WholeGames, FaultlessGamesShowTheirClicksAndMinimum) {
  Driver d({play(Way::faultless), play(Way::faultless), play(Way::faultless), kLeave});
  RunResult r = run(d, 7);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned) << "the program did not end through \"Elég volt\"";
  ASSERT_EQ(d.games.size(), 3u);

  std::set<int> kinds;
  for (const GameLog& g : d.games) {
    SCOPED_TRACE("game " + std::to_string(&g - &d.games[0]));
    EXPECT_GE(g.throws, 3);
    EXPECT_EQ(g.tasks, g.throws - 1) << "the throw that reaches the bicycle sets no task";
    EXPECT_EQ(g.dice_shown, std::set<int>{3});
    EXPECT_EQ(g.after, Screen::result);
    expect_result(g, g.clicks + g.pictures.clicks, g.minimum + g.pictures.shares);
    kinds.insert(g.kinds.begin(), g.kinds.end());
    // Every game starts at the start with nothing counted.
    ASSERT_TRUE(g.first_throw);
    EXPECT_TRUE(same_counters(*g.first_throw, *d.games[0].first_throw));
  }
  EXPECT_EQ(kinds, (std::set<int>{GREEN, RED, YELLOW, BLUE}))
      << "counties, animals, figures and texts all played";
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

// A text the game cannot use among good ones: the child plays a good text
// each time, at three clicks, and never pays the two clicks of a task given
// up; the teacher's note shows once in the whole run.
TEST(WholeGames, ABadTextAmongGoodOnesNeverCostsTheChild) {
  // The game's data, its texts aside.
  const std::string dir = make_temp_dir("e2e-bad-text");
  for (const auto& e : std::filesystem::directory_iterator(ZUBO_DATA_DIR)) {
    const std::string name = e.path().filename().string();
    if (name == "text.txt" || !e.is_regular_file()) continue;
    std::remove((dir + "/" + name).c_str());
    ASSERT_EQ(symlink(e.path().c_str(), (dir + "/" + name).c_str()), 0) << name;
  }
  write_file(dir + "/text.txt",
             "Piros a biciklim, fényes a küllője,\ncsilingel a csengő, gurulunk előre.\n"
             "Tekerek a réten, tekerek a parton.\n@\n"
             "Zsófi és Łukasz a réten futkos,\nés a nap is süt.\n@\n"
             "Esik az eső, kopog az ablakon,\npocsolyákban ugrál a kisfiú vidáman,\n"
             "gumicsizma van a lábán, esernyő a kezében.\n@\n");
  Driver d({play(Way::faultless), play(Way::faultless), play(Way::faultless), kLeave});
  testing::internal::CaptureStderr();
  RunResult r = run(d, 3, dir);  // a seed that draws the bad text twice
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  int texts = 0;
  for (const GameLog& g : d.games) {
    expect_result(g, g.clicks + g.pictures.clicks, g.minimum + g.pictures.shares);
    texts += int(std::count(g.screens.begin(), g.screens.end(), Screen::text_end));
  }
  EXPECT_GE(texts, 3) << "text tasks enough to draw the bad text";
  int said = 0;
  for (std::size_t at = 0; (at = err.find("text 2, line 1", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, 2) << err;
  EXPECT_EQ(d.text_notes, 1) << "the note on the screen once a run";
}

// Wrong drops and a piece put back cost clicks the minimum does not have.
TEST(WholeGames, WrongClicksAreCounted) {
  Driver d({play(Way::clumsy), kLeave});
  RunResult r = run(d, 8);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 1u);
  const GameLog& g = d.games[0];
  const int lepes = g.clicks + g.pictures.clicks, min = g.minimum + g.pictures.shares;
  EXPECT_GE(g.mistakes, g.tasks) << "at least one wrong click a task";
  expect_result(g, lepes, min);
}

// A minimum above the clicks used is shown as the clicks: 100 %.
TEST(WholeGames, TheMinimumShownIsCapped) {
  Driver d({play(Way::greedy), play(Way::greedy), play(Way::greedy), kLeave});
  RunResult r = run(d, 12);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 3u);
  int capped = 0;
  for (const GameLog& g : d.games) {
    const int lepes = g.clicks + g.pictures.clicks, min = g.minimum + g.pictures.shares;
    capped += min > lepes;
    expect_result(g, lepes, min);
  }
  EXPECT_GT(capped, 0) << "no game had a minimum above its clicks";
}

// Esc while the dice spin gives the game up: no result, the title at once.
TEST(WholeGames, QuitOnTheDiceShowsNoResult) {
  Driver d({play(Way::faultless, 1), play(Way::give_up, 3), play(Way::faultless, 1), kLeave});
  RunResult r = run(d, 9);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 3u);
  const GameLog& first = d.games[0];
  EXPECT_EQ(first.screens, (std::vector<Screen>{Screen::dice, Screen::title}));
  const GameLog& later = d.games[1];
  EXPECT_EQ(later.throws, 3);
  EXPECT_EQ(later.tasks, 2);
  ASSERT_GE(later.screens.size(), 2u);
  EXPECT_EQ(later.screens.end()[-2], Screen::dice);
  EXPECT_EQ(later.screens.back(), Screen::title);
  for (const GameLog& g : d.games) EXPECT_FALSE(g.result);
  // A game given up leaves nothing behind for the next one.
  EXPECT_TRUE(same_counters(*d.games[2].first_throw, *first.first_throw));
}

// Esc in every task: two clicks each, nothing for the minimum.
TEST(WholeGames, EveryTaskGivenUpCostsTwoClicks) {
  Driver d({play(Way::give_up), kLeave});
  RunResult r = run(d, 10);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 1u);
  const GameLog& g = d.games[0];
  EXPECT_GE(g.tasks, 2);
  EXPECT_EQ(g.after, Screen::result);
  expect_result(g, 2 * g.tasks, 0);
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

// One die, then two, chosen on the settings screen of the same run.
TEST(WholeGames, OneDieThenTwo) {
  SettingsPlan one, two;
  one.dice = 1;
  two.dice = 2;
  Driver d({settings(one), play(Way::give_up), settings(two), play(Way::faultless), kLeave});
  RunResult r = run(d, 11);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 2u);
  EXPECT_EQ(d.watch.visits[int(Screen::dice_editor)], 2);

  const GameLog& g1 = d.games[0];
  EXPECT_EQ(g1.dice_shown, std::set<int>{1});
  EXPECT_GE(g1.throws, 9) << "six a throw at most: nine throws to pass field 49";
  expect_result(g1, 2 * g1.tasks, 0);

  const GameLog& g2 = d.games[1];
  EXPECT_EQ(g2.dice_shown, std::set<int>{2});
  EXPECT_GE(g2.throws, 5);
  expect_result(g2, g2.clicks + g2.pictures.clicks, g2.minimum + g2.pictures.shares);
}

// The hero as drawn for `man` at (x, y), on a black screen.
std::shared_ptr<Framebuffer> hero_drawing(const ember& man, int x, int y) {
  std::shared_ptr<Framebuffer> f;
  run_script("", [&] {
    cleardevice();
    man_rajz(x, y, man, 1);
    f = shot();
  });
  return f;
}

// Where the drawing of the hero has a pixel, the screen has the same one;
// elsewhere in the rectangle the screen shows only `ground` colours.
void expect_hero(const Framebuffer& screen, const Framebuffer& hero, int x0, int y0, int x1, int y1,
                 std::set<int> ground) {
  int drawn = 0, wrong = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int h = hero.px[y][x], s = screen.px[y][x];
      if (h != BLACK) {
        ++drawn;
        wrong += s != h;
      } else {
        wrong += ground.count(s) == 0;
      }
    }
  EXPECT_GT(drawn, 300);
  EXPECT_EQ(wrong, 0);
}

// A new name and new colours: the board and the help page show the hero
// with them.
TEST(WholeGames, NewNameAndColoursOnTheBoard) {
  SettingsPlan looks;
  looks.name = true;
  looks.keys = {6, 30, 0};  // "ÉVA"
  looks.hair = 3;           // yellow, white, blue, green
  looks.shirt = 4;          // white, blue, green, cyan, red
  looks.trousers = 4;       // light grey, dark grey, light blue, light green, light cyan
  Driver d({settings(looks), kInfo, play(Way::give_up), kLeave});
  RunResult r = run(d, 5);
  ASSERT_EQ(d.failure, "") << d.trail_text();
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(d.games.size(), 1u);
  EXPECT_EQ(d.watch.visits[int(Screen::name_editor)], 1);
  EXPECT_EQ(d.watch.visits[int(Screen::clothes_editor)], 1);
  ASSERT_TRUE(d.games[0].first_throw);
  ASSERT_TRUE(d.info_shot);

  ember eva = default_hero();
  eva.nev = "ÉVA"_cp;
  eva.haj = GREEN;
  eva.polo = RED;
  eva.naci = LIGHTCYAN;
  // The start corner: the hero over his dark grey shadow.
  auto board = hero_drawing(eva, 20, 0);
  expect_hero(*d.games[0].first_throw, *board, 0, 0, 69, 99, {BLACK, DARKGRAY});
  // The drawing itself differs from the default hero's in every part.
  auto plain = hero_drawing(default_hero(), 20, 0);
  for (int colour : {GREEN, RED, LIGHTCYAN})
    EXPECT_GT(count_colour(*board, 0, 0, 69, 99, colour), 10) << colour;
  for (int colour : {YELLOW, LIGHTGRAY})
    EXPECT_EQ(count_colour(*d.games[0].first_throw, 0, 0, 69, 99, colour), 0) << colour;
  EXPECT_NE(count_colour(*board, 0, 56, 69, 70, WHITE), count_colour(*plain, 0, 56, 69, 70, WHITE))
      << "the name's drawing must differ from the default name's";

  auto help = hero_drawing(eva, 580, 44);
  int drawn = 0, wrong = 0;
  for (int y = 44; y <= 120; ++y)
    for (int x = 560; x <= 630; ++x)
      if (help->px[y][x] != BLACK) ++drawn, wrong += d.info_shot->px[y][x] != help->px[y][x];
  EXPECT_GT(drawn, 300);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
