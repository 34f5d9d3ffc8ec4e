// SPDX-License-Identifier: GPL-3.0-or-later
// A child's quick presses, played through the whole program: a second Esc
// right after a task gives up only the task, a click on the title's V
// always starts the game, and the result's verdict never vanishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fo.h"
#include "app/screens.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tasks/task_view.h"
#include "tests/release/screen_watch.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

namespace {

constexpr int kMenuX = 125, kV = 260;  // the middle of the V box

// ---- Esc on the dice ----

struct EscRow {
  const char* what;
  int second_esc_ms;  // in every task Esc, and again this much later; -1 once only
  int quit_throw;     // the throw whose dice get an Esc; 0 none
  int quit_after_ms;  // ... this long after the dice began to spin
  bool given_up;      // the game ends on the title, with no result
};

struct EscGame {
  int throws = 0, tasks = 0;
  bool ended = false;  // the title or the result came after the game
  bool result = false;
  std::shared_ptr<Framebuffer> result_shot;
  std::string trail;
};

EscGame play_esc_row(const EscRow& row, unsigned seed) {
  auto out = std::make_shared<EscGame>();
  auto watch = std::make_shared<ScreenWatch>();
  auto dice_since = std::make_shared<std::uint32_t>(0);
  Player pl;
  long gen = -1;
  bool in_game = false, esc_sent = false, stopped = false, task_esc = false;
  std::uint32_t esc_at = 0;
  pl.then = [&, out, watch, dice_since](Player& p) {
    const Screen s = watch->settled();
    const bool fresh = watch->generation() != gen;
    gen = watch->generation();
    switch (s) {
      case Screen::title:
        if (!fresh) return;
        if (in_game) {
          out->ended = true;
          return;
        }
        in_game = true;
        p.click(kMenuX, kV);
        return;
      case Screen::dice:
        if (fresh) {
          ++out->throws;
          esc_sent = stopped = false;
        }
        if (stopped) return;
        if (out->throws == row.quit_throw) {
          if (!esc_sent) {
            const std::uint32_t spun = p.now - *dice_since;
            if (spun < std::uint32_t(row.quit_after_ms)) {
              p.wait(std::uint32_t(row.quit_after_ms) - spun);
              return;
            }
            p.key(KEY_ESC);
            esc_sent = true;
            esc_at = p.now;
            return;
          }
          if (p.now - esc_at < 500) return;  // still spinning half a second later: dropped
        }
        stopped = true;
        p.click_here();  // the pointer is pinned on STOP
        return;
      case Screen::task_box:
        if (!fresh) return;
        ++out->tasks;
        task_esc = false;
        p.click_here();
        return;
      case Screen::picture:
      case Screen::text:
      case Screen::county:
        // Esc counts in the text task only with a square on the pointer.
        if (s == Screen::text && text_task_view.ezt < 0) return solve_text_step(p);
        if (task_esc) return;
        task_esc = true;
        p.key(KEY_ESC);
        if (row.second_esc_ms >= 0) {
          p.wait(row.second_esc_ms);
          p.key(KEY_ESC);
        }
        return;
      case Screen::text_end:
        if (fresh) p.click_here();
        return;
      case Screen::result:
        // The bicycle rides for about two seconds before the verdict.
        if (p.now - watch->settled_since() < 3500) return;
        if (!out->result) {
          out->result = true;
          out->result_shot = std::make_shared<Framebuffer>(platform_framebuffer());
          out->ended = true;
        }
        return;
      default: return;
    }
  };
  RunOptions opt;
  opt.seed_seconds = seed;
  run_player(
      [&, out, watch, dice_since](std::uint32_t t, InputSink& sink) -> std::uint32_t {
        const Screen before = watch->seen();
        const long g = watch->generation();
        watch->look(t);
        if (watch->seen() == Screen::dice && before != Screen::dice) *dice_since = t;
        if (watch->generation() != g && watch->settled() != Screen::unknown)
          out->trail += std::string(screen_name(watch->settled())) + " ";
        if (out->ended || t > 20 * 60 * 1000) {
          sink.quit_requested();
          return UINT32_MAX;
        }
        return pl(t, sink);
      },
      [] {
        fresh_program_state();
        fo_main();
      },
      opt);
  return *out;
}

TEST(QuickPresses, EscOnTheDiceRightAfterATaskIsTheTasksNotTheGames) {
  const EscRow rows[] = {
      {"Esc, Esc 150 ms later, in every task", 150, 0, 0, false},
      {"Esc 300 ms after the dice start, after a task", -1, 2, 300, false},
      {"Esc, Esc 150 ms later; Esc 700 ms after the next dice start", 150, 2, 700, true},
      {"Esc at the first throw", -1, 1, 100, true},
  };
  for (const EscRow& row : rows) {
    SCOPED_TRACE(row.what);
    const EscGame g = play_esc_row(row, 1);
    EXPECT_TRUE(g.ended) << "seen: " << g.trail;
    if (row.given_up) {
      EXPECT_FALSE(g.result) << "seen: " << g.trail;
      EXPECT_EQ(g.throws, row.quit_throw);
      continue;
    }
    // Played to the bicycle, every task given up: two clicks each.
    EXPECT_TRUE(g.result) << "seen: " << g.trail;
    if (!g.result) continue;
    EXPECT_GE(g.tasks, 2);
    const ResultReading r = read_result(*g.result_shot);
    EXPECT_EQ(r.lepes, 2 * g.tasks);
    EXPECT_EQ(r.min, 0);
  }
}

// ---- a click on the title ----

struct TitleRow {
  const char* what;
  std::uint32_t at_ms;  // the press, so long after the title first shows
};

TEST(QuickPresses, AClickOnVAlwaysStartsTheGame) {
  // The title shows at once on starting, so its first frame is at 0 ms;
  // 10,850 ms falls where one sweep of the wave turns into the next.
  const TitleRow rows[] = {
      {"5 ms after the title's first frame", 5},
      {"at 10,850 ms, between two sweeps", 10850},
      {"at 10,862 ms", 10862},
      {"2 s in, in a sweep", 2000},
  };
  for (const TitleRow& row : rows) {
    SCOPED_TRACE(row.what);
    auto watch = std::make_shared<ScreenWatch>();
    auto first = std::make_shared<std::uint32_t>(UINT32_MAX);
    Player p;
    p.until([] { return recognise() == Screen::title; }, UINT32_MAX, 1);
    p.steps = {[first, &row](Player& pl) {
      *first = pl.now;
      pl.wait(row.at_ms).move(kMenuX, kV).press(BUTTON_LEFT).release(BUTTON_LEFT);
      pl.wait(3001).quit();
    }};
    RunOptions opt;
    opt.seed_seconds = 1;
    run_player(
        watched(p, [watch](std::uint32_t t) { watch->look(t); }),
        [] {
          fresh_program_state();
          fo_main();
        },
        opt);
    EXPECT_EQ(*first, 0u);
    EXPECT_EQ(watch->visits[int(Screen::dice)], 1) << "the game did not start";
  }
}

// ---- the verdict ----

// The result screen of 3 clicks for a minimum of 2, watched for five
// seconds from the prompt drawn just before the verdict: its lettering is
// always there.
TEST(QuickPresses, TheVerdictNeverTakesTheBackgroundsColour) {
  std::uint32_t first = UINT32_MAX, looks = 0, vanished = 0, vanished_at = 0;
  RunOptions opt;
  opt.seed_seconds = 1;
  run_player(
      [&](std::uint32_t t, InputSink& sink) -> std::uint32_t {
        // Only the verdict stands in these rows, on the black background.
        const Framebuffer& fb = platform_framebuffer();
        int lit = 0;
        for (int y = 350; y <= 400; ++y)
          for (int x = 40; x <= 600; ++x) lit += fb.px[y][x] != BLACK;
        if (first == UINT32_MAX && count_colour(fb, 500, 460, 639, 470, BROWN) > 0) first = t;
        if (first != UINT32_MAX) {
          ++looks;
          if (lit == 0 && vanished++ == 0) vanished_at = t;
        }
        if (first != UINT32_MAX && t > first + 5000) {
          sink.quit_requested();
          return UINT32_MAX;
        }
        return t + 1;
      },
      [] {
        fresh_program_state();
        const std::vector<ScreenEntry> all = all_screens();
        if (const ScreenEntry* e = choose_screen(all, "result").entry) e->run("3,2");
      },
      opt);
  ASSERT_NE(first, UINT32_MAX) << "no verdict";
  EXPECT_GT(looks, 1000u);
  EXPECT_EQ(vanished, 0u) << "the verdict vanished at " << vanished_at << " ms";
}

}  // namespace
