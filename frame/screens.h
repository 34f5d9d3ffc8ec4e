#pragma once
// Every screen that can be run alone with --screen NAME[:ARGS].
#include <vector>

#include "common/screen_entry.h"

std::vector<ScreenEntry> all_screens();
