// SPDX-License-Identifier: GPL-3.0-or-later
// The settings tests' pictures, button scripts and pixel counts.
#include "tests/settings/settings_support.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "settings/valt.h"

namespace settings_test {

namespace {

// A white outline of w x h with a filled 4 x 4 block in its top-left
// corner, transparent inside.
std::string bmp4_outline(int w, int h) {
  // Bytes a row at two pixels a byte, rounded up to a multiple of four: w = 614 needs 307 bytes
  // and gets 77 * 4 = 308.
  const int row = ((w + 7) / 8) * 4;
  std::string b;
  // BMP numbers are little-endian, so the low byte goes first.
  auto u16 = [&](unsigned v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
  };
  auto u32 = [&](unsigned v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // The pixels start at byte 118: 14 of file header, 40 of info header and 16 palette entries of 4
  // bytes. Changing any of these parts means changing both 118s.
  b += "BM";
  u32(118 + row * h);
  u16(0);
  u16(0);
  u32(118);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(4);
  u32(0);
  u32(row * h);
  u32(0);
  u32(0);
  u32(16);
  u32(16);
  b += std::string(64, '\0');
  for (int k = 0; k < h; ++k) {  // bottom row first
    const int y = h - 1 - k;
    std::string r(row, '\0');
    for (int x = 0; x < w; ++x) {
      const bool on = x == 0 || y == 0 || x == w - 1 || y == h - 1 || (x < 4 && y < 4);
      // The left pixel of a pair sits in the high four bits: x = 0 sets the upper half of byte 0,
      // x = 1 the lower half.
      if (on) r[x / 2] |= char(x % 2 == 0 ? WHITE << 4 : WHITE);
    }
    b += r;
  }
  return b;
}

// 26 columns by 57 rows: hair, a brown face, shirt, trousers.
std::string man_dat() {
  const int w = 26, h = 57;
  std::string b;
  // The width is stored less one (25) but the height as it is (57).
  b += char(w - 1);
  b += char(h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Column 12 at rows 5, 25 and 45, the header's sample points, falls in the 14, 15 and 7
      // areas, the same colours reset_colours() sets.
      char c = 0;
      if (j <= 11 && i >= 4 && i <= 22)
        c = 14;
      else if (j >= 12 && j <= 17 && i >= 8 && i <= 17)
        c = 6;
      else if (j >= 18 && j <= 34)
        c = 15;
      else if (j >= 35 && i >= 6 && i <= 20)
        c = 7;
      b += c;
    }
  return b;
}

}  // namespace

const std::string& fixture_dir() {
  // Runs once, on the first call; later calls share the same folder.
  static const std::string dir = [] {
    std::string d = make_temp_dir("settings_pictures");
    // As large as their places allow.
    write_file(d + "/nev.bmp", bmp4_outline(614, 137));
    write_file(d + "/ruha.bmp", bmp4_outline(388, 214));
    write_file(d + "/nehez.bmp", bmp4_outline(215, 214));
    write_file(d + "/kocivalt.bmp", bmp4_outline(215, 214));
    write_file(d + "/man.dat", man_dat());
    return d;
  }();
  return dir;
}

RunOptions fixture_options() {
  RunOptions o;
  o.data_dir = fixture_dir();
  return o;
}

std::string click(int x, int y, int button) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  // Left goes down first and comes up last, so the right button is never held alone.
  if (button == 3)
    return "move " + at +
           "\npress left\npress right\nwait 30\nrelease right\nrelease left\nwait 280\n";
  return "click " + at + (button == 2 ? " right" : " left") + "\nwait 250\n";
}

std::string open_name() { return click(320, 100); }
std::string open_clothes() { return click(100, 300); }
std::string open_dice() { return click(500, 300); }
std::string settings_ok() { return click(320, 455); }

// Twenty keys a row, 30 pixels apart: index 37 has its corner at (530, 110), and key() clicks 15
// further in, at (545, 125).
int key_x(int i) { return 20 + 30 * (i < 20 ? i : i - 20); }
int key_y(int i) { return i < 20 ? 80 : 110; }
std::string key(int i) { return click(key_x(i) + 15, key_y(i) + 15); }

std::string clothes_ok(int button) {
  const char* b = button == 2 ? "right" : "left";
  return std::string("move 325 310\npress ") + b + "\nwait 300\nrelease " + b + "\nwait 250\n";
}

std::string dice(int n, int button) {
  // Entry 0 only fills the place so that n indexes directly; n must be 1 to 3.
  const int y[4] = {0, 293, 335, 377};
  return click(590, y[n], button);
}
std::string dice_ok() { return click(607, 342); }

ember odd_hero() {
  ember e;
  e.x = 123;
  e.y = 45;
  e.hol = 17;
  e.haj = 3;
  e.polo = 4;
  e.naci = 5;
  e.nev = "Pötyi"_cp;
  e.koci = 2;
  e.feladat = 2;
  e.katt = 9;
  return e;
}

namespace {
std::int16_t colour_of(int ezt) { return ezt == 0 ? haj : ezt == 1 ? polo : naci; }
}  // namespace

Player& colour_click(Player& p, int ezt) {
  // The lambdas run while the script plays, after this function has returned, so they share the
  // old colour on the heap. It is read at play time, because earlier clicks in the same script may
  // have changed it.
  auto before = std::make_shared<int>(0);
  p.call([before, ezt] { *before = colour_of(ezt); });
  p.move(230, 250 + 40 * ezt + 15).press(1);
  p.until([before, ezt] { return colour_of(ezt) != *before; });
  return p.release(1).wait(150);
}

Player& colour_hold(Player& p, int ezt, int button, std::uint32_t hold_ms) {
  return p.move(230, 250 + 40 * ezt + 15).press(button).wait(hold_ms).release(button).wait(150);
}

Player& colour_ok(Player& p, int button) {
  p.move(325, 310).press(button);
  // Back on the settings screen the cursor is free again.
  p.until([] { return platform_mouse_state().max_y != 360; });
  return p.release(button).wait(100);
}

// The player is returned unended, so more steps can be added; run_settings() or the caller ends
// it.
Player name_colours_dice() {
  Player p;
  p.script(open_name() + key(KEY_A) + key(KEY_UNDERSCORE) + key(KEY_B) + key(KEY_OK) +
           open_clothes());
  for (int ezt : {0, 1, 2}) colour_click(p, ezt);
  colour_ok(p);
  p.script(open_dice() + dice(1) + dice_ok() + settings_ok());
  return p;
}

Visit run_settings(Player& player, ember man, const RunOptions& options) {
  Visit r;
  // The record starts as the input, so it still holds that if the screen never returns.
  r.man = man;
  player.end();
  r.result = run_player(
      as_input(player), [&] { r.man = valtoztat(man); }, options);
  return r;
}

Visit run_settings(Player& player, ember man) {
  return run_settings(player, man, fixture_options());
}

Visit run_settings(Player&& player, ember man, const RunOptions& options) {
  // A named rvalue reference is an lvalue, so this reaches the Player& overload and does not call
  // itself.
  return run_settings(player, man, options);
}

Visit run_settings(Player&& player, ember man) {
  return run_settings(player, man, fixture_options());
}

Visit run_settings(const std::string& script, ember man, const RunOptions& options) {
  Visit r;
  r.man = man;
  r.result = run_script(
      script, [&] { r.man = valtoztat(man); }, options);
  return r;
}

Visit run_settings(const std::string& script, ember man) {
  return run_settings(script, man, fixture_options());
}

const Framebuffer& shot(const RunResult& r, const std::string& name) {
  // With a repeated name the first shot wins. A missing one fails the test but yields a zeroed
  // picture, so the caller's reference stays valid.
  for (const auto& s : r.shots)
    if (s.first == name) return s.second;
  ADD_FAILURE() << "no shot " << name;
  static const Framebuffer none{};
  return none;
}

int count(const Framebuffer& fb, int color, int x0, int y0, int x1, int y1) {
  // There is no clipping, so the rectangle must lie within the framebuffer. Both ends count: x 10
  // to 13 by y 214 to 217 gives at most 16.
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += fb.px[y][x] == color;
  return n;
}

Box bounds(const Framebuffer& fb, int color, int x0, int y0, int x1, int y1) {
  // The box starts inside out, so the first match sets all four sides; with no match x1 stays -1
  // and empty() holds.
  Box b;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (fb.px[y][x] == color) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// These are globals that outlive a run, so a test relying on the start colours must call this
// first.
void reset_colours() {
  haj = 14;
  polo = 15;
  naci = 7;
}

}  // namespace settings_test
