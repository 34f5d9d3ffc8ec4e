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
