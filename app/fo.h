// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main loop over the title screen and the screens of its items.
#include <string>

// After a game given up: nothing.
void dorgalas();

// Start-up and the main menu loop, until the fourth item.
void fo_main();

struct ScreenEntry;
// The program on a started platform: the screen given run alone with its
// arguments, or without one the whole game. Returns the exit status, also
// when the window was closed or the script ended.
int run_program(const ScreenEntry* screen, const std::string& args);
