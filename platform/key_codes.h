// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC keyboard's keys as its BIOS reports them, scan code * 256 +
// character, on the US layout: one table for the window's and the
// browser's keyboards and for the scripts' key lines.

struct PcKey {
  int scan;     // the XT scan code of the key
  int normal;   // what the BIOS gives for it alone
  int shifted;  // ... and with Shift
};

// The key with this scan code; null for a scan code the table lacks.
const PcKey* pc_key(int scan);
// The key that types the letter or digit c (either case); null for any
// other character.
const PcKey* pc_key_typing(char c);

struct KeyMods {
  bool shift = false, ctrl = false, alt = false, caps_lock = false, num_lock = false;
};

// One key press as the BIOS gives it; 0 for keys it does not give. `scan`
// is the physical key's XT scan code (0 for a key the PC lacks), `keypad`
// whether it lies on the keypad, `letter` the character the keyboard layout
// puts on the key (Unicode, either case; 0 for none): letters follow the
// layout, on the scan code of the key where they sit, and the Hungarian
// ones come in the game's code page.
int bios_code(int scan, bool keypad, char32_t letter, const KeyMods& mods);

// The one character that a key's UTF-8 text is, of one or two bytes (every
// letter of a Hungarian or a US layout); 0 for any other text.
char32_t key_text_char(const char* utf8);
// Whether bios_code gives c as a letter: a to z or a Hungarian one, in
// either case.
bool is_key_letter(char32_t c);
