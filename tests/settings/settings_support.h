// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the settings tests: a data folder of our own pictures,
// script builders for the screen's buttons, the colour editor's held
// clicks, and pixel counting.
#include <cstdint>
#include <string>

#include "common/ember.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"

namespace settings_test {

// A folder with stand-ins for the settings pictures: each BMP is a white
// outline as large as its place allows, with a filled 4 x 4 block in its
// top-left corner, so that greying and clearing can be seen; and
// "man.dat" is a plain figure with hair, shirt and trousers in the
// colours the editor recolours.
const std::string& fixture_dir();
RunOptions fixture_options();

// The figure of "man.dat" enlarged at (30, 240), 4 x 3 a pixel.
constexpr int nagy_x(int col) { return 30 + 4 * col + 1; }
constexpr int nagy_y(int row) { return 240 + 3 * row + 1; }
constexpr int HAJ_PONT_X = nagy_x(12), HAJ_PONT_Y = nagy_y(5);
constexpr int POLO_PONT_X = nagy_x(12), POLO_PONT_Y = nagy_y(25);
constexpr int NACI_PONT_X = nagy_x(12), NACI_PONT_Y = nagy_y(45);

// A click (button 1 left, 2 right, 3 both) and enough time after it for
// the screen's own pause.
std::string click(int x, int y, int button = 1);

// The settings screen's own areas.
std::string open_name();     // a click in the name box
std::string open_clothes();  // in the clothes box
std::string open_dice();     // in the dice box
std::string settings_ok();   // the "O K É" button

// Name editor keys by their index in the key table (36 delete, 37 OK).
std::string key(int index);
constexpr int KEY_A = 0, KEY_AA = 1, KEY_B = 2, KEY_I = 10, KEY_M = 15, KEY_O_DOUBLE = 20,
              KEY_W = 31, KEY_U_DOUBLE = 29, KEY_UNDERSCORE = 35, KEY_DELETE = 36, KEY_OK = 37;
int key_x(int index);  // a cell's top-left corner
int key_y(int index);

// The colour editor's OK, held long enough to be read (the editor reads
// the mouse only every 100 ms and more). Its colour buttons need the
// Player below.
std::string clothes_ok(int button = 1);

// Dice selector: the choice for n dice, and its OK.
std::string dice(int n, int button = 1);
std::string dice_ok();

// A hero record unlike the defaults in every field.
ember odd_hero();

// The colour editor reads the mouse only every 100 ms and more: a click
// there is held until the part's colour has changed, or for `hold_ms`
// when nothing is to change.
Player& colour_click(Player& p, int ezt);
Player& colour_hold(Player& p, int ezt, int button, std::uint32_t hold_ms);
// Its OK, held until the editor has closed.
Player& colour_ok(Player& p, int button = 1);

struct Visit {
  RunResult result;
  ember man;
};
// Runs the settings screen on `man` with the script, on the fixture data.
Visit run_settings(const std::string& script, ember man, const RunOptions& options);
Visit run_settings(const std::string& script, ember man);
// The whole screen at once: the name "A_B" spelt, each colour clicked once
// (hair 15, shirt 1, trousers 8 from the start colours), one die, OK.
Player name_colours_dice();

// The player's script ends where its input does.
Visit run_settings(Player& player, ember man, const RunOptions& options);
Visit run_settings(Player& player, ember man);
Visit run_settings(Player&& player, ember man, const RunOptions& options);
Visit run_settings(Player&& player, ember man);

const Framebuffer& shot(const RunResult& r, const std::string& name);

// Pixels of `color` in the rectangle, both corners included.
int count(const Framebuffer& fb, int color, int x0, int y0, int x1, int y1);

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
// Where pixels of `color` lie within the rectangle.
Box bounds(const Framebuffer& fb, int color, int x0, int y0, int x1, int y1);

// Resets the colours the editor keeps, as at program start.
void reset_colours();

}  // namespace settings_test
