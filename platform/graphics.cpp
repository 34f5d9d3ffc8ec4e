// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing library: pixels, lines, fills and blocks on the framebuffer,
// with one global drawing state.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics_internal.h"
#include "platform/input.h"
#include "platform/platform.h"

struct LinkedFont {
  int id;
};
const LinkedFont triplex_font{TRIPLEX_FONT};

namespace {

struct Graphics {
  bool on = false;
  bool triplex_registered = false;
  DrawState st;
  // What closegraph put away, for restoregraph.
  bool saved = false;
  DrawState saved_st;
  std::unique_ptr<Framebuffer> saved_fb;
};

Graphics gr;

const std::uint8_t kPatterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // EMPTY_FILL
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SOLID_FILL
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // LINE_FILL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LTSLASH_FILL
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SLASH_FILL
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BKSLASH_FILL
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LTBKSLASH_FILL
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HATCH_FILL
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHATCH_FILL
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // INTERLEAVE_FILL
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WIDE_DOT_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CLOSE_DOT_FILL
};

Framebuffer& fb() { return platform_framebuffer(); }

inline bool on_screen(int x, int y) { return x >= 0 && y >= 0 && x < SCREEN_W && y < SCREEN_H; }

// The fill colour at a pixel: patterns are anchored to the screen grid.
inline std::uint8_t fill_at(int x, int y) {
  int p = gr.st.fill_pattern;
  if (p < 0 || p > CLOSE_DOT_FILL) p = SOLID_FILL;
  bool set = kPatterns[p][y & 7] & (0x80 >> (x & 7));
  return set ? std::uint8_t(gr.st.fill_color & 15) : 0;
}

inline void plot(int x, int y, int c) {
  if (!on_screen(x, y)) return;
  fb().px[y][x] = std::uint8_t(c & 15);
  platform_touch(x, y, x, y);
}

// A filled horizontal run in the fill style, clipped; returns pixels written.
long fill_span(int x0, int x1, int y) {
  if (y < 0 || y >= SCREEN_H) return 0;
  if (x0 > x1) std::swap(x0, x1);
  if (x0 < 0) x0 = 0;
  if (x1 >= SCREEN_W) x1 = SCREEN_W - 1;
  if (x0 > x1) return 0;
  std::uint8_t* row = fb().px[y];
  for (int x = x0; x <= x1; ++x) row[x] = fill_at(x, y);
  platform_touch(x0, y, x1, y);
  return x1 - x0 + 1;
}

unsigned style_pattern() {
  switch (gr.st.line_style) {
    case SOLID_LINE: return 0xFFFF;
    case DOTTED_LINE: return 0xCCCC;
    case CENTER_LINE: return 0xFC78;
    case DASHED_LINE: return 0xF8F8;
    default: return gr.st.line_pattern & 0xFFFF;
  }
}

// Bresenham line in colour c with a 16-bit style pattern; a thick line
// grows across its main direction. Returns the pixels written.
long bresenham(int x1, int y1, int x2, int y2, int c, unsigned pat, int half) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  bool mostly_horizontal = dx >= dy;
  int err = dx - dy;
  int x = x1, y = y1;
  long n = 0;
  for (int i = 0;; ++i) {
    if (pat & (0x8000u >> (i & 15))) {
      for (int t = -half; t <= half; ++t) {
        if (mostly_horizontal)
          plot(x, y + t, c);
        else
          plot(x + t, y, c);
      }
      n += 2 * half + 1;
    }
    if (x == x2 && y == y2) break;
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return n;
}

// A line in the current colour, style and thickness.
void draw_line(int x1, int y1, int x2, int y2) {
  int half = gr.st.thickness == THICK_WIDTH ? 1 : 0;
  platform_charge(bresenham(x1, y1, x2, y2, gr.st.color, style_pattern(), half));
}

}  // namespace

DrawState& draw_state() { return gr.st; }
void plot_pixel(int x, int y, int c) { plot(x, y, c); }

long thin_line(int x1, int y1, int x2, int y2, int c) {
  return bresenham(x1, y1, x2, y2, c, 0xFFFF, 0);
}

// ---- mode ----

void initgraph(int* graphdriver, int* graphmode, const char*) {
  if (graphdriver) *graphdriver = 9;  // VGA
  if (graphmode) *graphmode = 2;      // 640 x 480, 16 colours
  gr.on = true;
  gr.st = DrawState{};
  gr.saved = false;
  gr.saved_fb.reset();
  std::memset(fb().px, 0, sizeof fb().px);
  platform_touch(0, 0, SCREEN_W - 1, SCREEN_H - 1);
  platform_forget_input();
  console_reset();  // a mode change homes the text cursor
}

void closegraph() {
  if (!gr.on) return;
  gr.saved_fb = std::make_unique<Framebuffer>(fb());
  gr.saved_st = gr.st;
  gr.saved = true;
  gr.on = false;
  std::memset(fb().px, 0, sizeof fb().px);
  platform_touch(0, 0, SCREEN_W - 1, SCREEN_H - 1);
  console_reset();
}

