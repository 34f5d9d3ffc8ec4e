// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of the help page and the result screen: a band of dark grey
// dots between the screen's edge and an inner rectangle whose top is
// `inner_top`, both outlined three pixels wide. Leaves the thick line set.
void pottyos_keret(int inner_top);
