// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tasks' tests' moves: the player (tests/support/player.h) looks at
// what the running task shows (tasks/task_view.h) to know where the holes
// and gaps are, as a child looks at the screen.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"

// The tasks' views as before any task ran.
inline void fresh_task_views() {
  picture_task_view = PictureTaskView{};
  county_task_view = CountyTaskView{};
  text_task_view = TextTaskView{};
}

// Which task is on the screen, if any.
enum class Task { none, picture, text, county };
inline Task running() {
  if (picture_task_view.active) return Task::picture;
  if (text_task_view.active) return Task::text;
  if (county_task_view.active) return Task::county;
  return Task::none;
}

// Quarter turns clockwise, with the right button, from `from` to `to`.
inline int turns_needed(int from, int to) { return (to - from + 4) % 4; }

// What a faultless player did in one picture task.
struct PictureLog {
  int clicks = 0;  // what the task should count
  int shares = 0;  // the shown-to-hole distances; the minimum adds one per hole
};

// Where a finger drops what is carried: the middle of its place (the
// lifted picture piece's hole as turned to fit, the text square's gap, the
// county's place).
inline void place_middle(int& mx, int& my) {
  switch (running()) {
    case Task::picture: {
      const kiskep& k = picture_task_view.k[picture_task_view.emekep];
      const bool fekvo = k.allas == 1 || k.allas == 3;
      mx = k.lyuk[0] + (fekvo ? k.mag : k.szel) / 2;
      my = k.lyuk[1] + (fekvo ? k.szel : k.mag) / 2;
      return;
    }
    case Task::text: {
      const TextTaskView& v = text_task_view;
      mx = v.koc[v.ezt][0] + 25;  // half a square
      my = v.koc[v.ezt][1] + 25;
      return;
    }
    case Task::county: {
      const CountyTaskView& v = county_task_view;
      mx = v.celx + v.szel / 2;
      my = v.cely + v.mag / 2;
      return;
    }
    case Task::none: return;
  }
}

// Lifts the first unplaced piece that has a hole, turns it and drops it at
// its hole's corner. One call per selection or per lifted piece.
// `on_drop` runs while the dropping press is held, before the tick is drawn.
// With `by_middle` (a finger's play) it drops at the middle of the hole.
inline void solve_picture_step(Player& pl, PictureLog* log,
                               const std::function<void()>& on_drop = nullptr,
                               bool by_middle = false) {
  const PictureTaskView& v = picture_task_view;
  if (!v.active) return;
  if (v.emekep == 7) {
    for (int i = 0; i < v.kepszam; ++i)
      if (v.k[i].kesz == HAMIS) {
        pl.click(v.k[i].x + 20, v.k[i].y + 20);
        return;
      }
    return;
  }
  const kiskep& k = v.k[v.emekep];
  int t = turns_needed(v.igy_all, k.allas);
  if (log) {
    log->clicks += t + 1;
    log->shares += std::abs(v.igy_all - k.allas);
  }
  for (int i = 0; i < t; ++i) pl.click_here(BUTTON_RIGHT, 40);
  int x = k.lyuk[0], y = k.lyuk[1];
  if (by_middle) place_middle(x, y);
  pl.move(x, y);
  pl.press(BUTTON_LEFT);
  pl.wait(25);
  if (on_drop) pl.call(on_drop);
  pl.wait(5);
  pl.release(BUTTON_LEFT);
  pl.wait(150);
}

// Takes a square by a click in its slot, then drops every square on its gap.
inline void solve_text_step(Player& pl, bool by_middle = false) {
  const TextTaskView& v = text_task_view;
  if (!v.active) return;
  if (v.ezt < 0) {
    pl.click(v.innen[0][0] + 10, v.innen[0][1] + 10);
    return;
  }
  int x = v.koc[v.ezt][0], y = v.koc[v.ezt][1];
  if (by_middle) place_middle(x, y);
  pl.click(x, y);
}

// The text task's note for the teacher about a text it passes over: one
// or two yellow lines at y 120 and 132 of the panel.

// The note as it is drawn, the second line empty for a one-line note.
inline std::unique_ptr<Framebuffer> text_message_of(const char* first, const char* second) {
  auto want = std::make_unique<Framebuffer>();
  run_script("wait 1", [&] {
    cleardevice();
    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(320, 120, first);
    outtextxy(320, 132, second);
    *want = platform_framebuffer();
  });
  return want;
}

// Whether both screens have the same note: the same yellow on its lines.
inline bool same_text_message(const Framebuffer& a, const Framebuffer& b) {
  for (int y = 118; y < 142; ++y)
    for (int x = 20; x < 620; ++x)
      if ((a.px[y][x] == YELLOW) != (b.px[y][x] == YELLOW)) return false;
  return true;
}

// Whether a note is on the screen: yellow on its first line.
inline bool text_message_shown(const Framebuffer& f) {
  int yellow = 0;
  for (int y = 120; y < 128; ++y)
    for (int x = 140; x < 500; ++x) yellow += f.px[y][x] == YELLOW;
  return yellow > 100;
}

inline void solve_county_step(Player& pl, bool by_middle = false) {
  const CountyTaskView& v = county_task_view;
  if (!v.active) return;
  int x = v.celx, y = v.cely;
  if (by_middle) place_middle(x, y);
  pl.click(x, y);
}

// One task as the game runs it, played by `pl`: the task of kind feladat on
// field hol, from fresh views, on the fixed seed and in the data folder
// given (and the player's own folder, if any). `after` looks at the screen
// once the task has returned.
struct TaskRun {
  ponty r{};
  RunResult run;
};

inline TaskRun play_task(Player& pl, int feladat, int hol, unsigned seed, const std::string& dir,
                         const std::function<void()>& after = nullptr,
                         const std::string& player_dir = "") {
  TaskRun o;
  RunOptions opt;
  opt.seed_seconds = seed;
  opt.data_dir = dir;
  opt.player_dir = player_dir;
  o.run = run_player(
      as_input(pl),
      [&] {
        fresh_task_views();
        ember man;
        man.feladat = std::int16_t(feladat);
        man.hol = std::int16_t(hol);
        o.r = go(man);
        if (after) after();
      },
      opt);
  return o;
}
