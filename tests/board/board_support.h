// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board tests share: a data folder with a bicycle and a hero of
// our own, scripted players, and readers of the screen.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless.h"
#include "common/ember.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"

// A data folder holding "pirbicaj.dat" (65 x 34), "man.dat" (26 x 57) and
// the game's signs of the task kinds.
std::string board_data_dir();
RunOptions board_options(std::uint32_t seed = 1);

// The hero at the start with `koci` dice, named "Mano".
ember start_hero(int koci = 3);
// The hero standing on field `hol` of the board laid out in palya.
ember hero_on(int hol, int koci = 3);

// Longer than any test's run.
constexpr std::uint32_t kForever = UINT32_MAX;
// Waits, looking every millisecond, until the cursor is pinned on the STOP
// button.
Player& until_pinned(Player& p);

// Presses the left button once the cursor is pinned on the STOP button and
// keeps it down: the dice stop at their first reading. Once the task box
// has forgotten the held button, it is let go and pressed again, so the
// final wait ends a millisecond after the box is drawn.
FunctionInput::Fn hold_left_when_pinned();
// Once pinned, waits `after_ms`, then holds `button` for `hold_ms` and lets
// it go; a left click `box_ms` after the first press ends the final wait
// (none when box_ms is 0). Either ends the run 30 s after its last press.
FunctionInput::Fn press_when_pinned(int button, std::uint32_t after_ms, std::uint32_t hold_ms,
                                    std::uint32_t box_ms = 8000);

// The face, 1 to 6, that die k shows, or 0 when its pips match no face.
int face_on_screen(int k);

// Pixels of colour c inside the rectangle, both corners included.
std::set<std::pair<int, int>> pixels_of(int c, int x0, int y0, int x1, int y1);
// Whether the pixels of colour c in the rectangle are exactly what `draw`
// gives on a black rectangle (the screen is changed there).
bool shows_exactly(int c, int x0, int y0, int x1, int y1, const std::function<void()>& draw);

// The values of random(n) that a generator seeded with `seed` gives first.
std::vector<int> random_sequence(unsigned seed, int n, int count);
// How many values the generator has given since it was seeded with `seed`
// (-1 when not found within `limit`). Takes three values of it.
int draws_since(unsigned seed, int limit = 100000);
