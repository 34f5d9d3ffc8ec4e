// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pure painting: where the picture lies, what a present must
// repaint, and the scaled pixels and cursor on an SDL surface.
#include "backends/sdl/sdl_view.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

namespace sdl_view {

namespace {

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

Rect clip_to_screen(Rect r) {
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, SCREEN_W - 1);
  r.y1 = std::min(r.y1, SCREEN_H - 1);
  return r;
}

long area(const Rect& r) { return r.empty() ? 0 : long(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); }

Rect bounding(const Rect& a, const Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool intersects(const Rect& a, const Rect& b) {
  return !a.empty() && !b.empty() && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// One window row of pixels in the surface's format: `count` window pixels
// from source pixel `sx`, the first `phase` of its copies already left out.
template <typename Pixel, int kScale>
void put_row_fixed(Pixel* out, const std::uint8_t* src, int sx, int phase, int count, int scale,
                   const std::uint32_t mapped[16]) {
  const int s = kScale > 0 ? kScale : scale;
  int i = 0;
  if (phase > 0) {
    Pixel c = Pixel(mapped[src[sx++] & 15]);
    for (; phase < s && i < count; ++phase) out[i++] = c;
  }
  for (; i + s <= count; i += s) {
    Pixel c = Pixel(mapped[src[sx++] & 15]);
    for (int k = 0; k < s; ++k) out[i + k] = c;
  }
  if (i < count) {
    Pixel c = Pixel(mapped[src[sx] & 15]);
    for (; i < count; ++i) out[i] = c;
  }
}

template <typename Pixel>
void put_row(std::uint8_t* dst, const std::uint8_t* src, int sx, int phase, int count, int scale,
             const std::uint32_t mapped[16]) {
  Pixel* out = reinterpret_cast<Pixel*>(dst);
  switch (scale) {
    case 1: put_row_fixed<Pixel, 1>(out, src, sx, phase, count, 1, mapped); break;
    case 2: put_row_fixed<Pixel, 2>(out, src, sx, phase, count, 2, mapped); break;
    case 3: put_row_fixed<Pixel, 3>(out, src, sx, phase, count, 3, mapped); break;
    default: put_row_fixed<Pixel, 0>(out, src, sx, phase, count, scale, mapped); break;
  }
}

void put_row24(std::uint8_t* dst, const std::uint8_t* src, int sx, int phase, int count, int scale,
               const std::uint32_t mapped[16]) {
  std::uint32_t c = mapped[src[sx] & 15];
  for (int i = 0; i < count; ++i) {
    std::memcpy(dst + 3 * i, &c, 3);  // little-endian surfaces only carry 24 bits this way
    if (++phase == scale && i + 1 < count) {
      phase = 0;
      c = mapped[src[++sx] & 15];
    }
  }
}

}  // namespace

Viewport fit(int win_w, int win_h, int wanted) {
  int largest = std::max(1, std::min(win_w / SCREEN_W, win_h / SCREEN_H));
  Viewport v;
  v.scale = wanted > 0 ? std::min(wanted, largest) : largest;
  v.off_x = (win_w - SCREEN_W * v.scale) / 2;
  v.off_y = (win_h - SCREEN_H * v.scale) / 2;
  return v;
}

void window_to_screen(const Viewport& v, int wx, int wy, int& sx, int& sy) {
  sx = floor_div(wx - v.off_x, v.scale);
  sy = floor_div(wy - v.off_y, v.scale);
}

void screen_to_window(const Viewport& v, int sx, int sy, int& wx, int& wy) {
  wx = v.off_x + sx * v.scale + v.scale / 2;
  wy = v.off_y + sy * v.scale + v.scale / 2;
}

Rect cursor_box(const CursorState& c) {
  if (!c.visible) return {};
  Rect r = clip_to_screen({c.x, c.y, c.x + CURSOR_W - 1, c.y + CURSOR_H - 1});
  return r.empty() ? Rect{} : r;
}

std::vector<Rect> plan_update(const DirtyRect& dirty, const CursorState& shown,
                              const CursorState& next) {
  std::vector<Rect> rects;
  auto add = [&](Rect r) {
    r = clip_to_screen(r);
    if (!r.empty()) rects.push_back(r);
  };
  Rect changed = dirty.empty() ? Rect{} : Rect{dirty.x0, dirty.y0, dirty.x1, dirty.y1};
  add(changed);
  bool moved =
      shown.visible != next.visible || (next.visible && (shown.x != next.x || shown.y != next.y));
  if (moved) {
    add(cursor_box(shown));
    add(cursor_box(next));
  } else if (intersects(cursor_box(next), clip_to_screen(changed))) {
    add(cursor_box(next));
  }
  // Sending one rectangle costs a call to the display; merge those whose
  // union wastes little.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        Rect u = bounding(rects[i], rects[j]);
        if (area(u) <= area(rects[i]) + area(rects[j])) {
          rects[i] = u;
          rects.erase(rects.begin() + long(j));
          merged = true;
        }
      }
  }
  return rects;
}

