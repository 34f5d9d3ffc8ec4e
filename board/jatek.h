#pragma once
// One whole game run alone, for tests and previews: --screen game.
#include <string>

// Plays jatek for the default hero and prints "p=P m=M"; 2 for arguments.
int game_screen(const std::string& args);
