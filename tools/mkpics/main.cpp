// SPDX-License-Identifier: GPL-3.0-or-later
// mkpics SOURCE_DIR OUTPUT_DIR
// Draws every picture of SOURCE_DIR/pics/*.pic and converts SOURCE_DIR/texts.txt
// into the game's files in OUTPUT_DIR. The same sources give the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/common/bmp4.h"
#include "tools/mkpics/glyphs.h"
#include "tools/mkpics/script.h"
#include "tools/mkpics/texts.h"

namespace fs = std::filesystem;

// Turns a directory of picture sources and one text file into the game's files, stopping at the
// first fault. The font is loaded first because draw_source needs it for each picture. Sources are
// gathered, sorted, then drawn and written one by one, so files written before a fault stay in
// place. The texts come last. The exit code is 2 for wrong usage, 1 for a fault and 0 when done.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpics SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const fs::path src = argv[1], dst = argv[2];
  std::string err;
  Font font;
  if (!load_font((src / "pics" / "glyphs.txt").string(), font, err)) {
    std::fprintf(stderr, "mkpics: %s\n", err.c_str());
    return 1;
  }
  std::vector<fs::path> sources;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(src / "pics", ec))
    if (e.path().extension() == ".pic") sources.push_back(e.path());
  if (ec) {
    std::fprintf(stderr, "mkpics: %s: %s\n", (src / "pics").string().c_str(), ec.message().c_str());
    return 1;
  }
  // Directory iteration has no fixed order; sorting settles which of two clashing sources is
  // reported.
  std::sort(sources.begin(), sources.end());
  fs::create_directories(dst, ec);
  std::set<std::string> names;
  for (const fs::path& p : sources) {
    Drawn d;
    if (!draw_source(p.string(), font, d, err)) {
      std::fprintf(stderr, "mkpics: %s\n", err.c_str());
      return 1;
    }
    if (!names.insert(d.name).second) {
      std::fprintf(stderr, "mkpics: %s: %s is drawn twice\n", p.string().c_str(), d.name.c_str());
      return 1;
    }
    // Taking the last four characters needs a name at least that long; the picture command refuses
    // names under five.
    bool raw = d.name.substr(d.name.size() - 4) == ".dat";
    if (!write_bytes((dst / d.name).string(), raw ? encode_raw(d.pic) : encode_bmp4(d.pic))) {
      std::fprintf(stderr, "mkpics: cannot write %s\n", (dst / d.name).string().c_str());
      return 1;
    }
  }
  std::string texts;
  if (!convert_texts((src / "texts.txt").string(), texts, err)) {
    std::fprintf(stderr, "mkpics: %s\n", err.c_str());
    return 1;
  }
  std::vector<std::uint8_t> bytes(texts.begin(), texts.end());
  if (!write_bytes((dst / "text.txt").string(), bytes)) {
    std::fprintf(stderr, "mkpics: cannot write %s\n", (dst / "text.txt").string().c_str());
    return 1;
  }
  return 0;
}
