// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the automated players of the release tests know about the screens:
// which screen is showing (from the framebuffer, the mouse driver and the
// tasks' views, as a child knows it from what it sees), and the numbers
// the result screen shows, read from its pixels.
#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"

enum class Screen {
  unknown,         // changing, or nothing a player acts on (the tick)
  title,           // the title screen with the menu
  info,            // the help page
  settings,        // the settings screen with its three boxes
  name_editor,     // the letters in the name box
  clothes_editor,  // the big figure and its three buttons
  dice_editor,     // the dice count picture
  dice,            // the board with the dice spinning
  walk,            // the dice stopped, the hero's steps counted on the fields
  task_box,        // the box that names the task, waiting for a click
  picture,         // figures or animals into their holes
  text,            // the text pieces
  text_end,        // the text task's end picture, waiting for a click
  county,          // the county onto the map
  result,          // the result screen
};
constexpr int kScreens = int(Screen::result) + 1;
const char* screen_name(Screen s);

// What the platform's screen shows now.
Screen recognise();
// On the task box: the colour of the landing field (the task's kind).
int task_box_colour();

// Follows the screen from look to look. A screen counts as shown once it
// has been recognised without a break for `settle_ms`: its drawing is done.
class ScreenWatch {
 public:
  explicit ScreenWatch(std::uint32_t settle_ms = 60) : settle_ms_(settle_ms) {}
  // Looks again; returns the settled screen, unknown while it changes.
  Screen look(std::uint32_t now);
  Screen settled() const { return settled_; }
  Screen seen() const { return seen_; }  // the last look's, settled or not
  std::uint32_t settled_since() const { return settled_at_; }
  // Grows by one every time a new screen settles.
  long generation() const { return generation_; }
  // How many times each screen has settled.
  std::array<int, kScreens> visits{};
  // How many times each screen has been recognised at all, settled or not
  // (a screen that takes a click held from before may show only briefly).
  std::array<int, kScreens> glimpses{};

 private:
  std::uint32_t settle_ms_;
  Screen seen_ = Screen::unknown;
  std::uint32_t seen_at_ = 0;
  Screen settled_ = Screen::unknown;
  std::uint32_t settled_at_ = 0;
  long generation_ = 0;
};

// The numbers of a result screen, read from a copy of it by comparing its
// digits with digits drawn in the same font. -1 where nothing matched.
struct ResultReading {
  int lepes = -1;      // the clicks used
  int min = -1;        // the minimum shown
  int szazalek = -1;   // the percentage
  int bicycle_x = -1;  // left edge of the bicycle on the scale
};
// Runs on a platform of its own: call it only between runs.
ResultReading read_result(const Framebuffer& shot);

// Pixels of `colour` in a rectangle, both corners included.
int count_colour(const Framebuffer& fb, int x0, int y0, int x1, int y1, int colour);

// What a new start of the program would find: the settings' colours and
// name as at start-up, no task seen yet.
void fresh_program_state();
