// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's keyboard: its keys as the PC BIOS gives them.
#include "backends/web/web_keys.h"

#include <cstring>

#include "platform/key_codes.h"

namespace {

// Each of the browser's key codes with the XT scan code of its physical key.
struct Key {
  // The browser names the key by its place, not its label: on a Hungarian layout the key that
  // types z is still "KeyY", scan code 0x15, and the z arrives separately in `key`.
  const char* dom;
  int scan;
  // Tells apart keys that share a scan code: Home and Numpad7 are both 0x47, Enter and NumpadEnter
  // both 0x1C.
  bool keypad = false;
};
// Names are unique, so the order of the rows does not matter. Keys left out, such as F11 or the
// Shift keys, take the fallback at the end of web_bios_key().
const Key kKeys[] = {
    {"Escape", 0x01},
    {"Digit1", 0x02},
    {"Digit2", 0x03},
    {"Digit3", 0x04},
    {"Digit4", 0x05},
    {"Digit5", 0x06},
    {"Digit6", 0x07},
    {"Digit7", 0x08},
    {"Digit8", 0x09},
    {"Digit9", 0x0A},
    {"Digit0", 0x0B},
    {"Minus", 0x0C},
    {"Equal", 0x0D},
    {"Backspace", 0x0E},
    {"Tab", 0x0F},
    {"KeyQ", 0x10},
    {"KeyW", 0x11},
    {"KeyE", 0x12},
    {"KeyR", 0x13},
    {"KeyT", 0x14},
    {"KeyY", 0x15},
    {"KeyU", 0x16},
    {"KeyI", 0x17},
    {"KeyO", 0x18},
    {"KeyP", 0x19},
    {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},
    {"Enter", 0x1C},
    {"KeyA", 0x1E},
    {"KeyS", 0x1F},
    {"KeyD", 0x20},
    {"KeyF", 0x21},
    {"KeyG", 0x22},
    {"KeyH", 0x23},
    {"KeyJ", 0x24},
    {"KeyK", 0x25},
    {"KeyL", 0x26},
    {"Semicolon", 0x27},
    {"Quote", 0x28},
    {"Backquote", 0x29},
    {"Backslash", 0x2B},
    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},
    {"KeyC", 0x2E},
    {"KeyV", 0x2F},
    {"KeyB", 0x30},
    {"KeyN", 0x31},
    {"KeyM", 0x32},
    {"Comma", 0x33},
    {"Period", 0x34},
    {"Slash", 0x35},
    {"Space", 0x39},
    {"IntlBackslash", 0x56},
    {"F1", 0x3B},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"Home", 0x47},
    {"ArrowUp", 0x48},
    {"PageUp", 0x49},
    {"ArrowLeft", 0x4B},
    {"ArrowRight", 0x4D},
    {"End", 0x4F},
    {"ArrowDown", 0x50},
    {"PageDown", 0x51},
    {"Insert", 0x52},
    {"Delete", 0x53},
    {"NumpadDivide", 0x35, true},
    {"NumpadMultiply", 0x37, true},
    {"NumpadSubtract", 0x4A, true},
    {"NumpadAdd", 0x4E, true},
    {"NumpadEnter", 0x1C, true},
    {"Numpad7", 0x47, true},
    {"Numpad8", 0x48, true},
    {"Numpad9", 0x49, true},
    {"Numpad4", 0x4B, true},
    {"Numpad5", 0x4C, true},
    {"Numpad6", 0x4D, true},
    {"Numpad1", 0x4F, true},
    {"Numpad2", 0x50, true},
    {"Numpad3", 0x51, true},
    {"Numpad0", 0x52, true},
    {"NumpadDecimal", 0x53, true},
};

}  // namespace

// Joins two sources: the table gives the scan code from the key's place, the layout gives the
// character, and bios_code() combines them with the modifiers. In the form the header describes,
// KeyA typing a is 0x1E * 256 + 0x61 = 0x1E61.
int web_bios_key(const char* code, const char* key, bool shift, bool ctrl, bool alt, bool caps_lock,
                 bool num_lock) {
  // 0 is the answer for no key; the web backend then delivers nothing to the game.
  if (!code || !key) return 0;
  const char32_t letter = key_text_char(key);  // the character the layout names
  KeyMods m;
  m.shift = shift;
  m.ctrl = ctrl;
  m.alt = alt;
  m.caps_lock = caps_lock;
  m.num_lock = num_lock;
  // The match is exact, including case, and the first hit returns.
  for (const Key& k : kKeys)
    if (std::strcmp(k.dom, code) == 0) return bios_code(k.scan, k.keypad, letter, m);
  // With no known place there is no scan code to give, so 0 goes in its stead and only the
  // character and the modifiers are left to decide the result.
  return bios_code(0, false, letter, m);
}
