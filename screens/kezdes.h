// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title screen with its letter wave and the main menu.
#include <vector>

#include "common/screen_entry.h"
#include "platform/peger.h"

// 0..3: the chosen menu item; 5: a press that chose nothing ended the wave.
int kezdet();
// The menu item whose box holds the reading, or 5.
int vizsg(eger e);

// The title screen alone: --screen title.
void title_screens(std::vector<ScreenEntry>& out);
