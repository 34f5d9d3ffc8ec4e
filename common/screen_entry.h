// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One screen that can be run alone with --screen NAME[:ARGS], for tests and
// previews. Each module lists its own; the program gathers them.
#include <string>
#include <vector>

struct ScreenEntry {
  const char* name;  // "board", "task", ...
  // Runs the screen with the text after the colon ("" when none), prints
  // its result on stdout and returns the exit status: 0 when the screen
  // returned, 2 for arguments it cannot take.
  int (*run)(const std::string& args);
  const char* usage;  // "board[:HOL,KOCI]"
};