void restoregraph() {
  if (gr.on) return;
  gr.on = true;
  if (gr.saved && gr.saved_fb) {
    fb() = *gr.saved_fb;
    gr.st = gr.saved_st;
  } else {
    gr.st = DrawState{};
    std::memset(fb().px, 0, sizeof fb().px);
  }
  gr.saved = false;
  gr.saved_fb.reset();
  platform_touch(0, 0, SCREEN_W - 1, SCREEN_H - 1);
  platform_forget_input();
}

bool graphics_on() { return gr.on; }

int registerbgifont(const LinkedFont* font) {
  if (font && font->id == TRIPLEX_FONT) {
    gr.triplex_registered = true;
    return TRIPLEX_FONT;
  }
  return -1;
}

bool triplex_is_registered() { return gr.triplex_registered; }
void graphics_reset_all() { gr = Graphics{}; }

int getmaxx() { return SCREEN_W - 1; }
int getmaxy() { return SCREEN_H - 1; }

// ---- state ----

void cleardevice() {
  std::memset(fb().px, 0, sizeof fb().px);
  platform_touch(0, 0, SCREEN_W - 1, SCREEN_H - 1);
  platform_charge(long(SCREEN_W) * SCREEN_H);
  gr.st.cpx = gr.st.cpy = 0;
  platform_forget_input();
}

void setcolor(int color) { gr.st.color = color & 15; }
int getcolor() { return gr.st.color; }

void setfillstyle(int pattern, int color) {
  gr.st.fill_pattern = (pattern >= 0 && pattern <= CLOSE_DOT_FILL) ? pattern : SOLID_FILL;
  gr.st.fill_color = color & 15;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  gr.st.line_style = linestyle;
  gr.st.line_pattern = upattern;
  gr.st.thickness = thickness == THICK_WIDTH ? THICK_WIDTH : NORM_WIDTH;
}

// ---- pixels and lines ----

void putpixel(int x, int y, int color) {
  if (!on_screen(x, y)) return;  // costs no drawing time: a huge picture is mostly off the screen
  plot(x, y, color);
  platform_charge(1);
}

unsigned getpixel(int x, int y) { return on_screen(x, y) ? fb().px[y][x] : 0; }

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2); }

void moveto(int x, int y) {
  gr.st.cpx = x;
  gr.st.cpy = y;
}

void lineto(int x, int y) {
  draw_line(gr.st.cpx, gr.st.cpy, x, y);
  moveto(x, y);
}

int getx() { return gr.st.cpx; }
int gety() { return gr.st.cpy; }

void rectangle(int left, int top, int right, int bottom) {
  draw_line(left, top, right, top);
  draw_line(right, top, right, bottom);
  draw_line(right, bottom, left, bottom);
  draw_line(left, bottom, left, top);
}

