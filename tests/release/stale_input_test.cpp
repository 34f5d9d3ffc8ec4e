// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and clicks meant for one screen never act on a later one: the whole
// program played from the title, one row a case, each stating what the
// child sees next.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fo.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tasks/task_view.h"
#include "tests/release/screen_watch.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_player.h"

namespace {

// The menu's initials and the places the rows click.
constexpr int kMenuX = 125, kV = 260, kI = 320, kM = 380;

bool is_task(Screen s) { return s == Screen::picture || s == Screen::text || s == Screen::county; }

// What the row's player does at one screen of its way.
struct Gesture {
  Screen on;  // the screen it waits for; picture stands for any task,
              // unknown for the tick over a solved task
  bool play;  // play on through every other screen until it shows
  std::function<void(Player&)> act;
};

// Whether a task's screen was the last one recognised: what shows next
// without a task view is its tick.
bool after_task = false;

struct Row {
  const char* what;
  const char* sees_next;  // what the child sees after the stale input
  unsigned seed;
  std::vector<Gesture> gestures;
};

// The name under the hero on the help page, rows 101 to 108 right of 540.
struct NameBand {
  std::vector<unsigned char> px;
  bool operator==(const NameBand&) const = default;
};
NameBand name_band() {
  NameBand b;
  const Framebuffer& fb = platform_framebuffer();
  for (int y = 101; y <= 108; ++y)
    for (int x = 540; x < 640; ++x) b.px.push_back(fb.px[y][x] == WHITE);
  return b;
}

// On every screen a row does not name, a child who plays on.
void play_on(Screen s, Player& p) {
  switch (s) {
    case Screen::dice:
    case Screen::task_box:
    case Screen::text_end:
    case Screen::result: p.click_here(BUTTON_LEFT, 150); return;
    case Screen::picture: return solve_picture_step(p, nullptr);
    case Screen::text: return solve_text_step(p);
    case Screen::county: return solve_county_step(p);
    default: return;
  }
}

struct Outcome {
  bool reached = false;  // every gesture found its screen
  std::string seen;      // the screens that settled, in order
};

// Plays the row through the program. A screen that settles out of turn
// (other than the ones a child passes through unasked) ends the run.
Outcome run_row(const Row& row) {
  auto watch = std::make_shared<ScreenWatch>();
  auto out = std::make_shared<Outcome>();
  auto next = std::make_shared<std::size_t>(0);
  auto gen = std::make_shared<long>(-1);
  auto failed = std::make_shared<bool>(false);
  Player pl;
  pl.then = [=, &row](Player& p) {
    const Screen s = watch->settled();
    const bool fresh = watch->generation() != *gen;
    if (*next >= row.gestures.size() || *failed) return;
    const Gesture& g = row.gestures[*next];
    const bool match = g.on == Screen::picture   ? is_task(s)
                       : g.on == Screen::unknown ? after_task && recognise() == Screen::unknown
                                                 : s == g.on;
    if ((fresh || g.on == Screen::unknown) && match) {
      *gen = watch->generation();
      ++*next;
      g.act(p);
      return;
    }
    if (g.play) return play_on(s, p);
    if (fresh && !match && s != Screen::unknown && s != Screen::walk) {
      *gen = watch->generation();
      *failed = true;
    }
  };
  RunOptions opt;
  opt.seed_seconds = row.seed;
  after_task = false;
  RunResult r = run_player(
      [&, watch, out, next, failed](std::uint32_t t, InputSink& sink) -> std::uint32_t {
        const long before = watch->generation();
        watch->look(t);
        if (watch->seen() != Screen::unknown) after_task = is_task(watch->seen());
        if (watch->generation() != before && watch->settled() != Screen::unknown)
          out->seen += std::string(out->seen.empty() ? "" : " ") + screen_name(watch->settled());
        if (*failed || *next >= row.gestures.size() || t > 30 * 60 * 1000) {
          out->reached = !*failed && *next >= row.gestures.size();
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
  EXPECT_FALSE(r.returned) << "the program ended by itself";
  return *out;
}

Gesture at(Screen s, std::function<void(Player&)> act) { return {s, false, std::move(act)}; }
Gesture playing_to(Screen s, std::function<void(Player&)> act) { return {s, true, std::move(act)}; }
auto click_at(int x, int y) {
  return [x, y](Player& p) { p.click(x, y, BUTTON_LEFT, 150); };
}
auto click_here() {
  return [](Player& p) { p.click_here(BUTTON_LEFT, 150); };
}
auto nothing() {
  return [](Player&) {};
}
// Esc in a task; the text task takes it only with a square on the pointer.
auto esc_in_task(int times, int apart_ms) {
  return [times, apart_ms](Player& p) {
    if (text_task_view.active && text_task_view.ezt < 0)
      p.click(text_task_view.innen[0][0] + 10, text_task_view.innen[0][1] + 10);
    for (int i = 0; i < times; ++i) {
      p.key(KEY_ESC);
      p.wait(apart_ms);
    }
  };
}
// The prompt is still there a second and a half later.
auto still_waits(Screen s, bool& held) {
  return [s, &held](Player& p) {
    p.wait(1500);
    p.call([s, &held] { held = recognise() == s; });
    p.click_here(BUTTON_LEFT, 150);
  };
}

TEST(StaleInput, NoKeyOrClickMeantForOneScreenActsOnALaterOne) {
  bool box_held_double = false, box_held_walk = false;
  const Row rows[] = {
      {"Esc on the title, then V",
       "the dice spin and stop at a click: the game goes on",
       1,
       {at(Screen::title,
           [](Player& p) {
             p.key(KEY_ESC);
             p.wait(200);
             p.click(kMenuX, kV);
           }),
        at(Screen::dice, click_here()), at(Screen::task_box, nothing())}},
      {"Esc on the information screen, then V",
       "the dice spin: the game goes on",
       1,
       {at(Screen::title, click_at(kMenuX, kI)),
        at(Screen::info,
           [](Player& p) {
             p.key(KEY_ESC);
             p.wait(200);
             p.click_here();
           }),
        at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::task_box, nothing())}},
      {"Esc on the result screen, then V",
       "the next game's dice spin: it goes on",
       5,
       {at(Screen::title, click_at(kMenuX, kV)),
        playing_to(Screen::result,
                   [](Player& p) {
                     p.wait(5000);  // the bicycle rides to its place first
                     p.key(KEY_ESC);
                     p.wait(200);
                     p.click_here();
                   }),
        at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::task_box, nothing())}},
      {"two Esc in a task, typed before it looked",
       "the task is given up, the next throw's dice spin",
       1,
       {at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::task_box, click_here()), at(Screen::picture, esc_in_task(2, 0)),
        at(Screen::dice, click_here()), at(Screen::task_box, nothing())}},
      {"Esc during the tick",
       "the next throw's dice spin",
       1,
       {at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::task_box, click_here()),
        playing_to(Screen::unknown,
                   [](Player& p) {
                     p.wait(300);
                     p.key(KEY_ESC);
                   }),
        at(Screen::dice, click_here()), at(Screen::task_box, nothing())}},
      {"Esc held through a task, its repeats piled up",
       "the task is given up, the next throw's dice spin",
       1,
       {at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::task_box, click_here()), at(Screen::picture, esc_in_task(5, 0)),
        at(Screen::dice, click_here()), at(Screen::task_box, nothing())}},
      {"a double click on STOP",
       "the walk, then the task box, waiting for a click",
       1,
       {at(Screen::title, click_at(kMenuX, kV)),
        at(Screen::dice,
           [](Player& p) {
             p.click_here(BUTTON_LEFT, 60);
             p.click_here(BUTTON_LEFT, 150);
           }),
        at(Screen::task_box, still_waits(Screen::task_box, box_held_double)),
        at(Screen::picture, nothing())}},
      {"a click during the walk",
       "the task box, waiting for a click",
       1,
       {at(Screen::title, click_at(kMenuX, kV)), at(Screen::dice, click_here()),
        at(Screen::walk, click_here()),
        at(Screen::task_box, still_waits(Screen::task_box, box_held_walk)),
        at(Screen::picture, nothing())}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome o = run_row(row);
    EXPECT_TRUE(o.reached) << "expected: " << row.sees_next << "; seen: " << o.seen;
  }
  EXPECT_TRUE(box_held_double) << "the task box waited after a double click on STOP";
  EXPECT_TRUE(box_held_walk) << "the task box waited after a click during the walk";
}

