// SPDX-License-Identifier: GPL-3.0-or-later
// Converts the game's three fonts from their sources in data/src/fonts into
// the tables the drawing library is built with:
//   fontconv OUT_DIR [SOURCE_DIR]
// writes OUT_DIR/triplex.inc, font8x8.inc and font8x16.inc. To regenerate the
// committed tables: build/tools/fontconv platform/fonts
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/cp437.h"
#include "tools/fontconv/fontconv.h"

namespace {

bool read_file(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return bool(f);
}

std::string hex2(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%02X", v);
  return b;
}

// What a byte shows, for the comments: the character itself when it is
// printable ASCII, else its code point.
std::string label(unsigned char c) {
  if (c >= 0x20 && c < 0x7F && c != '\\') return std::string("'") + char(c) + "'";
  char b[16];
  std::snprintf(b, sizeof b, "U+%04X", unsigned(game_to_unicode(c)));
  return b;
}

const char kHersheyNote[] =
    "// Hershey Roman triplex (rowmant.jhf of the Debian package hershey-fonts-data),\n"
    "// accented letters composed from the font's own strokes.\n"
    "//   The Hershey Fonts were originally created by Dr. A. V. Hershey while\n"
    "//   working at the U. S. National Bureau of Standards.\n"
    "//   The format of the Font data in this distribution was originally created by\n"
    "//     James Hurt\n"
    "//     Cognition, Inc.\n"
    "//     900 Technology Park Drive\n"
    "//     Billerica, MA 01821\n"
    "//     (mit-eddie!ci-dandelion!hurt)\n";

std::string triplex_inc(const std::vector<StrokeGlyph>& font) {
  std::ostringstream pts, glyphs;
  int n = 0;
  for (int c = 0; c < 256; ++c) {
    const StrokeGlyph& g = font[c];
    const int first = n;
    if (!g.strokes.empty()) {
      pts << "    // " << hex2(c) << ' ' << label(c) << '\n';
      std::string line;
      const auto put = [&](const std::string& item) {
        if (line.size() + item.size() > 92) {
          pts << "    " << line << '\n';
          line.clear();
        }
        line += item;
      };
      for (const Stroke& s : g.strokes) {
        for (const QPoint& p : s) put(std::to_string(p.x) + ',' + std::to_string(p.y) + ", ");
        put("P, ");
        n += 2 * int(s.size()) + 1;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      pts << "    " << line << '\n';
    }
    glyphs << "    {" << g.left << ", " << g.right << ", " << first << ", " << n - first
           << "},  // " << hex2(c) << ' ' << (g.present ? label(c) : "none") << '\n';
  }
  std::ostringstream out;
  // The font's own licence, not the game's (texts in tools/deb/copyright).
  out << "// SPDX-License-Identifier: LicenseRef-hershey-license\n"
      << "// Made by tools/fontconv from data/src/fonts/rowmant.jhf; do not edit.\n"
      << kHersheyNote
      << "// Points in quarter units, x from the glyph's centre line, y downward with\n"
      << "// the capitals from -48 to 36; P ends a stroke. Per byte of the game's code page: the\n"
      << "// Hershey left and right bounds (whole units) and the glyph's points.\n"
      << "#define P kPenUp\n"
      << "constexpr std::int8_t kTriplexPoints[] = {\n"
      << pts.str() << "};\n#undef P\n\n"
      << "constexpr TriplexGlyph kTriplexGlyphs[256] = {\n"
      << glyphs.str() << "};\n";
  return out.str();
}

template <class Font>
std::string bitmap_inc(const Font& font, int height, const char* name, const char* source,
                       const char* rows_note) {
  std::ostringstream out;
  out << "// SPDX-License-Identifier: LicenseRef-public-domain AND LicenseRef-Bolkhovityanov\n"
      << "// Made by tools/fontconv from data/src/fonts/" << source << "; do not edit.\n"
      << "// A Linux console font of the Debian package console-setup-linux (console\n"
      << "// fonts public domain; licence texts in data/src/fonts/console-setup.copyright*).\n"
      << "// Per byte of the game's code page (437 with the Hungarian letters), bit 7\n"
      << "// the leftmost pixel; " << rows_note << "\n"
      << "constexpr std::uint8_t " << name << "[256][" << height << "] = {\n";
  for (int c = 0; c < 256; ++c) {
    out << "    {";
    for (int r = 0; r < height; ++r) out << (r ? "," : "") << hex2(font[c][r]);
    out << "},  // " << hex2(c) << ' ' << label(c) << '\n';
  }
  out << "};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: fontconv OUT_DIR [SOURCE_DIR]\n");
    return 2;
  }
  const std::string out_dir = argv[1];
  const std::string src_dir = argc == 3 ? argv[2] : FONTCONV_SOURCE_DIR;

  std::string jhf, psf8, psf16, error;
  for (auto [name, text] : {std::pair{"rowmant.jhf", &jhf}, std::pair{"Lat2-VGA8.psf", &psf8},
                            std::pair{"Lat2-VGA16.psf", &psf16}})
    if (!read_file(src_dir + "/" + name, *text)) {
      std::fprintf(stderr, "fontconv: cannot read %s/%s\n", src_dir.c_str(), name);
      return 1;
    }

  const std::vector<StrokeGlyph> triplex = build_triplex(jhf, error);
  if (triplex.empty()) {
    std::fprintf(stderr, "fontconv: rowmant.jhf: %s\n", error.c_str());
    return 1;
  }
  std::vector<Bitmap8> font8;
  std::vector<Bitmap16> font16;
  if (!build_bitmaps({psf8.begin(), psf8.end()}, {psf16.begin(), psf16.end()}, font8, font16,
                     error)) {
    std::fprintf(stderr, "fontconv: console fonts: %s\n", error.c_str());
    return 1;
  }

  const std::pair<const char*, std::string> files[] = {
      {"triplex.inc", triplex_inc(triplex)},
      {"font8x8.inc",
       bitmap_inc(
           font8, kRowsAbove8 + 8, "kFont8x8", "Lat2-VGA8.psf",
           "rows -2 and -1 (the accents of capitals\n// above the cell), then rows 0 to 7.")},
      {"font8x16.inc", bitmap_inc(font16, 16, "kFont8x16", "Lat2-VGA16.psf", "row 0 at the top.")},
  };
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  for (const auto& [name, text] : files)
    if (!write_file(out_dir + "/" + name, text)) {
      std::fprintf(stderr, "fontconv: cannot write %s/%s\n", out_dir.c_str(), name);
      return 1;
    }
  return 0;
}
