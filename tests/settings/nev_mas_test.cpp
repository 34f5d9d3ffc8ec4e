// SPDX-License-Identifier: GPL-3.0-or-later
// The name editor: the on-screen keyboard, the name line and the name it
// leaves in neve.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "settings/valt.h"
#include "tests/settings/settings_support.h"

using namespace settings_test;

namespace {

std::string keys(const std::vector<int>& ks) {
  std::string s;
  for (int k : ks) s += key(k);
  return s;
}

// Spells the keys and OK, then leaves the screen; the name that came back.
std::string spell(const std::vector<int>& ks) {
  Visit r = run_settings(open_name() + keys(ks) + key(KEY_OK) + settings_ok(), odd_hero());
  EXPECT_TRUE(r.result.returned);
  if (r.man.nev != neve) {
    EXPECT_STREQ(r.man.nev, odd_hero().nev) << "neither typed nor kept";
  }
  return r.man.nev ? r.man.nev : "(null)";
}

struct Spelling {
  const char* what;
  std::vector<int> keys;
  std::string name;
};

TEST(NameEditor, SpellsTheNameFromTheKeys) {
  const Spelling cases[] = {
      {"OK at once keeps the hero's name", {}, "Pötyi"_cp},
      {"a space is stored as the underscore", {KEY_A, KEY_UNDERSCORE, KEY_B}, "A_B"},
      {"accented capitals as their code page bytes",
       {KEY_AA, 6, 11, 18, 19, KEY_O_DOUBLE, 27, 28, KEY_U_DOUBLE},
       "\x8F\x90\xD6\xE0\x99\x93\xE9\x9A\x96"},
      {"every plain letter",
       {0, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 21, 22, 23},
       "ABCDEFGHIJKLMNOPQR"},
      {"the rest", {24, 25, 26, 30, 31, 32, 33, 34}, "STUVWXYZ"},
      {"delete drops the last letter", {KEY_A, KEY_B, KEY_DELETE, KEY_I}, "AI"},
      {"delete on an empty name drops nothing", {KEY_DELETE, KEY_DELETE, KEY_A}, "A"},
      {"all deleted keeps the hero's name", {KEY_W, KEY_I, KEY_DELETE, KEY_DELETE}, "Pötyi"_cp},
  };
  for (const Spelling& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spell(c.keys), c.name);
  }
}

// Typed keys, then the screen's OK; the name that came back.
std::string typed(const std::string& key_lines, bool then_ok = true) {
  Visit r = run_settings(
      open_name() + key_lines + "wait 300\n" + (then_ok ? key(KEY_OK) : "") + settings_ok(),
      odd_hero());
  EXPECT_TRUE(r.result.returned);
  return r.man.nev ? r.man.nev : "(null)";
}

std::string key_lines(const std::vector<std::string>& ks) {
  std::string s;
  for (const std::string& k : ks) s += "key " + k + "\n";
  return s;
}

