// SPDX-License-Identifier: GPL-3.0-or-later
// The stroked font: Hershey's Roman triplex, with the accented letters of
// game's code page composed from strokes of the font itself.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "tools/fontconv/fontconv.h"

namespace {

constexpr int Q = 4;  // quarter units per font unit

long long floor_div(long long a, long long b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// n / d rounded to the nearest integer, halves upward; d > 0.
int round_div(long long n, long long d) { return static_cast<int>(floor_div(2 * n + d, 2 * d)); }

struct Box {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

Box bounds(const std::vector<Stroke>& strokes) {
  Box b;
  for (const Stroke& s : strokes)
    for (const QPoint& p : s) {
      b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
      b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
  return b;
}

// Glyphs by ASCII code 32 to 127 (127: the small circle that ends the file).
bool parse_jhf(const std::string& text, std::vector<StrokeGlyph>& out, std::string& error) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  out.assign(128, StrokeGlyph{});
  int code = 32;
  for (std::size_t i = 0; i < lines.size() && code < 128;) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    std::string rec = lines[i++];
    if (rec.size() < 10) {
      error = "short record before glyph " + std::to_string(code);
      return false;
    }
    const int count = std::atoi(rec.substr(5, 3).c_str());
    // Long glyphs go on over the following lines.
    while (rec.size() < 8 + 2 * std::size_t(count) && i < lines.size()) rec += lines[i++];
    if (count < 1 || rec.size() != 8 + 2 * std::size_t(count)) {
      error = "bad vertex count in the record of glyph " + std::to_string(code);
      return false;
    }
    StrokeGlyph g;
    g.present = true;
    g.left = rec[8] - 'R';
    g.right = rec[9] - 'R';
    Stroke s;
    for (int k = 1; k < count; ++k) {
      const char a = rec[8 + 2 * k], b = rec[9 + 2 * k];
      if (a == ' ' && b == 'R') {
        if (!s.empty()) g.strokes.push_back(s);
        s.clear();
      } else {
        s.push_back({(a - 'R') * Q, (b - 'R') * Q});
      }
    }
    if (!s.empty()) g.strokes.push_back(s);
    // The file's J has its right bound on its left one ("JJ"): give it the
    // same bearing on the right as on the left.
    const Box ink = bounds(g.strokes);
    if (!g.strokes.empty() && g.right * Q < ink.x1) g.right = (ink.x1 + (ink.x0 - g.left * Q)) / Q;
    out[code++] = g;
  }
  if (code < 128) {
    error = "the file ends after glyph " + std::to_string(code - 1);
    return false;
  }
  return true;
}

// x' = (a x + b y) / d, y' = c y / d, each rounded to the quarter unit.
std::vector<Stroke> affine(const std::vector<Stroke>& in, int a, int b, int c, int d) {
  std::vector<Stroke> out = in;
  for (Stroke& s : out)
    for (QPoint& p : s)
      p = {round_div(1LL * a * p.x + 1LL * b * p.y, d), round_div(1LL * c * p.y, d)};
  return out;
}

// Moves the strokes so that their box is centred on cx with its top at top.
std::vector<Stroke> place(std::vector<Stroke> in, int cx, int top) {
  const Box b = bounds(in);
  const int dx = cx - static_cast<int>(floor_div(b.x0 + b.x1, 2)), dy = top - b.y0;
  for (Stroke& s : in)
    for (QPoint& p : s) p = {p.x + dx, p.y + dy};
  return in;
}

std::vector<Stroke> strokes_where(const StrokeGlyph& g, bool (*keep)(const Stroke&)) {
  std::vector<Stroke> out;
  for (const Stroke& s : g.strokes)
    if (keep(s)) out.push_back(s);
  return out;
}

enum class Accent { acute, grave, diaeresis, circumflex, double_acute, ring, tilde };

struct Marks {
  std::vector<Stroke> wedge;   // the left mark of the double quote: a tapering stroke, thick end up
  std::vector<Stroke> dot;     // the full stop
  std::vector<Stroke> caret;   // the two chevrons of the up arrow, without its stem
  std::vector<Stroke> wave;    // the tilde
  std::vector<Stroke> circle;  // the small circle
};

Marks find_marks(const std::vector<StrokeGlyph>& g) {
  Marks m;
  m.wedge = strokes_where(g['"'], [](const Stroke& s) { return bounds({s}).x1 < 0; });
  m.dot = g['.'].strokes;
  m.caret = strokes_where(g['^'], [](const Stroke& s) { return bounds({s}).y1 < 0; });
  m.wave = g['~'].strokes;
  m.circle = g[127].strokes;
  return m;
}

// The accent's strokes, centred on cx, its top at top; small for the
// narrow room above capitals.
std::vector<Stroke> accent(const Marks& m, Accent a, bool capital, int cx, int top) {
  // The wedge is 7 units tall; an acute is it slanted and shortened to h.
  const int h = capital ? 7 * Q / 2 : 5 * Q;
  const auto acute = [&](int x) { return place(affine(m.wedge, 28, -8, h, 28), x, top); };
  const auto grave = [&](int x) { return place(affine(m.wedge, -28, 8, h, 28), x, top); };
  std::vector<Stroke> out;
  const auto add = [&](const std::vector<Stroke>& s) { out.insert(out.end(), s.begin(), s.end()); };
  switch (a) {
    case Accent::acute: add(acute(cx)); break;
    case Accent::grave: add(grave(cx)); break;
    case Accent::double_acute: {
      const int half = capital ? 3 * Q : 5 * Q / 2;
      add(acute(cx - half));
      add(acute(cx + half));
      break;
    }
    case Accent::diaeresis: {
      // Seven units apart: four pixels at size 2 and seven at 4, so that both
      // dots fall on the pixel grid alike and come out the same shape; a
      // quarter unit left of the middle, where they come out round at every
      // size.
      const int half = 7 * Q / 2;
      const int dot_top = top + (h - 3 * Q) / 2;  // level with an acute's middle
      add(place(m.dot, cx - half - 1, dot_top));
      add(place(m.dot, cx + half - 1, dot_top));
      break;
    }
    case Accent::circumflex: add(place(affine(m.caret, 12, 0, 10, 15), cx, top)); break;
    case Accent::ring: add(place(affine(m.circle, 1, 0, 1, 2), cx, top)); break;
    case Accent::tilde: add(place(affine(m.wave, 8, 0, 9, 18), cx, top + Q)); break;
  }
  return out;
}

struct Composed {
  unsigned char byte;
  char base;
  Accent accent;
};

// Every letter of the game's code page that is a Latin letter with one of
// these accents: those of code page 437 and the Hungarian ones put in.
constexpr Composed kComposed[] = {
    {0x81, 'u', Accent::diaeresis},    {0x82, 'e', Accent::acute},
    {0x83, 'a', Accent::circumflex},   {0x84, 'a', Accent::diaeresis},
    {0x85, 'a', Accent::grave},        {0x86, 'a', Accent::ring},
    {0x88, 'e', Accent::circumflex},   {0x89, 'e', Accent::diaeresis},
    {0x8A, 'e', Accent::grave},        {0x8B, 'o', Accent::double_acute},
    {0x8C, 'i', Accent::circumflex},   {0x8D, 'i', Accent::grave},
    {0x8E, 'A', Accent::diaeresis},    {0x8F, 'A', Accent::acute},
    {0x90, 'E', Accent::acute},        {0x93, 'O', Accent::double_acute},
    {0x94, 'o', Accent::diaeresis},    {0x95, 'o', Accent::grave},
    {0x96, 'U', Accent::double_acute}, {0x97, 'u', Accent::grave},
    {0x98, 'y', Accent::diaeresis},    {0x99, 'O', Accent::diaeresis},
    {0x9A, 'U', Accent::diaeresis},    {0xA0, 'a', Accent::acute},
    {0xA1, 'i', Accent::acute},        {0xA2, 'o', Accent::acute},
    {0xA3, 'u', Accent::acute},        {0xA4, 'n', Accent::tilde},
    {0xA5, 'N', Accent::tilde},        {0xD6, 'I', Accent::acute},
    {0xE0, 'O', Accent::acute},        {0xE9, 'U', Accent::acute},
    {0xFB, 'u', Accent::double_acute},
};

}  // namespace

std::vector<StrokeGlyph> build_triplex(const std::string& jhf_text, std::string& error) {
  std::vector<StrokeGlyph> src;
  if (!parse_jhf(jhf_text, src, error)) return {};
  std::vector<StrokeGlyph> font(256);
  for (int c = 32; c < 127; ++c) font[c] = src[c];

  const Marks marks = find_marks(src);
  // An accented i loses its dot.
  StrokeGlyph dotless = src['i'];
  dotless.strokes =
      strokes_where(src['i'], [](const Stroke& s) { return bounds({s}).y1 > -5 * Q; });

  for (const Composed& k : kComposed) {
    StrokeGlyph g = k.base == 'i' ? dotless : src[static_cast<unsigned char>(k.base)];
    const bool capital = std::isupper(static_cast<unsigned char>(k.base));
    const Box body = bounds(g.strokes);
    // Accents stand 3.25 units clear of the x-height and 2.5 clear of the
    // capitals: enough for a blank row of pixels at the smallest size.
    const int top = capital ? -18 * Q : -53;
    const std::vector<Stroke> a =
        accent(marks, k.accent, capital, static_cast<int>(floor_div(body.x0 + body.x1, 2)), top);
    g.strokes.insert(g.strokes.end(), a.begin(), a.end());
    font[k.byte] = g;
  }
  for (const StrokeGlyph& g : font)
    for (const Stroke& s : g.strokes)
      for (const QPoint& p : s)
        if (p.x < -127 || p.x > 127 || p.y < -127 || p.y > 127) {
          error = "a glyph point lies outside the stored range";
          return {};
        }
  return font;
}
