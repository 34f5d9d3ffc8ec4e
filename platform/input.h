// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input under the game's mouse and keyboard calls: the mouse driver
// and the key queue, filled by the backends. For the platform's own parts.
#include "platform/backend.h"

struct MouseDriverState {
  int x = 0, y = 0;  // the pointer as the user moves it
  int buttons = 0;   // physical buttons down, the mouse's and a finger's
  // Each source's own buttons: a finger's lift never lets the mouse's go.
  int mouse_held = 0, finger_held = 0;
  int source = SOURCE_MOUSE;                       // of the last input
  int press_source = SOURCE_MOUSE;                 // of the last press
  int finger_tolerance = kFingerToleranceDefault;  // game pixels, as the backend last said
  bool drag_lifted = false;  // a finger's drag ended since the game last asked
  int suppressed = 0;        // held across a screen change: read as up until released
  int latched = 0;           // pressed since the last reading, even if let go again
  int min_x = 0, min_y = 0, max_x = SCREEN_W - 1, max_y = SCREEN_H - 1;
  bool shown = false;
};

// A button that is down now reads as up until it is released.
void platform_suppress_held_buttons();
// The cursor as the game reads it (clamped to the confinement).
int platform_mouse_x();
int platform_mouse_y();
int platform_mouse_buttons();
// The buttons for one reading of the game: those held, and those pressed
// and let go since the last reading, so that a quick tap is never lost.
int platform_mouse_take_buttons();
void platform_mouse_reset(int x, int y);  // driver reset + position (shown separately)
void platform_mouse_show(bool shown);
void platform_mouse_range(int x0, int y0, int x1, int y1);

// Keyboard queue.
bool platform_key_waiting();
int platform_key_take();  // 0 when none waits
// Forgets every key typed so far, and the second half of an extended key
// that getch has not handed out yet.
void platform_key_flush();
// Where a screen begins anew: a button held reads as up until released,
// and keys typed for an earlier screen are forgotten.
void platform_forget_input();

// The game looked at the mouse or the keys now.
void platform_note_input_read();
