// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture sources: a short drawing description per picture (see
// data/src/pics/README.md for the commands).
#include <string>

#include "tools/common/bmp4.h"
#include "tools/mkpics/glyphs.h"

struct Drawn {
  std::string name;  // the game file it becomes: .dat raw, .bmp 4-bit BMP
  Indexed pic;
};

// Runs one source file; on a fault writes "file:line: why" to err.
bool draw_source(const std::string& path, const Font& font, Drawn& out, std::string& err,
                 int depth = 0);
