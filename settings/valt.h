// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings screen and its three editors, and the state they share.
#include <vector>

#include "common/ember.h"
#include "common/screen_entry.h"
#include "platform/peger.h"

// The settings screen: the hero comes back with the name, colours and dice
// count chosen, or unchanged.
ember valtoztat(ember man);
// The settings screen alone: --screen settings.
void settings_screens(std::vector<ScreenEntry>& out);

// The colours being edited on the settings screen; the enlarged figure is
// drawn with them. They last from one visit of the settings to the next.
inline std::int16_t haj = 14;
inline std::int16_t polo = 15;
inline std::int16_t naci = 7;

// The name the name editor builds: at most 29 characters and the zero.
constexpr int NEVE_MERET = 30;
extern char neve[NEVE_MERET];
// Every reading of the settings screen and its editors lands here, so the
// screen's next test sees the editor's last click.
extern eger egv;

// Clears the three boxes, draws their pictures and shows the cursor.
void kepekki();
// The on-screen keyboard in the name box, which also takes the letters,
// Space, Backspace and Enter typed. A name spelled is left in neve and the
// result is true; an empty one leaves neve alone and gives false.
bool nev_mas();
// The enlarged figure and its three buttons; colours left in haj, polo, naci.
void ruha_mas();
// Moves part ezt (0 hair, 1 shirt, 2 trousers) to its next colour and
// repaints it on screen.
void szinez(int ezt);
// The dice count picker, from the current count; returns the chosen one.
int nehez_mas(int koci);

// The name line's writing position after writing `label` at bx, and after
// deleting it; both with the name's font set.
int name_advance(int bx, const char* label);
int name_back(int bx, const char* label);

// Every non-black pixel of the rectangle (both corners included) becomes
// dark grey: the boxes an editor does not use step back.
void grey_out(int x0, int y0, int x1, int y1);
