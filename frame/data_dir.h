#pragma once
// Where the game's data files are when --data is not given.
#include <string>

// The installed data beside the program, `exe`/../../share/zuborekal for a
// program at PREFIX/bin/zuborekal, when that folder holds the game's files;
// else "." (the current directory, as the game always read its files).
std::string default_data_dir(const std::string& exe);
// The same for the running program (/proc/self/exe).
std::string default_data_dir();
