// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's data files, by plain name from the data directory; the files
// the program itself reads and writes for the user (a script, a recording,
// shots).
#include <cstdio>
#include <string>

// Data files, read only, by plain name from the data directory. A name with
// a directory part is refused (returns null / -1).
std::FILE* data_fopen(const char* name, const char* mode);
// A data file whole, by plain name, for the platform's own files. False
// with `why` empty when it is missing; with `why` set when it is there but
// cannot be used: a folder, a pipe, a device, unreadable, or larger than
// `limit` bytes. Never waits for a writer.
bool read_data_file(const char* name, std::size_t limit, std::string& bytes, std::string& why);
// Low-level handles in text mode: line ends become line feeds (CR LF and a
// lone CR alike) and a Ctrl-Z ends the file. These are the texts a player
// may write himself: his own copy of the file, in his own folder, is read
// before the data folder's; one of his that is there but cannot be used (a
// folder, a pipe, a device, too large, unreadable) is said once on stderr.
int dos_open(const char* name);
// The data folder's copy alone, passing over the player's.
int dos_open_shipped(const char* name);
// Whether the handle reads the player's own copy, and the file's path.
bool dos_players(int handle);
std::string dos_path(int handle);
int dos_read(int handle, void* buffer, unsigned count);
int dos_eof(int handle);
long dos_lseek(int handle, long offset, int whence);
int dos_close(int handle);

// The path of a plain file name inside the data directory, or "" when the
// name is refused (empty, a directory part, "..").
std::string platform_data_path(const char* name);
// The same name in the player's own folder; empty when there is none.
std::string platform_player_path(const char* name);

// The files the user names on the command line. None is opened with
// blocking (a named pipe would wait for ever), and only a regular file is
// taken: a pipe, a device or a directory is refused with `why` set.

// A whole regular file of at most `limit` bytes into `text`.
bool read_user_file(const std::string& path, std::size_t limit, std::string& text,
                    std::string& why);

// A file to write: a new one, or a regular one emptied first. Returns the
// descriptor, or -1 with `why` set.
int create_user_file(const std::string& path, std::string& why);

// Appends all of `bytes`; when that fails part way, the file is cut back to
// where it was, so it holds only whole writes. False with `why` set.
bool append_whole(int fd, const std::string& bytes, std::string& why);

// Closes it, false with `why` set when the last of it could not be written.
bool close_user_file(int fd, std::string& why);

// True the first time `what` is asked for since the platform started: a
// note for the teacher is given once a run, not at every task.
bool platform_once(const std::string& what);
