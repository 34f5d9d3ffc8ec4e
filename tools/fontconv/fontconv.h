// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font converter's pieces: the stroked font from the Hershey file, the
// bitmap fonts from the console fonts, each turned into a table indexed by
// byte of the game's code page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A point of a stroked glyph in quarter font units: x from the glyph's
// centre line, y downward, capitals from -48 (top) to 36 (baseline).
struct QPoint {
  int x = 0, y = 0;
};
using Stroke = std::vector<QPoint>;

struct StrokeGlyph {
  bool present = false;
  int left = 0, right = 0;  // the Hershey bounds, whole units: advance = right - left
  std::vector<Stroke> strokes;
};

// Reads the Hershey file (one glyph per record, ASCII 32 upwards) and builds
// the 256 glyphs, accented letters composed. Empty on a malformed file.
std::vector<StrokeGlyph> build_triplex(const std::string& jhf_text, std::string& error);

// The 8 x 8 font's glyphs carry two rows above the cell, for the accents
// of capitals: rows -2 and -1, then rows 0 to 7.
inline constexpr int kRowsAbove8 = 2;
using Bitmap8 = std::array<std::uint8_t, kRowsAbove8 + 8>;
using Bitmap16 = std::array<std::uint8_t, 16>;

// Builds both bitmap fonts from the PSF files' bytes. False on a malformed file.
bool build_bitmaps(const std::vector<std::uint8_t>& psf8, const std::vector<std::uint8_t>& psf16,
                   std::vector<Bitmap8>& font8, std::vector<Bitmap16>& font16, std::string& error);
