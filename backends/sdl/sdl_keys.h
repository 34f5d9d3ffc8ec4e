// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's keyboard.

namespace sdl_keys {

// An SDL key press (SDL_Scancode, SDL_Keycode, SDL_Keymod) as the PC BIOS
// gives it: scan code * 256 + character; 0 for keys the BIOS does not give.
int bios_key(int scancode, int keycode, int mod);
// Whether the window's repeats of a held key reach the game. Esc does not
// repeat: held a moment too long in a task, it would give up the game too.
bool key_repeats(int scancode);

}  // namespace sdl_keys
