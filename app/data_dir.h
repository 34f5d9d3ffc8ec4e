// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's data files are when --data is not given.
#include <string>

// The installed data beside the program, `exe`/../../share/zuborekal for a
// program at PREFIX/bin/zuborekal (or share/games/zuborekal for one at
// PREFIX/games/zuborekal), when that folder holds the game's files; else "."
// (the current directory, as the game always read its files).
std::string default_data_dir(const std::string& exe);
// The same for the running program (/proc/self/exe).
std::string default_data_dir();

// True when `dir` holds at least one of the files the game reads.
bool holds_game_files(const std::string& dir);

// Where to read the data when --data is not given: the installed folder
// (`installed`, as default_data_dir gives it) when there is one, else "."
// when it holds the game's files, else `source_data` (the data/ folder of
// the sources the program was built from) when that does; else ".".
std::string choose_data_dir(const std::string& installed, const std::string& source_data);

// The player's own folder, where his own "text.txt" goes:
// $XDG_DATA_HOME/zuborekal, by default (XDG_DATA_HOME unset, empty or not
// an absolute path) $HOME/.local/share/zuborekal; "" without either.
std::string player_data_dir(const char* xdg_data_home, const char* home);
// The same from the environment.
std::string player_data_dir();
