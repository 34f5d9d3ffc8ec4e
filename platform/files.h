// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's data files, by plain name from the data directory.
#include <cstdio>
#include <string>

// Data files, read only, by plain name from the data directory. A name with
// a directory part is refused (returns null / -1).
std::FILE* data_fopen(const char* name, const char* mode);
// Low-level handles in text mode: carriage returns are dropped and a
// Ctrl-Z ends the file. These are the texts a player may write himself:
// his own copy of the file, in his own folder, is read before the data
// folder's.
int dos_open(const char* name);
int dos_read(int handle, void* buffer, unsigned count);
int dos_eof(int handle);
long dos_lseek(int handle, long offset, int whence);
int dos_close(int handle);

// The path of a plain file name inside the data directory, or "" when the
// name is refused (empty, a directory part, "..").
std::string platform_data_path(const char* name);
// The same name in the player's own folder; empty when there is none.
std::string platform_player_path(const char* name);