// The name editor: OK with nothing typed, even after a click that only
// reopened it, never wipes the name; the help page shows it.
TEST(StaleInput, AnEmptyNameEditorNeverWipesTheHerosName) {
  NameBand plain, typed, ok_at_once, second_visit;
  auto band_to = [](NameBand& b) { return [&b](Player&) { b = name_band(); }; };
  auto spell_bi = [](Player& p) {
    p.click(95, 95);    // B
    p.click(335, 95);   // I
    p.click(575, 125);  // OK
  };
  const Row rows[] = {
      {"the help page as the program starts",
       "Manó under the hero",
       1,
       {at(Screen::title, click_at(kMenuX, kI)), at(Screen::info, band_to(plain))}},
      {"BI typed",
       "BI under the hero",
       1,
       {at(Screen::title, click_at(kMenuX, kM)), at(Screen::settings, click_at(320, 100)),
        at(Screen::name_editor, spell_bi), at(Screen::settings, click_at(320, 455)),
        at(Screen::title, click_at(kMenuX, kI)), at(Screen::info, band_to(typed))}},
      {"OK at once in the name editor",
       "Manó under the hero",
       1,
       {at(Screen::title, click_at(kMenuX, kM)), at(Screen::settings, click_at(320, 100)),
        at(Screen::name_editor, click_at(575, 125)), at(Screen::settings, click_at(320, 455)),
        at(Screen::title, click_at(kMenuX, kI)), at(Screen::info, band_to(ok_at_once))}},
      {"a name typed, OK, a second click, OK",
       "the name editor again, then BI under the hero",
       1,
       {at(Screen::title, click_at(kMenuX, kM)), at(Screen::settings, click_at(320, 100)),
        at(Screen::name_editor, spell_bi), at(Screen::settings, click_here()),
        at(Screen::name_editor, click_at(575, 125)), at(Screen::settings, click_at(320, 455)),
        at(Screen::title, click_at(kMenuX, kI)), at(Screen::info, band_to(second_visit))}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome o = run_row(row);
    EXPECT_TRUE(o.reached) << "expected: " << row.sees_next << "; seen: " << o.seen;
  }
  ASSERT_FALSE(plain == typed) << "the two names look alike";
  EXPECT_TRUE(ok_at_once == plain);
  EXPECT_TRUE(second_visit == typed);
}

}  // namespace
