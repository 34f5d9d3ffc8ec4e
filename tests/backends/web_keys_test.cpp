// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's keys as the BIOS gives them.
#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

namespace {

// Runs web_bios_key over a table of key presses and compares each returned word with the expected
// one. The high byte is the scan code of the physical key; the low byte is the character, taken
// from the browser's text for letters the game has, and 0 where the scan code stands alone. A word
// of 0 stands for a press that yields nothing, such as Shift alone or F11.
struct KeyCase {
  const char* name;
  // Picks the scan code: KeyY gives 0x15 even where the layout puts z on it, so that row expects
  // 0x157A, 0x7A being z.
  const char* code;
  // For letters this already reflects Shift and Caps Lock, so a with both on expects 0x61. Shift+2
  // typing a quote mark still expects 0x40, the US @.
  const char* key;
  bool shift, ctrl, alt, caps, num;
  // Ctrl+c expects 0x2E03: scan code 0x2E, then 3, the low five bits of c (0x63).
  int bios;
};

TEST(WebKeys, AsTheBiosGivesThem) {
  // Filled by position, the flags in the order shift, ctrl, alt, caps, num; a flag in the wrong
  // column still compiles and tests another press.
  const KeyCase cases[] = {
      {"Esc", "Escape", "Escape", false, false, false, false, false, 0x011B},
      {"Enter", "Enter", "Enter", false, false, false, false, false, 0x1C0D},
      {"keypad Enter", "NumpadEnter", "Enter", false, false, false, false, false, 0x1C0D},
      {"space", "Space", " ", false, false, false, false, false, 0x3920},
      {"backspace", "Backspace", "Backspace", false, false, false, false, false, 0x0E08},
      {"a", "KeyA", "a", false, false, false, false, false, 0x1E61},
      {"Shift+a", "KeyA", "A", true, false, false, false, false, 0x1E41},
      {"Caps Lock a", "KeyA", "A", false, false, false, true, false, 0x1E41},
      {"Shift with Caps Lock", "KeyA", "a", true, false, false, true, false, 0x1E61},
      {"Ctrl+c", "KeyC", "c", false, true, false, false, false, 0x2E03},
      {"Ctrl+M, the sound switch", "KeyM", "m", false, true, false, false, false, 0x320D},
      {"Alt+v", "KeyV", "v", false, false, true, false, false, 0x2F00},
      // A Hungarian keyboard: z where the US y sits, on that key's scan code.
      {"z of a QWERTZ layout", "KeyY", "z", false, false, false, false, false, 0x157A},
      {"y of a QWERTZ layout", "KeyZ", "y", false, false, false, false, false, 0x2C79},
      {"a letter of no key the BIOS knows", "Lang1", "x", false, false, false, false, false, 0},
      {"digit", "Digit5", "5", false, false, false, false, false, 0x0635},
      {"Shift+2", "Digit2", "\"", true, false, false, false, false, 0x0340},
      {"Alt+1", "Digit1", "1", false, false, true, false, false, 0x0200},
      {"keypad 8 with Num Lock", "Numpad8", "8", false, false, false, false, true, 0x4838},
      {"keypad 8 without Num Lock", "Numpad8", "ArrowUp", false, false, false, false, false,
       0x4800},
      {"Shift turns Num Lock round", "Numpad8", "ArrowUp", true, false, false, false, true, 0x4800},
      {"F1", "F1", "F1", false, false, false, false, false, 0x3B00},
      {"Shift+F1", "F1", "F1", true, false, false, false, false, 0x5400},
      {"arrow", "ArrowLeft", "ArrowLeft", false, false, false, false, false, 0x4B00},
      {"Shift alone", "ShiftLeft", "Shift", true, false, false, false, false, 0},
      {"F11 belongs to the page", "F11", "F11", false, false, false, false, false, 0},
      // Hungarian letters in the game's code page, whichever case the browser names.
      {"\u00f6 on the 0 key", "Digit0", "\u00f6", false, false, false, false, false, 0x0B94},
      {"Shift+\u00f6", "Digit0", "\u00d6", true, false, false, false, false, 0x0B99},
      {"\u0151", "BracketLeft", "\u0151", false, false, false, false, false, 0x1A8B},
      {"Caps Lock \u0170", "Backslash", "\u0170", false, false, false, true, false, 0x2B96},
      {"\u00e1", "Quote", "\u00e1", false, false, false, false, false, 0x28A0},
      {"Ctrl+\u00e9 gives the scan code alone", "Semicolon", "\u00e9", false, true, false, false,
       false, 0x2700},
      {"a letter the game has not", "KeyQ", "\u00df", false, false, false, false, false, 0x1071},
      {"an empty code", "", "", false, false, false, false, false, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(web_bios_key(c.code, c.key, c.shift, c.ctrl, c.alt, c.caps, c.num), c.bios) << c.name;
  // A null code must give 0 like the empty one, even with a valid letter as the key.
  EXPECT_EQ(web_bios_key(nullptr, "a", false, false, false, false, false), 0);
}

}  // namespace
