// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's painting, apart from any display: where the picture lies in
// the window, what one present repaints, and the pixels and the cursor
// put into an SDL surface through the sharp scaler.
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/cursor.h"
#include "platform/scale.h"

struct SDL_Surface;

// The parts of the window that need no display.
namespace sdl_view {

// Window pixels to screen pixels: the middle of a window pixel goes to the
// screen pixel covering it; outside the picture gives positions outside
// 0..639 / 0..479.
void window_to_screen(const PictureFit& v, int wx, int wy, int& sx, int& sy);
// Screen pixel to a window pixel whose middle lies in it.
void screen_to_window(const PictureFit& v, int sx, int sy, int& wx, int& wy);

using ::CURSOR_H;
using ::CURSOR_W;
using ::kCursorShape;

// The screen area the cursor covers (clipped to the screen), empty when hidden.
PixelBox cursor_box(const CursorState& c);

// What must be repainted from the framebuffer for one present: the changed
// rectangle and, when the cursor moved or appeared or vanished, its old and
// new areas; the cursor's area also when a change lies under it. Rectangles
// that overlap much are merged. Empty: nothing to send.
std::vector<PixelBox> plan_update(const DirtyRect& dirty, const CursorState& shown,
                                  const CursorState& next);

// Copies a screen rectangle of the framebuffer into `shown` with the
// cursor drawn over it: what the window shows there.
void compose(const Framebuffer& fb, const CursorState& c, const PixelBox& r, Framebuffer& shown);
// Paints what the screen rectangle `r` of `shown` reaches in the window
// (its blended edge included) into the surface, through `scaler` (set to
// the viewport's size). Clipped to the picture and the surface.
void paint_rect(SDL_Surface* surface, const PictureFit& v, SharpScaler& scaler,
                const Framebuffer& shown, const PixelBox& r);
// The window rectangle that painting `r` touches, clipped to the surface
// (x, y, w, h; w or h 0 when nothing shows).
void window_rect(const SDL_Surface* surface, const PictureFit& v, const PixelBox& r, int out[4]);

}  // namespace sdl_view
