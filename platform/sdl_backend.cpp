#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/touch.h"
#include "platform/x11_window.h"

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
  return !a.empty() && !b.empty() && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 &&
         b.y0 <= a.y1;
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

void put_row24(std::uint8_t* dst, const std::uint8_t* src, int sx, int phase, int count,
               int scale, const std::uint32_t mapped[16]) {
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

int bios_key(int scancode, int keycode, int mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;

  // The XT scan code of the physical key.
  struct Key {
    int sdl, normal, shifted;
  };
  static const Key keys[] = {
      {SDL_SCANCODE_ESCAPE, 0x011B, 0x011B},  {SDL_SCANCODE_1, 0x0231, 0x0221},
      {SDL_SCANCODE_2, 0x0332, 0x0340},       {SDL_SCANCODE_3, 0x0433, 0x0423},
      {SDL_SCANCODE_4, 0x0534, 0x0524},       {SDL_SCANCODE_5, 0x0635, 0x0625},
      {SDL_SCANCODE_6, 0x0736, 0x075E},       {SDL_SCANCODE_7, 0x0837, 0x0826},
      {SDL_SCANCODE_8, 0x0938, 0x092A},       {SDL_SCANCODE_9, 0x0A39, 0x0A28},
      {SDL_SCANCODE_0, 0x0B30, 0x0B29},       {SDL_SCANCODE_MINUS, 0x0C2D, 0x0C5F},
      {SDL_SCANCODE_EQUALS, 0x0D3D, 0x0D2B},  {SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08},
      {SDL_SCANCODE_TAB, 0x0F09, 0x0F00},     {SDL_SCANCODE_Q, 0x1071, 0x1051},
      {SDL_SCANCODE_W, 0x1177, 0x1157},       {SDL_SCANCODE_E, 0x1265, 0x1245},
      {SDL_SCANCODE_R, 0x1372, 0x1352},       {SDL_SCANCODE_T, 0x1474, 0x1454},
      {SDL_SCANCODE_Y, 0x1579, 0x1559},       {SDL_SCANCODE_U, 0x1675, 0x1655},
      {SDL_SCANCODE_I, 0x1769, 0x1749},       {SDL_SCANCODE_O, 0x186F, 0x184F},
      {SDL_SCANCODE_P, 0x1970, 0x1950},       {SDL_SCANCODE_LEFTBRACKET, 0x1A5B, 0x1A7B},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B5D, 0x1B7D}, {SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D},
      {SDL_SCANCODE_A, 0x1E61, 0x1E41},       {SDL_SCANCODE_S, 0x1F73, 0x1F53},
      {SDL_SCANCODE_D, 0x2064, 0x2044},       {SDL_SCANCODE_F, 0x2166, 0x2146},
      {SDL_SCANCODE_G, 0x2267, 0x2247},       {SDL_SCANCODE_H, 0x2368, 0x2348},
      {SDL_SCANCODE_J, 0x246A, 0x244A},       {SDL_SCANCODE_K, 0x256B, 0x254B},
      {SDL_SCANCODE_L, 0x266C, 0x264C},       {SDL_SCANCODE_SEMICOLON, 0x273B, 0x273A},
      {SDL_SCANCODE_APOSTROPHE, 0x2827, 0x2822}, {SDL_SCANCODE_GRAVE, 0x2960, 0x297E},
      {SDL_SCANCODE_BACKSLASH, 0x2B5C, 0x2B7C}, {SDL_SCANCODE_Z, 0x2C7A, 0x2C5A},
      {SDL_SCANCODE_X, 0x2D78, 0x2D58},       {SDL_SCANCODE_C, 0x2E63, 0x2E43},
      {SDL_SCANCODE_V, 0x2F76, 0x2F56},       {SDL_SCANCODE_B, 0x3062, 0x3042},
      {SDL_SCANCODE_N, 0x316E, 0x314E},       {SDL_SCANCODE_M, 0x326D, 0x324D},
      {SDL_SCANCODE_COMMA, 0x332C, 0x333C},   {SDL_SCANCODE_PERIOD, 0x342E, 0x343E},
      {SDL_SCANCODE_SLASH, 0x352F, 0x353F},   {SDL_SCANCODE_SPACE, 0x3920, 0x3920},
      {SDL_SCANCODE_NONUSBACKSLASH, 0x565C, 0x567C},
      {SDL_SCANCODE_F1, 0x3B00, 0x5400},      {SDL_SCANCODE_F2, 0x3C00, 0x5500},
      {SDL_SCANCODE_F3, 0x3D00, 0x5600},      {SDL_SCANCODE_F4, 0x3E00, 0x5700},
      {SDL_SCANCODE_F5, 0x3F00, 0x5800},      {SDL_SCANCODE_F6, 0x4000, 0x5900},
      {SDL_SCANCODE_F7, 0x4100, 0x5A00},      {SDL_SCANCODE_F8, 0x4200, 0x5B00},
      {SDL_SCANCODE_F9, 0x4300, 0x5C00},      {SDL_SCANCODE_F10, 0x4400, 0x5D00},
      {SDL_SCANCODE_HOME, 0x4700, 0x4700},    {SDL_SCANCODE_UP, 0x4800, 0x4800},
      {SDL_SCANCODE_PAGEUP, 0x4900, 0x4900},  {SDL_SCANCODE_LEFT, 0x4B00, 0x4B00},
      {SDL_SCANCODE_RIGHT, 0x4D00, 0x4D00},   {SDL_SCANCODE_END, 0x4F00, 0x4F00},
      {SDL_SCANCODE_DOWN, 0x5000, 0x5000},    {SDL_SCANCODE_PAGEDOWN, 0x5100, 0x5100},
      {SDL_SCANCODE_INSERT, 0x5200, 0x5200},  {SDL_SCANCODE_DELETE, 0x5300, 0x5300},
      {SDL_SCANCODE_KP_DIVIDE, 0x352F, 0x352F}, {SDL_SCANCODE_KP_MULTIPLY, 0x372A, 0x372A},
      {SDL_SCANCODE_KP_MINUS, 0x4A2D, 0x4A2D}, {SDL_SCANCODE_KP_PLUS, 0x4E2B, 0x4E2B},
      {SDL_SCANCODE_KP_ENTER, 0x1C0D, 0x1C0D},
  };
  // The keypad: digits with Num Lock, otherwise the cursor keys.
  struct Pad {
    int sdl, scan, digit;
  };
  static const Pad pad[] = {
      {SDL_SCANCODE_KP_7, 0x47, '7'}, {SDL_SCANCODE_KP_8, 0x48, '8'},
      {SDL_SCANCODE_KP_9, 0x49, '9'}, {SDL_SCANCODE_KP_4, 0x4B, '4'},
      {SDL_SCANCODE_KP_5, 0x4C, '5'}, {SDL_SCANCODE_KP_6, 0x4D, '6'},
      {SDL_SCANCODE_KP_1, 0x4F, '1'}, {SDL_SCANCODE_KP_2, 0x50, '2'},
      {SDL_SCANCODE_KP_3, 0x51, '3'}, {SDL_SCANCODE_KP_0, 0x52, '0'},
      {SDL_SCANCODE_KP_PERIOD, 0x53, '.'},
  };
  for (const Pad& p : pad)
    if (p.sdl == scancode) return p.scan * 256 + (((mod & KMOD_NUM) != 0) != shift ? p.digit : 0);

  int code = 0;
  for (const Key& k : keys)
    if (k.sdl == scancode) code = shift ? k.shifted : k.normal;

  // The Hungarian letters of the layout, in the game's code page: code page
  // 437 where it has them, Á Ő Ű where the game draws them, the others at
  // their places in the Latin-2 DOS code page.
  struct Accented {
    int keycode, lower, upper;
  };
  static const Accented accented[] = {
      {0xE1, 0xA0, 0x8F},  {0xE9, 0x82, 0x90},  {0xED, 0xA1, 0xD6},
      {0xF3, 0xA2, 0xE0},  {0xF6, 0x94, 0x99},  {0x151, 0x8B, 0x93},
      {0xFA, 0xA3, 0xE9},  {0xFC, 0x81, 0x9A},  {0x171, 0xFB, 0x96},
  };
  for (const Accented& a : accented)
    if (a.keycode == keycode) {
      int scan = code >> 8;
      if (alt || ctrl) return scan * 256;
      bool upper = shift != ((mod & KMOD_CAPS) != 0);
      return scan * 256 + (upper ? a.upper : a.lower);
    }

  // Letters follow the keyboard layout: the character of the key as the
  // layout names it, on the scan code of the key where it sits.
  if (keycode >= 'a' && keycode <= 'z') {
    int scan = code >> 8;
    if (scan == 0) return 0;
    bool upper = shift != ((mod & KMOD_CAPS) != 0);
    int ch = alt ? 0 : ctrl ? keycode - 'a' + 1 : upper ? keycode - 'a' + 'A' : keycode;
    return scan * 256 + ch;
  }
  if (code == 0) return 0;
  int ch = code & 0xFF;
  if (alt && ch >= 0x20) code &= 0xFF00;  // Alt with a character key gives its scan code alone
  return code;
}

