// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pure painting: where the picture lies, what a present must
// repaint, and the scaled picture with its cursor on an SDL surface.
#include "backends/sdl/sdl_view.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace sdl_view {

namespace {

// Corners are inclusive, hence the - 1. A box wholly off the screen comes out with crossed
// corners, x from 650 to 639 for instance, so callers must test empty() before using it.
PixelBox clip_to_screen(PixelBox r) {
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, SCREEN_W - 1);
  r.y1 = std::min(r.y1, SCREEN_H - 1);
  return r;
}

// Inclusive corners: 0 to 9 is ten pixels, not nine.
long area(const PixelBox& r) { return r.empty() ? 0 : long(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); }

// Neither box may be empty, or its meaningless corners would stretch the result; plan_update keeps
// only filled boxes in its list.
PixelBox bounding(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// One shared pixel is enough; boxes that merely touch, 0 to 9 and 10 to 19, do not intersect.
bool intersects(const PixelBox& a, const PixelBox& b) {
  return !a.empty() && !b.empty() && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// A surface whose pixels are 32-bit words of four 8-bit channels takes
// the scaler's words as they are; any other goes through a buffer.
bool takes_words(const SDL_PixelFormat* f) {
  // Four bytes are not enough: a format with 10-bit channels has them too, but its masks fail the
  // test below.
  if (f->BytesPerPixel != 4) return false;
  for (Uint32 m : {f->Rmask, f->Gmask, f->Bmask})
    if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u) return false;
  return true;
}

}  // namespace

// Takes surface pixels, so a caller with window coordinates scales them first, as
// SdlBackend::to_screen does. The border is taken off before scaling because it is measured in
// surface pixels.
void window_to_screen(const PictureFit& v, int wx, int wy, int& sx, int& sy) {
  sx = game_pixel(wx - v.off_x, v.w, SCREEN_W);
  sy = game_pixel(wy - v.off_y, v.h, SCREEN_H);
}

void screen_to_window(const PictureFit& v, int sx, int sy, int& wx, int& wy) {
  wx = v.off_x + output_pixel(sx, v.w, SCREEN_W);
  wy = v.off_y + output_pixel(sy, v.h, SCREEN_H);
}

// The box is in game pixels, with the cursor's position as its top left corner; an arrow hanging
// over an edge gives only its visible part.
PixelBox cursor_box(const CursorState& c) {
  if (!c.visible) return {};
  PixelBox r = clip_to_screen({c.x, c.y, c.x + CURSOR_W - 1, c.y + CURSOR_H - 1});
  return r.empty() ? PixelBox{} : r;
}

// Gives at most three boxes in game pixels: the frame's change, the arrow's old place to wipe and
// its new place to draw. An empty list means the window is already right.
std::vector<PixelBox> plan_update(const DirtyRect& dirty, const CursorState& shown,
                                  const CursorState& next) {
  std::vector<PixelBox> rects;
  auto add = [&](PixelBox r) {
    r = clip_to_screen(r);
    if (!r.empty()) rects.push_back(r);
  };
  PixelBox changed = dirty.empty() ? PixelBox{} : PixelBox{dirty.x0, dirty.y0, dirty.x1, dirty.y1};
  add(changed);
  if (!same_cursor(shown, next)) {
    add(cursor_box(shown));
    add(cursor_box(next));
  } else if (intersects(cursor_box(next), clip_to_screen(changed))) {
    add(cursor_box(next));
  }
  // Sending one rectangle costs a call to the display; merge those whose
  // union wastes little.
  for (bool merged = true; merged;) {
    // Each merge starts the search again, as the erase shifts the indexes and the grown box may
    // now suit one passed over before.
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        PixelBox u = bounding(rects[i], rects[j]);
        // Two 10 x 10 boxes side by side have a union of 200, equal to their sum, and merge; set
        // corner to corner the union is 400 and they stay apart.
        if (area(u) <= area(rects[i]) + area(rects[j])) {
          rects[i] = u;
          rects.erase(rects.begin() + long(j));
          merged = true;
        }
      }
  }
  return rects;
}

