// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signs of the task kinds: each field, the legend and the task box say
// the kind by a shape as well as by its colour, for a child who cannot
// tell red from green.

constexpr int jel_w = 10, jel_h = 12;  // a sign's size; twice that in the task box

// The sign of the kind that the field colour szin stands for, its top-left
// corner at (x, y), drawn over what is there; nagy draws it twice as large.
// Nothing for a colour that is no kind's.
void jel_rajz(int x, int y, int szin, bool nagy);