bool key_repeats(int scancode) { return scancode != SDL_SCANCODE_ESCAPE; }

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
  bool moved = shown.visible != next.visible ||
               (next.visible && (shown.x != next.x || shown.y != next.y));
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

void paint_cursor(SDL_Surface* surface, const Viewport& v, std::uint32_t black,
                  std::uint32_t white, const CursorState& c) {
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

namespace {

using namespace sdl_view;

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  bool open(const SdlOptions& options, std::string& error, std::string* notice) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A title screen left waiting may let the display sleep.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Fingers go through our own gesture reader; SDL's mouse made of them
    // would click twice and could not turn a piece.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a display: ") + SDL_GetError();
      return false;
    }
    // With no display to be had SDL falls back on a window nobody sees, and
    // the game would wait for ever for a child who cannot see it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !asked_for(driver)) {
      error = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
      return false;
    }
    start_ticks_ = SDL_GetTicks64();
    fullscreen_ = options.fullscreen;
    // A window larger than the display would reach off its edges, where
    // nobody can move it back from; an invisible one has no edges.
    window_scale_ = std::max(1, options.scale);
    SDL_Rect usable;
    if ((options.scale <= 0 || !invisible) && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      window_scale_ = fit(usable.w, usable.h, options.scale).scale;
      if (notice && options.scale > window_scale_)
        *notice = "the display (" + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                  ") takes at most " + std::to_string(window_scale_) + " times 640 x 480";
    }
    // Made at its windowed size, so that leaving full screen comes back to it.
    Uint32 flags = fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow("ZUBO REKAL?", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_W * window_scale_, SCREEN_H * window_scale_, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // We draw our own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    // Keys are read as the BIOS gave them; no input method windows.
    SDL_StopTextInput();
    refresh_surface();
    if (!surface_) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  // SDL_VIDEODRIVER (or its hint) names the driver: a test or a preview
  // wants the invisible window.
  static bool asked_for(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    const std::string list = asked;
    const std::size_t n = std::strlen(driver);
    for (std::size_t at = 0; at <= list.size();) {
      std::size_t end = list.find(',', at);
      if (end == std::string::npos) end = list.size();
      if (end - at == n && SDL_strncasecmp(list.c_str() + at, driver, n) == 0) return true;
      at = end + 1;
    }
    return false;
  }

  void present(const Framebuffer& fb, const DirtyRect& dirty, const CursorState& cursor) override {
    last_fb_ = &fb;
    bool same = refresh_surface();
    if (!surface_) return;
    if (!same || repaint_all_) {
      repaint(cursor);
      return;
    }
    std::vector<Rect> rects = plan_update(dirty, shown_, cursor);
    if (rects.empty()) return;
    for (const Rect& r : rects) paint_rect(surface_, view_, mapped_, fb, r);
    paint_cursor(surface_, view_, black_, white_, cursor);
    shown_ = cursor;
    SDL_Rect out[8];
    int n = 0;
    for (const Rect& r : rects) {
      int w[4];
      window_rect(surface_, view_, r, w);
      if (w[2] > 0 && w[3] > 0 && n < 8) out[n++] = SDL_Rect{w[0], w[1], w[2], w[3]};
    }
    if (n > 0 && SDL_UpdateWindowSurfaceRects(window_, out, n) != 0) repaint_all_ = true;
  }

  void pump(InputSink& sink, std::uint32_t until_ms) override {
    bool delivered = drain(sink, nullptr);
    while (!delivered) {
      std::uint32_t now = now_ms();
      touch_.tick(now);
      if (touch_.pending()) {
        delivered = drain(sink, nullptr);
        continue;
      }
      if (std::int32_t(until_ms - now) <= 0) break;
      std::uint32_t wait = until_ms - now;
      // A finger held still becomes a right click when its time comes.
      std::uint32_t due = touch_.next_due();
      if (due != UINT32_MAX) wait = std::min(wait, std::uint32_t(std::max(0, std::int32_t(due - now))));
      SDL_Event ev;
      // SDL's wait may end a millisecond short of its timeout; one more keeps
      // a sleeping screen from waking a second time for that millisecond.
      if (!SDL_WaitEventTimeout(&ev, int(std::min<std::uint32_t>(wait, INT_MAX - 1)) + 1)) continue;
      delivered = drain(sink, &ev);
      // The window came back or changed size while nothing was drawn.
      if (repaint_all_ && last_fb_) repaint(shown_);
    }
    if (repaint_all_ && last_fb_) repaint(shown_);
  }

  std::uint32_t now_ms() override { return std::uint32_t(SDL_GetTicks64() - start_ticks_); }
  std::uint32_t wall_seconds() override { return std::uint32_t(std::time(nullptr)); }

  void warp_pointer(int x, int y) override {
    // Only a window the user is working in takes the system pointer.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
    refresh_surface();
    int wx, wy;
    screen_to_window(view_, x, y, wx, wy);
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (surf_w_ > 0 && surf_h_ > 0) {
      wx = int(long(wx) * ww / surf_w_);
      wy = int(long(wy) * wh / surf_h_);
    }
    SDL_WarpMouseInWindow(window_, wx, wy);
  }

 private:
  // Takes the window's surface anew (SDL replaces it when the window
  // changes size); false when it changed and everything must be painted.
  bool refresh_surface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) {
      surface_ = nullptr;
      return false;
    }
    if (s == surface_ && s->w == surf_w_ && s->h == surf_h_ && s->format->format == surf_format_)
      return true;
    surface_ = s;
    surf_w_ = s->w;
    surf_h_ = s->h;
    surf_format_ = s->format->format;
    for (int i = 0; i < 16; ++i)
      mapped_[i] = SDL_MapRGB(s->format, Uint8(kPalette[i] >> 16), Uint8(kPalette[i] >> 8),
                              Uint8(kPalette[i]));
    black_ = SDL_MapRGB(s->format, 0, 0, 0);
    white_ = SDL_MapRGB(s->format, 255, 255, 255);
    lay_out();
    return false;
  }

  // For the part of the surface the window really shows: without a window
  // manager a full-screen window keeps its size while its surface has the
  // display's, and a picture centred on the surface would be cut.
  void lay_out() {
    int w = surf_w_, h = surf_h_, real_w = 0, real_h = 0;
    if (x11_window_size(window_, real_w, real_h)) {
      w = std::min(w, real_w);
      h = std::min(h, real_h);
    }
    view_ = fit(w, h, fullscreen_ ? 0 : window_scale_);
  }

  void repaint(const CursorState& cursor) {
    // A window manager carries out a full-screen request after SDL has
    // taken it as done: the window's real size is asked again.
    if (refresh_surface()) lay_out();
    if (!surface_ || !last_fb_) return;
    SDL_FillRect(surface_, nullptr, black_);
    paint_rect(surface_, view_, mapped_, *last_fb_, Rect{0, 0, SCREEN_W - 1, SCREEN_H - 1});
    paint_cursor(surface_, view_, black_, white_, cursor);
    shown_ = cursor;
    repaint_all_ = SDL_UpdateWindowSurface(window_) != 0;
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, SCREEN_W * window_scale_, SCREEN_H * window_scale_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    surface_ = nullptr;  // the scale is worked out again from the new size
    repaint_all_ = true;
  }

  void to_screen(int wx, int wy, int& sx, int& sy) {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (surf_w_ > 0 && ww > 0 && wh > 0) {
      wx = int(long(wx) * surf_w_ / ww);
      wy = int(long(wy) * surf_h_ / wh);
    }
    window_to_screen(view_, wx, wy, sx, sy);
  }

  static int button_bit(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return BUTTON_LEFT;
      case SDL_BUTTON_RIGHT: return BUTTON_RIGHT;
      case SDL_BUTTON_MIDDLE: return BUTTON_MIDDLE;
      default: return 0;
    }
  }

  enum Handled { NOTHING, DELIVERED, BUTTON_CHANGED };

  // Delivers what is queued (`first` before it), but stops after a button
  // went down or up: the game must get to read a quick tap's press before
  // its release arrives. True when something went to the sink.
  bool drain(InputSink& sink, const SDL_Event* first) {
    bool delivered = false;
    // What the fingers did before comes first.
    if (TouchReader::Delivered t = touch_.deliver(sink); t != TouchReader::NOTHING) {
      if (t == TouchReader::BUTTON) return true;
      delivered = true;
    }
    SDL_Event ev;
    if (first) {
      Handled h = handle(*first, sink);
      if (h == BUTTON_CHANGED) return true;
      delivered = h != NOTHING;
    }
    while (SDL_PollEvent(&ev)) {
      Handled h = handle(ev, sink);
      if (h == BUTTON_CHANGED) return true;
      delivered |= h != NOTHING;
    }
    return delivered;
  }

  Handled finger(const SDL_TouchFingerEvent& f, InputSink& sink) {
    int ww, wh, sx, sy;
    SDL_GetWindowSize(window_, &ww, &wh);
    to_screen(int(f.x * float(ww)), int(f.y * float(wh)), sx, sy);
    std::uint32_t t = f.timestamp - std::uint32_t(start_ticks_);
    long long id = (long long)f.fingerId;
    if (f.type == SDL_FINGERDOWN) touch_.down(id, sx, sy, t);
    else if (f.type == SDL_FINGERMOTION) touch_.move(id, sx, sy, t);
    else touch_.up(id, sx, sy, t);
    switch (touch_.deliver(sink)) {
      case TouchReader::BUTTON: return BUTTON_CHANGED;
      case TouchReader::MOVED: return DELIVERED;
      default: return NOTHING;
    }
  }

  Handled handle(const SDL_Event& ev, InputSink& sink) {
    int sx, sy;
    switch (ev.type) {
      case SDL_QUIT:
        return quit(sink) ? DELIVERED : NOTHING;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: return quit(sink) ? DELIVERED : NOTHING;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            refresh_surface();  // the pointer events behind it use the new scale
            repaint_all_ = true;
            return NOTHING;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            repaint_all_ = true;
            return NOTHING;
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            // A button let go outside the window would stay down for ever.
            Handled h = buttons_ != 0 ? BUTTON_CHANGED : NOTHING;
            for (int b : {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE})
              if (buttons_ & b) sink.button_changed(b, false);
            buttons_ = 0;
            touch_.cancel(now_ms());
            if (touch_.pending()) h = BUTTON_CHANGED;  // its release comes with the next drain
            return h;
          }
          default: return NOTHING;
        }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        return finger(ev.tfinger, sink);
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return NOTHING;  // a finger, read above
        to_screen(ev.motion.x, ev.motion.y, sx, sy);
        sink.pointer_moved(sx, sy);
        return DELIVERED;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = button_bit(ev.button.button);
        if (!b || ev.button.which == SDL_TOUCH_MOUSEID) return NOTHING;
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        // A tap on a touch screen moves and presses at once.
        to_screen(ev.button.x, ev.button.y, sx, sy);
        sink.pointer_moved(sx, sy);
        if (down == ((buttons_ & b) != 0)) return DELIVERED;
        buttons_ = down ? buttons_ | b : buttons_ & ~b;
        sink.button_changed(b, down);
        return BUTTON_CHANGED;
      }
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = ev.key.keysym;
        bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
        if ((enter && (k.mod & KMOD_ALT)) || k.scancode == SDL_SCANCODE_F11) {
          if (!ev.key.repeat) toggle_fullscreen();
          return NOTHING;
        }
        if (ev.key.repeat && !key_repeats(k.scancode)) return NOTHING;
        int code = bios_key(k.scancode, k.sym, k.mod);
        if (!code) return NOTHING;
        sink.key_pressed(code);
        return DELIVERED;
      }
      default:
        return NOTHING;
    }
  }

  bool quit(InputSink& sink) {
    if (!quit_sent_) sink.quit_requested();
    quit_sent_ = true;
    return true;
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int surf_w_ = 0, surf_h_ = 0;
  Uint32 surf_format_ = 0;
  Viewport view_;
  std::uint32_t mapped_[16] = {};
  std::uint32_t black_ = 0, white_ = 0;
  const Framebuffer* last_fb_ = nullptr;
  CursorState shown_;
  bool repaint_all_ = true;
  bool fullscreen_ = true;
  int window_scale_ = 1;  // the picture's factor in a window
  int buttons_ = 0;
  TouchReader touch_;
  bool quit_sent_ = false;
  Uint64 start_ticks_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error,
                                          std::string* notice) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->open(options, error, notice)) return nullptr;
  return b;
}
