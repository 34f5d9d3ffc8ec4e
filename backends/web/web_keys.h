// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A browser's key press as the PC BIOS gives it, for the web page's
// backend. Pure code, so that the window's tests can check it.

// `code` is KeyboardEvent.code (the physical key, "KeyA", "Enter"),
// `key` KeyboardEvent.key (what the layout names it). Returns
// scan code * 256 + character, 0 for keys the BIOS does not give.
int web_bios_key(const char* code, const char* key, bool shift, bool ctrl, bool alt, bool caps_lock,
                 bool num_lock);