// Fills x, y, width and height in surface pixels. For an empty box only the zero sizes are
// written, so callers must check them before reading x and y.
void window_rect(const SDL_Surface* surface, const PictureFit& v, const PixelBox& r, int out[4]) {
  PixelBox o = output_box(r, v.w, v.h);
  out[2] = out[3] = 0;
  if (o.empty()) return;
  const int x0 = std::max(v.off_x + o.x0, 0), y0 = std::max(v.off_y + o.y0, 0);
  const int x1 = std::min(v.off_x + o.x1 + 1, surface->w);
  const int y1 = std::min(v.off_y + o.y1 + 1, surface->h);
  out[0] = x0;
  out[1] = y0;
  out[2] = std::max(0, x1 - x0);
  out[3] = std::max(0, y1 - y0);
}

// Copying the frame first wipes an old arrow within the box; the frame itself never gets the arrow
// drawn into it.
void compose(const Framebuffer& fb, const CursorState& c, const PixelBox& r, Framebuffer& shown) {
  const PixelBox k = clip_to_screen(r);
  if (k.empty()) return;
  for (int y = k.y0; y <= k.y1; ++y)
    std::memcpy(&shown.px[y][k.x0], &fb.px[y][k.x0], std::size_t(k.x1 - k.x0 + 1));
  if (!c.visible) return;
  // The arrow in the game's own black and white, so that it scales as the
  // picture does.
  for (int j = std::max(0, k.y0 - c.y); j < CURSOR_H && c.y + j <= k.y1; ++j)
    for (int i = std::max(0, k.x0 - c.x); i < CURSOR_W && c.x + i <= k.x1; ++i) {
      // The loop bounds keep the target inside the clipped box: with c.y at -3 and k.y0 at 0, j
      // starts at 3.
      const char p = kCursorShape[j][i];
      if (p != ' ') shown.px[c.y + j][c.x + i] = p == 'X' ? 0 : 15;
    }
}

// Compose must have filled the box in shown beforehand, since only shown is read here.
void paint_rect(SDL_Surface* surface, const PictureFit& v, SharpScaler& scaler,
                const Framebuffer& shown, const PixelBox& r) {
  int w[4];
  window_rect(surface, v, clip_to_screen(r), w);
  if (w[2] == 0 || w[3] == 0) return;
  scaler.set_size(v.w, v.h);
  // Back from surface to picture coordinates, after the cut at the surface's edges: with off_x 80,
  // a strip at 80 of width 640 becomes 0 to 639.
  const PixelBox o{w[0] - v.off_x, w[1] - v.off_y, w[0] - v.off_x + w[2] - 1,
                   w[1] - v.off_y + w[3] - 1};
  const bool direct = takes_words(surface->format);
  std::uint32_t mapped[16];
  for (int i = 0; i < 16; ++i) {
    const Uint8 cr = Uint8(kPalette[i] >> 16), cg = Uint8(kPalette[i] >> 8),
                cb = Uint8(kPalette[i]);
    // The buffered path needs ARGB8888 words, the format named to SDL_ConvertPixels below.
    mapped[i] = direct ? SDL_MapRGB(surface->format, cr, cg, cb)
                       : 0xFF000000u | Uint32(cr) << 16 | Uint32(cg) << 8 | cb;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* at = static_cast<std::uint8_t*>(surface->pixels) + long(w[1]) * surface->pitch +
             long(w[0]) * surface->format->BytesPerPixel;
  if (direct) {
    // The scaler's stride counts words while SDL's pitch counts bytes.
    scaler.paint(shown.px, o, mapped, reinterpret_cast<std::uint32_t*>(at), surface->pitch / 4);
  } else {
    std::vector<std::uint32_t> words(std::size_t(w[2]) * w[3]);
    scaler.paint(shown.px, o, mapped, words.data(), w[2]);
    SDL_ConvertPixels(w[2], w[3], SDL_PIXELFORMAT_ARGB8888, words.data(), w[2] * 4,
                      surface->format->format, at, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace sdl_view
