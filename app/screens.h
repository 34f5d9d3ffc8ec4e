// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every screen that can be run alone with --screen NAME[:ARGS].
#include <string>
#include <vector>

#include "common/screen_entry.h"

std::vector<ScreenEntry> all_screens();

// What --screen NAME[:ARGS] chose: the entry named (null when none is), its
// name and the text after the colon.
struct ScreenChoice {
  const ScreenEntry* entry = nullptr;
  std::string name, args;
};
ScreenChoice choose_screen(const std::vector<ScreenEntry>& screens, const std::string& wanted);
