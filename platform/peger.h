// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's mouse module: show, read, hit-test, confine and hide.
#include <cstdint>

struct eger {
  std::int16_t ex;  // 0 .. 639
  std::int16_t ey;  // 0 .. 479
  std::int16_t eg;  // buttons held: bit 0 left, bit 1 right, bit 2 middle
};

// The order matters: a hit is IGAZ, which is 0.
enum Boolean { IGAZ = 0, HAMIS = 1 };

// Resets the driver (lifting any confinement), shows the cursor at (x, y).
void mouseinst(int x, int y);
eger mouse();
Boolean checkt(int x0, int y0, int x1, int y1, int mx, int my);
// Confines the cursor to the rectangle until the next mouseinst.
void letilt(int x0, int y0, int x1, int y1);
void nomouse();
// Presses made so far are not for the prompt about to wait: a button still
// held reads as up until released, and a tap already over is forgotten.
void forget_presses();

// Fingers on a touch screen. With a mouse or a pen these all say no, and
// every rule stays the mouse's.
// The last input came from a finger: no arrow, and a carried piece hangs
// by its middle under the finger.
bool finger_pointer();
bool last_press_was_finger();
// How far, in game pixels, a finger's drop may lie from its place: 4 mm
// on the screen at the picture's present size, never less than 9.
int finger_tolerance();
// Half of it, 2 mm: a tap this close to a target narrower than 4 mm is on it.
int finger_slop();
// A finger's drag holds the left button now: its press took the piece and
// is no drop.
bool finger_drag_held();
// A finger's drag ended since the last call: its lift drops the piece.
bool finger_drag_lifted();
// Esc gives up the whole game while this is on (the dice): the page's
// "Vissza", a touch screen's Esc, then asks for a second tap.
void esc_gives_up_game(bool on);
