#pragma once
// The font converter's pieces: the stroked font from the Hershey file, the
// bitmap fonts from the console fonts, each turned into a table indexed by
// code page 437 byte.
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

using Bitmap8 = std::array<std::uint8_t, 8>;
using Bitmap16 = std::array<std::uint8_t, 16>;

// Builds both bitmap fonts from the PSF files' bytes. False on a malformed file.
bool build_bitmaps(const std::vector<std::uint8_t>& psf8, const std::vector<std::uint8_t>& psf16,
                   std::vector<Bitmap8>& font8, std::vector<Bitmap16>& font16, std::string& error);

// The Unicode letter the game means by a code page 437 byte: the three bytes
// it uses for Á, Ő and Ű, otherwise the code page's own.
char32_t game_letter(unsigned char b);
