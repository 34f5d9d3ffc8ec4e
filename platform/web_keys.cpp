/*
 * Turns one browser key press into a single number with the scan code in the high byte and the
 * character in the low byte, or 0 when there is nothing to give. The physical position (code)
 * supplies the scan code, while the text the layout produced (key) can replace the character. The
 * steps run from the most specific: keypad, accented letters, plain letters, and last the fixed
 * table, which also serves the letter steps with its scan code.
 */
#include "platform/web_keys.h"

#include <cstring>

// Both strings must end in a zero byte. Caps Lock matters only for letters, Num Lock only for the
// keypad.
int web_bios_key(const char* code, const char* key, bool shift, bool ctrl, bool alt, bool caps_lock,
                 bool num_lock) {
  if (!code || !key) return 0;
  // The XT scan code of the physical key, as in the window.
  struct Key {
    const char* dom;
    int normal, shifted;
  };
  // Shift can change the scan code too: F1 goes from 0x3B00 to 0x5400. A low byte of 0 marks a key
  // without a character.
  static const Key keys[] = {
      {"Escape", 0x011B, 0x011B},
      {"Digit1", 0x0231, 0x0221},
      {"Digit2", 0x0332, 0x0340},
      {"Digit3", 0x0433, 0x0423},
      {"Digit4", 0x0534, 0x0524},
      {"Digit5", 0x0635, 0x0625},
      {"Digit6", 0x0736, 0x075E},
      {"Digit7", 0x0837, 0x0826},
      {"Digit8", 0x0938, 0x092A},
      {"Digit9", 0x0A39, 0x0A28},
      {"Digit0", 0x0B30, 0x0B29},
      {"Minus", 0x0C2D, 0x0C5F},
      {"Equal", 0x0D3D, 0x0D2B},
      {"Backspace", 0x0E08, 0x0E08},
      {"Tab", 0x0F09, 0x0F00},
      {"KeyQ", 0x1071, 0x1051},
      {"KeyW", 0x1177, 0x1157},
      {"KeyE", 0x1265, 0x1245},
      {"KeyR", 0x1372, 0x1352},
      {"KeyT", 0x1474, 0x1454},
      {"KeyY", 0x1579, 0x1559},
      {"KeyU", 0x1675, 0x1655},
      {"KeyI", 0x1769, 0x1749},
      {"KeyO", 0x186F, 0x184F},
      {"KeyP", 0x1970, 0x1950},
      {"BracketLeft", 0x1A5B, 0x1A7B},
      {"BracketRight", 0x1B5D, 0x1B7D},
      {"Enter", 0x1C0D, 0x1C0D},
      {"KeyA", 0x1E61, 0x1E41},
      {"KeyS", 0x1F73, 0x1F53},
      {"KeyD", 0x2064, 0x2044},
      {"KeyF", 0x2166, 0x2146},
      {"KeyG", 0x2267, 0x2247},
      {"KeyH", 0x2368, 0x2348},
      {"KeyJ", 0x246A, 0x244A},
      {"KeyK", 0x256B, 0x254B},
      {"KeyL", 0x266C, 0x264C},
      {"Semicolon", 0x273B, 0x273A},
      {"Quote", 0x2827, 0x2822},
      {"Backquote", 0x2960, 0x297E},
      {"Backslash", 0x2B5C, 0x2B7C},
      {"KeyZ", 0x2C7A, 0x2C5A},
      {"KeyX", 0x2D78, 0x2D58},
      {"KeyC", 0x2E63, 0x2E43},
      {"KeyV", 0x2F76, 0x2F56},
      {"KeyB", 0x3062, 0x3042},
      {"KeyN", 0x316E, 0x314E},
      {"KeyM", 0x326D, 0x324D},
      {"Comma", 0x332C, 0x333C},
      {"Period", 0x342E, 0x343E},
      {"Slash", 0x352F, 0x353F},
      {"Space", 0x3920, 0x3920},
      {"IntlBackslash", 0x565C, 0x567C},
      {"F1", 0x3B00, 0x5400},
      {"F2", 0x3C00, 0x5500},
      {"F3", 0x3D00, 0x5600},
      {"F4", 0x3E00, 0x5700},
      {"F5", 0x3F00, 0x5800},
      {"F6", 0x4000, 0x5900},
      {"F7", 0x4100, 0x5A00},
      {"F8", 0x4200, 0x5B00},
      {"F9", 0x4300, 0x5C00},
      {"F10", 0x4400, 0x5D00},
      {"Home", 0x4700, 0x4700},
      {"ArrowUp", 0x4800, 0x4800},
      {"PageUp", 0x4900, 0x4900},
      {"ArrowLeft", 0x4B00, 0x4B00},
      {"ArrowRight", 0x4D00, 0x4D00},
      {"End", 0x4F00, 0x4F00},
      {"ArrowDown", 0x5000, 0x5000},
      {"PageDown", 0x5100, 0x5100},
      {"Insert", 0x5200, 0x5200},
      {"Delete", 0x5300, 0x5300},
      {"NumpadDivide", 0x352F, 0x352F},
      {"NumpadMultiply", 0x372A, 0x372A},
      {"NumpadSubtract", 0x4A2D, 0x4A2D},
      {"NumpadAdd", 0x4E2B, 0x4E2B},
      {"NumpadEnter", 0x1C0D, 0x1C0D},
  };
  // The keypad: digits with Num Lock, otherwise the cursor keys.
  struct Pad {
    const char* dom;
    int scan, digit;
  };
  static const Pad pad[] = {
      {"Numpad7", 0x47, '7'}, {"Numpad8", 0x48, '8'},       {"Numpad9", 0x49, '9'},
      {"Numpad4", 0x4B, '4'}, {"Numpad5", 0x4C, '5'},       {"Numpad6", 0x4D, '6'},
      {"Numpad1", 0x4F, '1'}, {"Numpad2", 0x50, '2'},       {"Numpad3", 0x51, '3'},
      {"Numpad0", 0x52, '0'}, {"NumpadDecimal", 0x53, '.'},
  };
  // Shift reverses Num Lock, so equal states give the cursor key: Numpad7 is 0x4737 with Num Lock
  // alone and 0x4700 with both. Ctrl and Alt change nothing here.
  for (const Pad& p : pad)
    if (std::strcmp(p.dom, code) == 0) return p.scan * 256 + (num_lock != shift ? p.digit : 0);

  // Stays 0 for a position the table lacks; the steps below treat that differently.
  int bios = 0;
  for (const Key& k : keys)
    if (std::strcmp(k.dom, code) == 0) bios = shift ? k.shifted : k.normal;

  // The Hungarian letters of the layout, in the game's code page, as the
  // window gives them.
  struct Accented {
    int lower_cp, upper_cp, lower, upper;  // Unicode; the game's code page
  };
  static const Accented accented[] = {
      {0xE1, 0xC1, 0xA0, 0x8F}, {0xE9, 0xC9, 0x82, 0x90}, {0xED, 0xCD, 0xA1, 0xD6},
      {0xF3, 0xD3, 0xA2, 0xE0}, {0xF6, 0xD6, 0x94, 0x99}, {0x151, 0x150, 0x8B, 0x93},
      {0xFA, 0xDA, 0xA3, 0xE9}, {0xFC, 0xDC, 0x81, 0x9A}, {0x171, 0x170, 0xFB, 0x96},
  };
  const unsigned char* u = reinterpret_cast<const unsigned char*>(key);
  // Exactly one two-byte UTF-8 character. The tests stop at the first failure, so nothing past the
  // closing zero is read.
  if ((u[0] & 0xE0) == 0xC0 && (u[1] & 0xC0) == 0x80 && u[2] == 0) {
    // Bytes C5 91 give 5 * 64 + 0x11 = 0x151.
    int cp = ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
    for (const Accented& a : accented)
      if (cp == a.lower_cp || cp == a.upper_cp) {
        // With an unknown position the scan code is 0 and the character still goes out alone.
        int scan = bios >> 8;
        if (alt || ctrl) return scan * 256;
        bool upper = shift != caps_lock;
        return scan * 256 + (upper ? a.upper : a.lower);
      }
  }

  // Letters follow the keyboard layout: the letter the layout gives, on the
  // scan code of the key where it sits.
  char letter = 0;
  // Names such as "Enter" are longer than one character and fall through to the table's value.
  if (key[0] && !key[1]) {
    char c = key[0];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') letter = c;
  }
  if (letter) {
    int scan = bios >> 8;
    // Unlike an accented letter, a plain one from an unknown position is dropped.
    if (scan == 0) return 0;
    // Shift and Caps Lock cancel each other; the case that key arrived in is ignored.
    bool upper = shift != caps_lock;
    // Alt wins over Ctrl, and Ctrl gives 1 to 26. A layout with z on KeyY yields 0x157A, not the
    // table's 0x1579.
    int ch = alt ? 0 : ctrl ? letter - 'a' + 1 : upper ? letter - 'a' + 'A' : letter;
    return scan * 256 + ch;
  }
  if (bios == 0) return 0;
  int ch = bios & 0xFF;
  // Alt with Digit1 turns 0x0231 into 0x0200; Enter, Tab, Escape and Backspace lie below 0x20 and
  // keep their character.
  if (alt && ch >= 0x20) bios &= 0xFF00;  // Alt with a character key gives its scan code alone
  return bios;
}
