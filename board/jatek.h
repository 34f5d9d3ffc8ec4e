// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One game: board, throw and task, until the bicycle or the player gives up.
#include <string>
#include <vector>

#include "common/ember.h"
#include "common/screen_entry.h"

// p the clicks used, -1 when the game was given up on the dice; m the sum
// of the tasks' minimums.
ponty jatek(ember man);

// One whole game run alone, for tests and previews: --screen game. Plays
// jatek for the default hero and prints "p=P m=M"; 2 for arguments.
int game_screen(const std::string& args);
// The board alone: --screen board[:HOL,KOCI].
void board_screens(std::vector<ScreenEntry>& out);