// A letter typed acts as a click on its key, in either case and with its
// accents; what it stores is whatever that key stores.
TEST(NameEditor, TypedLettersActAsTheirKeys) {
  const struct {
    const char* what;
    std::vector<std::string> typed;
    std::vector<int> clicked;
  } cases[] = {
      {"small and capital letters", {"p", "E", "t", "I"}, {21, 5, 25, 10}},
      {"á and Á", {"0x28A0", "0x288F"}, {KEY_AA, KEY_AA}},
      {"é and É", {"0x2782", "0x2790"}, {6, 6}},
      {"í and Í", {"0x56A1", "0x56D6"}, {11, 11}},
      {"ó and Ó", {"0x0DA2", "0x0DE0"}, {18, 18}},
      {"ö and Ö", {"0x0B94", "0x0B99"}, {19, 19}},
      {"ő and Ő", {"0x1A8B", "0x1A93"}, {KEY_O_DOUBLE, KEY_O_DOUBLE}},
      {"ú and Ú", {"0x1BA3", "0x1BE9"}, {27, 27}},
      {"ü and Ü", {"0x0C81", "0x0C9A"}, {28, 28}},
      {"ű and Ű", {"0x2BFB", "0x2B96"}, {KEY_U_DOUBLE, KEY_U_DOUBLE}},
      {"Space is the underscore", {"a", "space", "b"}, {KEY_A, KEY_UNDERSCORE, KEY_B}},
      {"the underscore itself", {"0x0C5F"}, {KEY_UNDERSCORE}},
      {"Backspace deletes", {"a", "b", "0x0E08", "i"}, {KEY_A, KEY_B, KEY_DELETE, KEY_I}},
      {"keys the editor lacks do nothing",
       {"a", "1", "!", "esc", "0x3B00", "0x0F09", "0x4B00", "0x1E00", "0x1E01", "b"},
       {KEY_A, KEY_B}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(typed(key_lines(c.typed)), spell(c.clicked));
  }
}

TEST(NameEditor, EnterIsOk) {
  EXPECT_EQ(typed(key_lines({"m", "i", "enter"}), false), "MI");
  EXPECT_EQ(typed(key_lines({"enter"}), false), "Pötyi"_cp) << "an empty name keeps the hero's";
}

// Typing runs at the keyboard's pace, not at the 200 ms of a held mouse
// button, and a full name takes no more letters.
TEST(NameEditor, TypedLettersAreTakenAsFastAsTheyCome) {
  std::string fast;
  for (int i = 0; i < 31; ++i) fast += "key " + std::string(i % 2 ? "a" : "b") + "\nwait 30\n";
  std::string want;
  for (int i = 0; i < 29; ++i) want += i % 2 ? 'A' : 'B';
  EXPECT_EQ(typed(fast), want);
}

// The list and the buffer have room for 29 letters; the ones after are
// ignored, and delete still works on the full name.
TEST(NameEditor, AFullNameTakesNoMoreLetters) {
  std::vector<int> ks(31, KEY_A);
  ks.insert(ks.end(), {KEY_B, KEY_DELETE, KEY_I});
  EXPECT_EQ(spell(ks), std::string(28, 'A') + "I");

  std::vector<int> full(29, KEY_M);
  full.push_back(KEY_B);
  EXPECT_EQ(spell(full), std::string(29, 'M'));
}

TEST(NameEditor, AHeldKeyRepeatsEveryTwoHundredMilliseconds) {
  const struct {
    int held_ms;
    const char* name;
  } cases[] = {{100, "A"}, {300, "AA"}, {700, "AAAA"}, {950, "AAAAA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held_ms);
    const std::string hold = "move " + std::to_string(key_x(KEY_A) + 15) +
                             " 95\npress left\nwait " + std::to_string(c.held_ms) +
                             "\nrelease left\nwait 300\n";
    Visit r = run_settings(open_name() + hold + key(KEY_OK) + settings_ok(), odd_hero());
    ASSERT_TRUE(r.result.returned);
    EXPECT_STREQ(r.man.nev, c.name);
  }
}

TEST(NameEditor, KeyboardLayout) {
  Visit r = run_settings(open_name() + "shot keys\n" + key(KEY_OK) + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "keys");
  for (int i = 0; i <= KEY_DELETE; ++i) {
    SCOPED_TRACE(i);
    const int x = key_x(i), y = key_y(i);
    EXPECT_EQ(fb.px[y][x], BROWN);
    EXPECT_EQ(fb.px[y + 29][x + 29], BROWN);
    EXPECT_EQ(fb.px[y + 1][x + 1], RED);
    EXPECT_EQ(fb.px[y + 28][x + 28], RED);
    // Every key but delete has a yellow label drawn by the triplex font.
    if (i < KEY_DELETE) {
      EXPECT_GT(count(fb, YELLOW, x + 1, y + 1, x + 28, y + 28), 0);
    }
  }
  // Delete shows "<-" in 8 x 8 cells from (507, 120).
  const Box arrow = bounds(fb, YELLOW, 501, 111, 528, 138);
  ASSERT_FALSE(arrow.empty());
  EXPECT_GE(arrow.x0, 507);
  EXPECT_LE(arrow.x1, 507 + 15);
  EXPECT_GE(arrow.y0, 120);
  EXPECT_LE(arrow.y1, 127);
  // The OK key: three cells, yellow inside, red letters.
  EXPECT_EQ(fb.px[110][530], BROWN);
  EXPECT_EQ(fb.px[139][619], BROWN);
  EXPECT_EQ(fb.px[111][531], YELLOW);
  EXPECT_EQ(fb.px[138][618], YELLOW);
  EXPECT_GT(count(fb, RED, 531, 111, 618, 138), 20);
  // The two green help lines, centred, in 8 x 8 cells.
  const Box help = bounds(fb, GREEN, 0, 140, 639, 210);
  ASSERT_FALSE(help.empty());
  // Below the name's row and clear of the box's frame line at y 199.
  EXPECT_GE(help.y0, 176);
  EXPECT_LE(help.y1, 198);
  const int first = 65 * 8, second = 41 * 8;  // the lines' lengths
  EXPECT_GE(help.x0, 320 - first / 2);
  EXPECT_LE(help.x1, 320 + first / 2 - 1);
  const Box second_line = bounds(fb, GREEN, 0, 188, 639, 203);
  EXPECT_GE(second_line.x0, 320 - second / 2);
  EXPECT_LE(second_line.x1, 320 + second / 2 - 1);
  // No name yet.
  EXPECT_EQ(count(fb, LIGHTMAGENTA, 13, 140, 627, 185), 0);
}

// The name line: light magenta letters from (100, 145) in the triplex
// font at size 3, each the width of the last further right.
TEST(NameEditor, LettersAreWrittenFromOneHundredOnward) {
  Visit r = run_settings(open_name() + key(KEY_A) + "shot one\n" + key(KEY_W) + "shot two\n" +
                             key(KEY_OK) + settings_ok(),
                         odd_hero());
  ASSERT_TRUE(r.result.returned);
  int wa = 0, ww = 0, h = 0;
  run_script("", [&] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    wa = textwidth("A");
    ww = textwidth("W");
    h = textheight("A");
  });
  const Box one = bounds(shot(r.result, "one"), LIGHTMAGENTA, 13, 63, 627, 197);
  ASSERT_FALSE(one.empty());
  EXPECT_GE(one.x0, 100);
  EXPECT_LT(one.x1, 100 + wa + 2);
  EXPECT_GE(one.y0, 145);
  EXPECT_LE(one.y1, 145 + h + 8);
  const Box two = bounds(shot(r.result, "two"), LIGHTMAGENTA, 100 + wa, 63, 627, 197);
  ASSERT_FALSE(two.empty());
  EXPECT_LT(two.x1, 100 + wa + ww + 2);
}

bool keyboard_confined() { return platform_mouse_state().min_y == 80; }

// Delete on an empty name blanks the cell at the writing position, exactly
// (100, 145)-(120, 175), and nothing else. Marks are painted around it once
// the keyboard waits.
TEST(NameEditor, DeleteOnAnEmptyNameBlanksOnlyItsCell) {
  Framebuffer after{};
  std::string name = "?";
  const std::vector<std::pair<int, int>> inside = {{100, 145}, {120, 175}, {110, 160}, {100, 175}};
  const std::vector<std::pair<int, int>> outside = {{99, 160}, {121, 160}, {110, 144}, {110, 176}};
  Player p;
  p.click(320, 100, BUTTON_LEFT, 300);
  p.until(keyboard_confined, 60000, 10).call([&] {
    Framebuffer& fb = platform_framebuffer();
    for (auto [x, y] : inside) fb.px[y][x] = WHITE;
    for (auto [x, y] : outside) fb.px[y][x] = WHITE;
  });
  p.click(key_x(KEY_DELETE) + 15, 125, BUTTON_LEFT, 300);
  p.call([&] { after = platform_framebuffer(); });
  p.click(key_x(KEY_OK) + 15, 125, BUTTON_LEFT, 300);
  p.click(320, 455, BUTTON_LEFT, 300);
  RunResult r = run_player(
      as_input(p), [&] { name = valtoztat(odd_hero()).nev; }, fixture_options());
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(name, "Pötyi"_cp);
  for (auto [x, y] : inside) EXPECT_EQ(after.px[y][x], BLACK) << x << "," << y;
  for (auto [x, y] : outside) EXPECT_EQ(after.px[y][x], WHITE) << x << "," << y;
}

// The writing position goes back by each deleted letter's width, so two
// letters of different width typed and deleted leave it exactly at 100:
// the letter typed then lands where it would have on a fresh line.
TEST(NameEditor, TypingAndDeletingReturnsToOneHundred) {
  int wm = 0, wi = 0;
  run_script("", [&] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    wm = textwidth("M");
    wi = textwidth("I");
  });
  ASSERT_NE(wm, wi);
  Visit back =
      run_settings(open_name() + keys({KEY_M, KEY_I, KEY_DELETE, KEY_DELETE}) + "shot cleared\n" +
                       key(KEY_I) + "shot line\n" + key(KEY_OK) + settings_ok(),
                   odd_hero());
  Visit fresh = run_settings(open_name() + key(KEY_I) + "shot line\n" + key(KEY_OK) + settings_ok(),
                             odd_hero());
  ASSERT_TRUE(back.result.returned);
  ASSERT_TRUE(fresh.result.returned);
  EXPECT_STREQ(back.man.nev, "I");
  const Framebuffer& a = shot(back.result, "line");
  const Framebuffer& b = shot(fresh.result, "line");
  // Where the fresh line has its I, so has the other.
  int differing = 0;
  for (int y = 140; y <= 180; ++y)
    for (int x = 100; x <= 100 + wi; ++x) differing += a.px[y][x] != b.px[y][x];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(bounds(a, LIGHTMAGENTA, 13, 140, 627, 185).x0,
            bounds(b, LIGHTMAGENTA, 13, 140, 627, 185).x0);
}

