// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the blocky font's glyph grids and drawing text with it.
#include "tools/mkpics/glyphs.h"

#include <fstream>
#include <sstream>

#include "tools/mkpics/canvas.h"

namespace {

// Loads a font from a text file and paints its glyphs as squares of s by s pixels. The loader
// takes glyphs and marks as grids of '#' and '.', and builds accented letters from parts that must
// stand earlier in the file; marks are dropped when loading ends. Measuring and drawing advance
// alike, except that the measured width leaves out the gap after a final glyph. Measuring reports
// a character the font lacks, so it can serve as the check before drawing.
constexpr int kSpace = 3;  // columns of a blank

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool one_char(const std::string& s, char32_t& c) {
  bool ok = true;
  std::u32string u = utf8_to_u32(s, ok);
  // Exactly one code point: a letter followed by a separate combining accent is two and is
  // refused.
  if (!ok || u.size() != 1) return false;
  c = u[0];
  return true;
}

}  // namespace

std::u32string utf8_to_u32(const std::string& s, bool& ok) {
  std::u32string out;
  ok = true;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length; 0 marks a byte that cannot start a character, such as a
    // continuation byte.
    int n = c < 0x80             ? 1
            : (c & 0xE0) == 0xC0 ? 2
            : (c & 0xF0) == 0xE0 ? 3
            : (c & 0xF8) == 0xF0 ? 4
                                 : 0;
    if (n == 0 || i + n > s.size()) {
      ok = false;
      return out;
    }
    // Keeps the lead byte's own bits, and each following byte adds six: C3 A9 gives 3, then 3 * 64
    // + 0x29 = 0xE9.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) {
        ok = false;
        return out;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

bool load_font(const std::string& path, Font& font, std::string& err) {
  std::ifstream in(path);
  if (!in) {
    err = path + ": cannot open";
    return false;
  }
  std::map<std::string, Glyph> marks;
  std::string line;
  int lineno = 0;
  // Returns false so that callers can return its result directly. read_grid moves the same lineno,
  // so a bad grid is reported at the line where reading stopped.
  auto fail = [&](const std::string& why) {
    err = path + ":" + std::to_string(lineno) + ": " + why;
    return false;
  };
  // Reads grid rows up to "end".
  auto read_grid = [&](Glyph& g) {
    int row = 0;
    while (std::getline(in, line)) {
      ++lineno;
      if (line == "end") return true;
      // The longest row sets the width; shorter rows are blank on the right.
      g.w = std::max<int>(g.w, int(line.size()));
      for (int col = 0; col < int(line.size()); ++col) {
        if (line[col] == '#')
          g.ink.push_back({col, row});
        else if (line[col] != '.')
          return false;
      }
      ++row;
    }
    // The file ended before "end".
    return false;
  };
  while (std::getline(in, line)) {
    ++lineno;
    std::vector<std::string> w = words(line);
    // A '#' starts a comment only outside a grid; inside one it is ink.
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "glyph" && w.size() == 2) {
      char32_t c;
      if (!one_char(w[1], c)) return fail("glyph wants one character");
      Glyph g;
      if (!read_grid(g)) return fail("bad glyph grid");
      // A later entry for the same character replaces the earlier one.
      font.glyphs[c] = g;
    } else if (w[0] == "mark" && w.size() == 2) {
      Glyph g;
      if (!read_grid(g)) return fail("bad mark grid");
      marks[w[1]] = g;
    } else if (w[0] == "compose" && w.size() == 4) {
      // An accented letter: the mark stands a row above a capital, and in the two
      // empty top rows of a small letter.
      char32_t c, base;
      if (!one_char(w[1], c) || !one_char(w[2], base)) return fail("compose wants characters");
      auto b = font.glyphs.find(base);
      auto m = marks.find(w[3]);
      if (b == font.glyphs.end() || m == marks.end()) return fail("compose of unknown parts");
      // A copy, so the base letter keeps its own ink.
      Glyph g = b->second;
      bool tall = false;
      // Ink in either of the top two rows marks a tall letter.
      for (auto [x, y] : g.ink) tall = tall || y < 2;
      // Centres the mark: widths 5 and 3 give 1. A wider mark may reach left of the letter, whose
      // width stays as it was.
      int dx = (g.w - m->second.w) / 2;
      // On a tall letter the mark's row 0 lands in row -3, so text needs 3 * s free pixels above
      // its y.
      for (auto [x, y] : m->second.ink) g.ink.push_back({x + dx, y + (tall ? -3 : 0)});
      font.glyphs[c] = g;
    } else {
      return fail("unknown line");
    }
  }
  return true;
}

bool text_width(const Font& font, const std::u32string& text, int s, int& width) {
  width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U' ') {
      width += kSpace * s;
      continue;
    }
    auto g = font.glyphs.find(text[i]);
    if (g == font.glyphs.end()) return false;
    // Two glyphs of width 5 at s = 2 measure 10 + 2 + 10 = 22.
    width += g->second.w * s + (i + 1 < text.size() ? s : 0);
  }
  return true;
}

void draw_text(Indexed& pic, const Font& font, const std::u32string& text, int x, int y, int s,
               int c) {
  for (char32_t ch : text) {
    if (ch == U' ') {
      x += kSpace * s;
      continue;
    }
    // at() throws std::out_of_range for a character the font lacks.
    const Glyph& g = font.glyphs.at(ch);
    for (auto [gx, gy] : g.ink)
      fill_rect(pic, x + gx * s, y + gy * s, x + gx * s + s - 1, y + gy * s + s - 1, c);
    x += (g.w + 1) * s;
  }
}