void drawpoly(int num_points, const int* points) {
  for (int i = 0; i + 1 < num_points; ++i)
    draw_line(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
}

void bar(int left, int top, int right, int bottom) {
  if (top > bottom) std::swap(top, bottom);
  long n = 0;
  for (int y = top; y <= bottom; ++y) n += fill_span(left, right, y);
  platform_charge(n);
}

// Filled ellipse: interior in the fill style, outline in the drawing colour.
void fillellipse(int x, int y, int xradius, int yradius) {
  int a = std::abs(xradius), b = std::abs(yradius);
  // Half-width of each row dy = 0..b: the widest dx inside the ellipse.
  std::vector<int> w(std::size_t(b) + 1);
  long long a2 = (long long)a * a, b2 = (long long)b * b;
  for (int dy = 0; dy <= b; ++dy) {
    int dx = a;
    while (dx > 0 && (long long)dx * dx * b2 + (long long)dy * dy * a2 > a2 * b2) --dx;
    w[std::size_t(dy)] = dx;
  }
  long n = 0;
  for (int dy = 0; dy <= b; ++dy) {
    int wd = w[std::size_t(dy)];
    n += fill_span(x - wd, x + wd, y + dy);
    if (dy) n += fill_span(x - wd, x + wd, y - dy);
  }
  // Outline: on every row, from the next row's edge out to this row's.
  for (int dy = 0; dy <= b; ++dy) {
    int wd = w[std::size_t(dy)];
    int inner = dy < b ? w[std::size_t(dy) + 1] + 1 : 0;
    if (inner > wd) inner = wd;
    for (int dx = inner; dx <= wd; ++dx) {
      plot(x + dx, y + dy, gr.st.color);
      plot(x - dx, y + dy, gr.st.color);
      plot(x + dx, y - dy, gr.st.color);
      plot(x - dx, y - dy, gr.st.color);
      n += 4;
    }
  }
  platform_charge(n);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
  if (endangle < stangle) endangle += 360;
  int half = gr.st.thickness == THICK_WIDTH ? 1 : 0;
  double step = radius > 0 ? 0.5 / radius : 1.0;  // below one pixel a step
  const double kDeg = 3.14159265358979323846 / 180.0;
  double a0 = stangle * kDeg, a1 = endangle * kDeg;
  int lastx = INT32_MIN, lasty = INT32_MIN;
  long n = 0;
  for (double a = a0;; a += step) {
    if (a > a1) a = a1;
    int px = x + int(std::lround(radius * std::cos(a)));
    int py = y - int(std::lround(radius * std::sin(a)));
    if (px != lastx || py != lasty) {
      for (int ty = -half; ty <= half; ++ty)
        for (int tx = -half; tx <= half; ++tx) plot(px + tx, py + ty, gr.st.color);
      n += (2 * half + 1) * (2 * half + 1);
      lastx = px;
      lasty = py;
    }
    if (a >= a1) break;
  }
  platform_charge(n);
}

// Fills the 4-connected area around (x, y) bounded by the border colour,
// scanline by scanline with an explicit stack.
void floodfill(int x, int y, int border) {
  if (!on_screen(x, y)) return;
  std::uint8_t bc = std::uint8_t(border & 15);
  Framebuffer& f = fb();
  if (f.px[y][x] == bc) return;
  std::vector<std::uint8_t> seen(std::size_t(SCREEN_W) * SCREEN_H, 0);
  auto open = [&](int px, int py) {
    return f.px[py][px] != bc && !seen[std::size_t(py) * SCREEN_W + px];
  };
  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(x, y);
  long n = 0;
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < SCREEN_W - 1 && open(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) {
      seen[std::size_t(sy) * SCREEN_W + i] = 1;
      f.px[sy][i] = fill_at(i, sy);
    }
    platform_touch(l, sy, r, sy);
    n += r - l + 1;
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= SCREEN_H) continue;
      bool in_run = false;
      for (int i = l; i <= r; ++i) {
        bool o = open(i, ny);
        if (o && !in_run) stack.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
  platform_charge(n);
}

// ---- blocks ----

namespace {
// A block keeps only the part of its rectangle that lay on the screen, and
// where that part starts within the rectangle: a rectangle of a damaged
// picture's claimed size then costs no more than the screen itself.
struct BlockHeader {
  std::int32_t dx, dy;  // the first kept pixel, from the rectangle's corner
  std::uint16_t w, h;   // the kept part; 0 when none of it was on the screen
};

struct Kept {
  int x0, y0, x1, y1;  // screen pixels, both ends included; empty when x1 < x0
};

Kept on_screen_part(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Kept k{std::max(left, 0), std::max(top, 0), std::min(right, SCREEN_W - 1),
         std::min(bottom, SCREEN_H - 1)};
  if (k.x1 < k.x0 || k.y1 < k.y0) k.x1 = k.x0 - 1;
  return k;
}

unsigned kept_w(const Kept& k) { return k.x1 < k.x0 ? 0u : unsigned(k.x1 - k.x0 + 1); }
unsigned kept_h(const Kept& k) { return k.x1 < k.x0 ? 0u : unsigned(k.y1 - k.y0 + 1); }
}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
  Kept k = on_screen_part(left, top, right, bottom);
  return unsigned(sizeof(BlockHeader)) + kept_w(k) * kept_h(k);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (!bitmap) return;
  Kept k = on_screen_part(left, top, right, bottom);
  BlockHeader h{k.x0 - std::min(left, right), k.y0 - std::min(top, bottom),
                std::uint16_t(kept_w(k)), std::uint16_t(kept_h(k))};
  std::memcpy(bitmap, &h, sizeof h);
  std::uint8_t* out = static_cast<std::uint8_t*>(bitmap) + sizeof h;
  for (int y = k.y0; y < k.y0 + h.h; ++y)
    for (int x = k.x0; x < k.x0 + h.w; ++x) *out++ = fb().px[y][x];
  platform_charge(long(h.w) * h.h / 4);
}

void putimage(int left, int top, const void* bitmap, int op) {
  if (!bitmap) return;
  BlockHeader h;
  std::memcpy(&h, bitmap, sizeof h);
  const std::uint8_t* in = static_cast<const std::uint8_t*>(bitmap) + sizeof h;
  left += h.dx;
  top += h.dy;
  Framebuffer& f = fb();
  long n = 0;
  for (int j = 0; j < h.h; ++j) {
    int y = top + j;
    for (int i = 0; i < h.w; ++i) {
      int x = left + i;
      std::uint8_t v = in[std::size_t(j) * h.w + i];
      if (!on_screen(x, y)) continue;
      if (op == XOR_PUT)
        f.px[y][x] ^= v;
      else
        f.px[y][x] = v & 15;
      ++n;
    }
  }
  int x1 = left + h.w - 1, y1 = top + h.h - 1;
  int cx0 = left < 0 ? 0 : left, cy0 = top < 0 ? 0 : top;
  int cx1 = x1 >= SCREEN_W ? SCREEN_W - 1 : x1, cy1 = y1 >= SCREEN_H ? SCREEN_H - 1 : y1;
  if (cx0 <= cx1 && cy0 <= cy1) platform_touch(cx0, cy0, cx1, cy1);
  platform_charge(n);
}
