// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's painting, apart from any display: where the picture lies in
// the window, what one present repaints, and the pixels and the cursor
// put into an SDL surface.
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/cursor.h"

struct SDL_Surface;

// The parts of the window that need no display.
namespace sdl_view {

// Where the picture lies in the window surface.
struct Viewport {
  int scale = 1;
  int off_x = 0, off_y = 0;  // the picture's top left corner; negative when it does not fit
};

// `wanted` 0: the largest whole factor that fits; a wanted factor too large
// for the window is cut down to the largest that fits. Never below 1.
Viewport fit(int win_w, int win_h, int wanted);

// Window pixels to screen pixels; outside the picture gives positions
// outside 0..639 / 0..479 (rounded toward minus infinity).
void window_to_screen(const Viewport& v, int wx, int wy, int& sx, int& sy);
// Screen pixel to the window point at the centre of its scaled pixel.
void screen_to_window(const Viewport& v, int sx, int sy, int& wx, int& wy);

// Screen rectangle, both ends included.
struct Rect {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
};

using ::CURSOR_H;
using ::CURSOR_W;
using ::kCursorShape;

// The screen area the cursor covers (clipped to the screen), empty when hidden.
Rect cursor_box(const CursorState& c);

// What must be repainted from the framebuffer for one present: the changed
// rectangle and, when the cursor moved or appeared or vanished, its old and
// new areas; the cursor's area also when a change lies under it. Rectangles
// that overlap much are merged. Empty: nothing to send.
std::vector<Rect> plan_update(const DirtyRect& dirty, const CursorState& shown,
                              const CursorState& next);

// Copies a screen rectangle of the framebuffer into the surface, each pixel
// scale x scale, through `mapped` (the 16 colours in the surface's format).
// Clipped to the picture and the surface.
void paint_rect(SDL_Surface* surface, const Viewport& v, const std::uint32_t mapped[16],
                const Framebuffer& fb, const Rect& r);
// Draws the cursor over what the surface holds (never into the framebuffer).
void paint_cursor(SDL_Surface* surface, const Viewport& v, std::uint32_t black, std::uint32_t white,
                  const CursorState& c);
// The window rectangle a screen rectangle covers, clipped to the surface
// (x, y, w, h; w or h 0 when nothing shows).
void window_rect(const SDL_Surface* surface, const Viewport& v, const Rect& r, int out[4]);

}  // namespace sdl_view
