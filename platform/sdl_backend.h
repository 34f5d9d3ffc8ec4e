#pragma once
// The SDL window under the drawing library. The picture goes to the window
// surface, scaled by a whole factor and centred on black; only what changed
// is sent to the display, so that a machine without a GPU presents cheaply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cursor.h"

struct SDL_Surface;

struct SdlOptions {
  bool fullscreen = true;
  int scale = 0;  // 0: the largest whole factor that fits
};

// Opens the window. Returns null with a one-line `error` when no display
// can be opened. A scale too large for the display is cut down to the
// largest that fits, and `notice` (when given) then says what the display takes.
std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error,
                                          std::string* notice = nullptr);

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

// An SDL key press (SDL_Scancode, SDL_Keycode, SDL_Keymod) as the PC BIOS
// gives it: scan code * 256 + character; 0 for keys the BIOS does not give.
int bios_key(int scancode, int keycode, int mod);
// Whether the window's repeats of a held key reach the game. Esc does not
// repeat: held a moment too long in a task, it would give up the game too.
bool key_repeats(int scancode);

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
void paint_cursor(SDL_Surface* surface, const Viewport& v, std::uint32_t black,
                  std::uint32_t white, const CursorState& c);
// The window rectangle a screen rectangle covers, clipped to the surface
// (x, y, w, h; w or h 0 when nothing shows).
void window_rect(const SDL_Surface* surface, const Viewport& v, const Rect& r, int out[4]);

}  // namespace sdl_view
