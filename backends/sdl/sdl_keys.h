// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's keyboard.

namespace sdl_keys {

// An SDL key press (SDL_Scancode, SDL_Keycode, SDL_Keymod) as the PC BIOS
// gives it: scan code * 256 + character; 0 for keys the BIOS does not give.
int bios_key(int scancode, int keycode, int mod);
// The letter a key's text input names (UTF-8), when it is one the name
// editor has, in either case: a to z or a Hungarian one; 0 for anything
// else. SDL names the number row's keys by their digits whatever the
// layout, so the Hungarian ö, where a US board has 0, is known by its text.
char32_t layout_letter(const char* text);
// Whether the window's repeats of a held key reach the game. Esc does not
// repeat: held a moment too long in a task, it would give up the game too.
// Nor does Ctrl+M, the sound's switch: held, it would flicker on and off.
bool key_repeats(int scancode, int mod = 0);

}  // namespace sdl_keys
