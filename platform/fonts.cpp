// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fonts. The tables are made by tools/fontconv from the sources
// in data/src/fonts.
#include "platform/fonts.h"

#include <cstddef>

namespace {

constexpr std::int8_t kPenUp = -128;

struct TriplexGlyph {
  int left, right;   // Hershey bounds: the advance is right - left units
  int first, count;  // the glyph's entries in kTriplexPoints
};

#include "platform/fonts/font8x16.inc"
#include "platform/fonts/font8x8.inc"
#include "platform/fonts/triplex.inc"

// Pixels per font unit at each size, as fractions, wider in y than in x:
// the help page needs sixteen lines of up to 1172 units across 610 pixels
// at size 1, while the title's letters, 30 pixels apart, take size 6.
struct Scale {
  int xn, xd, yn, yd;
};
constexpr Scale kScale[10] = {
    {1, 2, 5, 8}, {4, 7, 5, 7}, {2, 3, 5, 6}, {1, 1, 5, 4}, {7, 5, 8, 5},
    {5, 4, 7, 4}, {3, 2, 2, 1}, {2, 1, 5, 2}, {5, 2, 3, 1}, {3, 1, 15, 4},
};

constexpr int kCapTop = -48, kBaseline = 36;  // quarter units

const Scale& scale(int size) { return kScale[(size < 1 ? 1 : size > 10 ? 10 : size) - 1]; }

// n / d to the nearest integer, halves upward; d > 0.
constexpr int round_div(long n, long d) {
  const long t = 2 * n + d, dd = 2 * d;
  return static_cast<int>(t >= 0 ? t / dd : -((-t + dd - 1) / dd));
}

int advance(unsigned char c, const Scale& k) {
  const TriplexGlyph& g = kTriplexGlyphs[c];
  return round_div(long(g.right - g.left) * k.xn, k.xd);
}

// The highest any glyph reaches, in quarter units (accents over capitals).
constexpr int highest_point() {
  int top = 0;
  for (std::size_t i = 0; i + 1 < sizeof kTriplexPoints; ++i) {
    if (kTriplexPoints[i] == kPenUp) continue;
    if (kTriplexPoints[i + 1] < top) top = kTriplexPoints[i + 1];
    ++i;  // x, y pairs
  }
  return top;
}

}  // namespace

const std::uint8_t* glyph8x8(unsigned char c) { return kFont8x8[c] + kRowsAbove8x8; }
const std::uint8_t* glyph8x8_above(unsigned char c) { return kFont8x8[c]; }
const std::uint8_t* glyph8x16(unsigned char c) { return kFont8x16[c]; }

int triplex_width(const char* s, int size) {
  const Scale& k = scale(size);
  int w = 0;
  for (; s && *s; ++s) w += advance(static_cast<unsigned char>(*s), k);
  return w;
}

// The rows a capital covers, its top row and baseline row included.
int triplex_height(int size) {
  const Scale& k = scale(size);
  return round_div(long(kBaseline - kCapTop) * k.yn, 4L * k.yd) + 1;
}

int triplex_accent_room(int size) {
  const Scale& k = scale(size);
  constexpr int over = kCapTop - highest_point();  // quarter units above the capitals
  return round_div(long(over) * k.yn, 4L * k.yd);
}

void triplex_draw(const char* s, int size, int left, int top,
                  void (*seg)(void* ctx, int x0, int y0, int x1, int y1), void* ctx) {
  const Scale& k = scale(size);
  int pen = left;
  for (; s && *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    const TriplexGlyph& g = kTriplexGlyphs[c];
    const std::int8_t* p = kTriplexPoints + g.first;
    const std::int8_t* end = p + g.count;
    // Each point is placed from the glyph's own corner, so a letter looks the
    // same wherever it stands.
    while (p < end) {
      int n = 0, px = 0, py = 0;
      for (; *p != kPenUp; p += 2) {
        const int x = pen + round_div(long(p[0] - 4 * g.left) * k.xn, 4L * k.xd);
        const int y = top + round_div(long(p[1] - kCapTop) * k.yn, 4L * k.yd);
        if (n > 0 && x == px && y == py) continue;
        if (n > 0) seg(ctx, px, py, x, y);
        px = x, py = y, ++n;
      }
      if (n == 1) seg(ctx, px, py, px, py);  // a stroke shrunk to a dot
      ++p;
    }
    pen += advance(c, k);
  }
}
