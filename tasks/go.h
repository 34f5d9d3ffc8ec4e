// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tasks on the fields: the jigsaw of figures or animals, the county on
// the map and the text pieces, and the tick that closes a solved task.
#include <vector>

#include "common/ember.h"
#include "common/screen_entry.h"

// Runs the task of the hero's field (feladat): p the clicks used, -1 when
// the player gave it up with Esc; m the clicks that would have been enough.
ponty go(ember man);

// The picture-placing task, for plane figures (feladat 0) and animals (3).
ponty kepek(ember man);
// The county task (feladat 1).
ponty megye();
// The text-piece task: the clicks used, or -1 after Esc, or
// text_nincs_szoveg when no text could be shown: then it costs nothing.
constexpr int text_nincs_szoveg = -2;
int text();

// The big tick and "OKÉ!", then a pause of one and a half seconds. The
// tick is red, or yellow where the panel under it (`alatta`) is red.
void pipa(int alatta);

// The tasks alone: --screen task:F[,HOL].
void task_screens(std::vector<ScreenEntry>& out);
