// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tasks share below them, and with the dice: the last mouse
// reading and the two ways a task ends early.
#include "platform/peger.h"

// The last mouse reading of the dice and of the picture and county tasks.
extern eger eg;

// Takes a waiting key, if any; true when it was Esc.
bool esc_jott();
// No room for a moving image: says so at (x, y) in the colour and text
// style in force and waits for a key. The task is then given up.
void nincs_memoria(int x, int y);

// A piece carried on the pointer. Under a finger it hangs by its middle and
// is judged where its picture lies; under the mouse it hangs by its corner.
// The mouse reading for it: a finger's drag holds no button (its press took
// the piece), and its lift is a left press where the finger lifted.
eger carried_mouse();
// Where a carried picture w x h is drawn for the pointer at (x, y).
void carried_corner(int x, int y, int w, int h, int& cx, int& cy);
// Where the pointer goes so that a picture w x h with its corner at (x, y)
// stays where it is on the pointer.
void carried_pointer(int x, int y, int w, int h, int& px, int& py);
// The press at (x, y) drops the picture w x h into its place, whose corner is
// (hx, hy): the mouse's corner within 9 pixels, a finger's picture within the
// finger's tolerance.
bool dropped_in_place(int x, int y, int w, int h, int hx, int hy);
