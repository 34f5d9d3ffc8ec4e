// SPDX-License-Identifier: GPL-3.0-or-later
// The text task's texts from UTF-8 into the game's code page.
#include "tools/mkpics/texts.h"

#include <fstream>
#include <vector>

#include "platform/cp437.h"
#include "tools/mkpics/glyphs.h"

namespace {

// Printable ASCII and the Hungarian letters, in the game's code page: a
// text for children needs no other letter.
int to_game_byte(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return c == '@' ? -1 : int(c);  // '@' ends a text
  return hungarian_letter(c) ? unicode_to_game(c) : -1;
}

}  // namespace

bool convert_texts(const std::string& path, std::string& out, std::string& err) {
  std::ifstream in(path);
  if (!in) {
    err = path + ": cannot open";
    return false;
  }
  out.clear();
  std::vector<std::string> text;  // the lines of the text being read, converted
  int first = 0, count = 0, no = 0;
  auto fail = [&](int at, const std::string& why) {
    err = path + ":" + std::to_string(at) + ": " + why;
    return false;
  };
  auto finish = [&]() {
    if (text.empty()) return true;
    if (int(text.size()) > kMaxTextLines) return fail(first, "more than 5 lines");
    if (++count > kMaxTexts) return fail(first, "more than 49 texts");
    for (const std::string& l : text) out += l + "\n";
    out += "@";
    text.clear();
    return true;
  };
  for (std::string line; std::getline(in, line);) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!finish()) return false;
      continue;
    }
    if (line[0] == '#' && text.empty()) continue;
    bool ok = true;
    std::u32string u = utf8_to_u32(line, ok);
    if (!ok) return fail(no, "not UTF-8");
    if (int(u.size()) > kMaxLineChars) return fail(no, "longer than 47 characters");
    if (u.back() == U' ') return fail(no, "ends in a blank");
    std::string bytes;
    for (char32_t c : u) {
      int b = to_game_byte(c);
      if (b < 0) return fail(no, "a character the game cannot show");
      bytes.push_back(char(b));
    }
    if (text.empty()) first = no;
    text.push_back(bytes);
  }
  if (!finish()) return false;
  if (count == 0) return fail(no, "no text");
  return true;
}