// The writing position by the letters' own widths, and the two limits: it
// does not pass 600 (the next letter goes over the last one) and does not
// step back left of 100.
TEST(NameEditor, WritingPositionSteps) {
  run_script("", [&] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int w = textwidth("M");
    ASSERT_GT(w, 0);
    struct PosCase {
      int bx;
      bool forward;
      int expected;
    };
    const PosCase cases[] = {
        {100, true, 100 + w},     {599 - w, true, 599},  // ends just before 600
        {600 - w, true, 600 - w},                        // would reach 600: stays
        {599, true, 599},         {100 + 2 * w, false, 100 + w},
        {100 + w, false, 100},    // back to exactly 100
        {99 + w, false, 99 + w},  // would end left of 100: stays
        {100, false, 100},
    };
    for (const PosCase& c : cases) {
      const int got = c.forward ? name_advance(c.bx, "M") : name_back(c.bx, "M");
      EXPECT_EQ(got, c.expected) << c.bx << (c.forward ? " forward" : " back");
    }
  });
}

// With this font a full name of the widest letter stays left of 600: all
// 29 letters advance, none is written over another.
TEST(NameEditor, AFullLineOfTheWidestLetterAdvances) {
  int w = 0;
  run_script("", [&] {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    w = textwidth("M");
  });
  std::string script = open_name();
  for (int i = 1; i <= 29; ++i) script += key(KEY_M);
  Visit r = run_settings(script + "shot full\n" + key(KEY_OK) + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_EQ(std::string(r.man.nev), std::string(29, 'M'));
  const Framebuffer& fb = shot(r.result, "full");
  const Box line = bounds(fb, LIGHTMAGENTA, 13, 140, 627, 185);
  EXPECT_GE(line.x0, 100);
  EXPECT_LT(line.x1, 600);
  // The last letter stands where 28 widths from 100 put it.
  const Box last = bounds(fb, LIGHTMAGENTA, 100 + 28 * w, 140, 627, 185);
  const Box first = bounds(fb, LIGHTMAGENTA, 100, 140, 100 + w - 1, 185);
  EXPECT_EQ(last.x0 - first.x0, 28 * w);
}

// The cursor cannot leave the keyboard: clicks far off it land on its
// edge, on no key, and a key is still reached after them.
TEST(NameEditor, CursorStaysOnTheKeyboard) {
  // (35, 400) lands at (35, 140), below the keys; (640, 0) at (620, 80),
  // right of them; (35, 130) is the key of Ő.
  Visit r = run_settings(
      open_name() + click(35, 400) + click(640, 0) + click(35, 130) + key(KEY_OK) + settings_ok(),
      odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_STREQ(r.man.nev, "\x93");
}

}  // namespace
