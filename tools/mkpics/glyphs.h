// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small blocky font for the lettering on the pictures, read from a text
// file of glyph grids ('#' ink, '.' none).
#include <map>
#include <string>
#include <vector>

#include "tools/common/bmp4.h"

struct Glyph {
  int w = 0;
  std::vector<std::pair<int, int>> ink;  // (column, row); row 0 is the capitals' top
};

struct Font {
  std::map<char32_t, Glyph> glyphs;
};

// Reads the glyph file; on a fault writes a message to err and returns false.
bool load_font(const std::string& path, Font& font, std::string& err);
std::u32string utf8_to_u32(const std::string& s, bool& ok);
// Width in pixels of the text at block size s; false when a character is missing.
bool text_width(const Font& font, const std::u32string& text, int s, int& width);
// Writes the text with its capitals' top-left corner at (x, y).
void draw_text(Indexed& pic, const Font& font, const std::u32string& text, int x, int y, int s,
               int c);