void window_rect(const SDL_Surface* surface, const Viewport& v, const Rect& r, int out[4]) {
  int x0 = std::max({v.off_x + r.x0 * v.scale, v.off_x, 0});
  int y0 = std::max({v.off_y + r.y0 * v.scale, v.off_y, 0});
  int x1 = std::min({v.off_x + (r.x1 + 1) * v.scale, v.off_x + SCREEN_W * v.scale, surface->w});
  int y1 = std::min({v.off_y + (r.y1 + 1) * v.scale, v.off_y + SCREEN_H * v.scale, surface->h});
  out[0] = x0;
  out[1] = y0;
  out[2] = std::max(0, x1 - x0);
  out[3] = std::max(0, y1 - y0);
}

void paint_rect(SDL_Surface* surface, const Viewport& v, const std::uint32_t mapped[16],
                const Framebuffer& fb, const Rect& r) {
  if (r.empty()) return;
  int w[4];
  window_rect(surface, v, clip_to_screen(r), w);
  if (w[2] == 0 || w[3] == 0) return;
  const int bpp = surface->format->BytesPerPixel;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  const int first_sx = (w[0] - v.off_x) / v.scale;
  const int phase = (w[0] - v.off_x) % v.scale;
  int last_sy = -1;
  std::uint8_t* last_row = nullptr;
  for (int wy = w[1]; wy < w[1] + w[3]; ++wy) {
    std::uint8_t* row = base + long(wy) * surface->pitch + long(w[0]) * bpp;
    int sy = (wy - v.off_y) / v.scale;
    if (sy == last_sy) {
      std::memcpy(row, last_row, std::size_t(w[2]) * bpp);
      continue;
    }
    const std::uint8_t* src = fb.px[sy];
    switch (bpp) {
      case 4: put_row<std::uint32_t>(row, src, first_sx, phase, w[2], v.scale, mapped); break;
      case 3: put_row24(row, src, first_sx, phase, w[2], v.scale, mapped); break;
      case 2: put_row<std::uint16_t>(row, src, first_sx, phase, w[2], v.scale, mapped); break;
      default: put_row<std::uint8_t>(row, src, first_sx, phase, w[2], v.scale, mapped); break;
    }
    last_sy = sy;
    last_row = row;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void paint_cursor(SDL_Surface* surface, const Viewport& v, std::uint32_t black, std::uint32_t white,
                  const CursorState& c) {
  if (!c.visible) return;
  for (int j = 0; j < CURSOR_H; ++j)
    for (int i = 0; i < CURSOR_W; ++i) {
      char k = kCursorShape[j][i];
      int sx = c.x + i, sy = c.y + j;
      if (k == ' ' || sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H) continue;
      int w[4];
      window_rect(surface, v, Rect{sx, sy, sx, sy}, w);
      if (w[2] == 0 || w[3] == 0) continue;
      SDL_Rect dst{w[0], w[1], w[2], w[3]};
      SDL_FillRect(surface, &dst, k == 'X' ? black : white);
    }
}

}  // namespace sdl_view
