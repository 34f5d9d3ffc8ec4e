// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window: opening it, presenting frames into its surface, and
// reading the mouse, keys and fingers.
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_view.h"
#include "backends/sdl/x11_window.h"
#include "platform/input_pump.h"

namespace {

using namespace sdl_view;

class SdlBackend : public Backend, private InputPump::Host {
 public:
  ~SdlBackend() override {
    audio_.close();
    // Destroyed by another program: SDL's own goodbye to it would bring
    // the server's errors back once Xlib's handler is in place again, which
    // ends the program. The display goes with the program.
    if (x11_window_gone()) return;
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
      error = no_display();
      return false;
    }
    start_ticks_ = SDL_GetTicks64();
    fullscreen_ = options.fullscreen;
    fit_mode_ = options.fit;
    // A window larger than the display would reach off its edges, where
    // nobody can move it back from; an invisible one has no edges.
    window_scale_ = std::max(1, options.scale);
    SDL_Rect usable;
    if ((options.scale <= 0 || !invisible) && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      const int largest = fit_picture(usable.w, usable.h, FitMode::Whole).w / SCREEN_W;
      window_scale_ = options.scale > 0 ? std::min(options.scale, largest) : largest;
      if (notice && options.scale > window_scale_)
        *notice = "the display (" + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                  ") takes at most " + std::to_string(window_scale_) + " times 640 x 480";
    }
    // Made at its windowed size, so that leaving full screen comes back to it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("ZUBO REKAL?", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_W * window_scale_, SCREEN_H * window_scale_, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // Smaller, the picture would be cut.
    SDL_SetWindowMinimumSize(window_, SCREEN_W, SCREEN_H);
    if (fullscreen_) cover_display();
    x11_watch_window(window_);
    // We draw our own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    // Keys are read as the BIOS gave them; the text a key types only tells
    // which letter the layout puts on it.
    SDL_StartTextInput();
    refresh_surface();
    if (!surface_) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  // Which display could not be opened: one that is named but cannot be
  // reached is another fault than none named at all.
  static std::string no_display() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* v = SDL_getenv(variable);
      if (!v || !*v) continue;
      named += std::string(named.empty() ? "" : " nor ") + "'" + v + "' (" + variable + ")";
    }
    if (named.empty()) return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "cannot open the display " + named;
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
    std::vector<PixelBox> rects = plan_update(dirty, shown_, cursor);
    if (rects.empty()) return;
    for (const PixelBox& r : rects) compose(fb, cursor, r, *shown_px_);
    for (const PixelBox& r : rects) paint_rect(surface_, view_, scaler_, *shown_px_, r);
    shown_ = cursor;
    SDL_Rect out[8];
    int n = 0;
    for (const PixelBox& r : rects) {
      int w[4];
      window_rect(surface_, view_, r, w);
      if (w[2] > 0 && w[3] > 0 && n < 8) out[n++] = SDL_Rect{w[0], w[1], w[2], w[3]};
    }
    if (n > 0 && SDL_UpdateWindowSurfaceRects(window_, out, n) != 0) repaint_all_ = true;
  }

  void pump(InputSink& sink, std::uint32_t until_ms) override {
    audio_.tick();
    if (x11_window_gone() && !quit_sent_) {
      quit(sink);
      return;
    }
    pump_.pump(*this, sink, until_ms);
    if (repaint_all_ && last_fb_) repaint(shown_);
  }

  void play_sound(int, const SoundClip& clip, int rate) override { audio_.play(clip, rate); }
  void stop_sounds(bool loops_only) override { audio_.stop(loops_only); }
  std::string sound_report() override { return audio_.report(); }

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
    black_ = SDL_MapRGB(s->format, 0, 0, 0);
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
    view_ = fit_picture(w, h, fit_mode_);
    set_pointer_scale(double(view_.w) / SCREEN_W);
  }

  // Without a window manager nobody makes the window as large as the
  // display: it is done here, so that full screen fills the display.
  void cover_display() {
    SDL_Rect d;
    const int shown_on = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(shown_on, &d) == 0)
      x11_cover_without_window_manager(window_, d.x, d.y, d.w, d.h);
  }

  // A finger's reach follows the picture's size on the display: device
  // pixels per game pixel, and the display's pixels per millimetre.
  void set_pointer_scale(double px_per_game_px) {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    double px_per_mm = kCssPxPerMm;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      px_per_mm = std::max(kCssPxPerMm, double(ddpi) / 25.4);
    touch_.set_scale(px_per_game_px, px_per_mm);
  }

  void repaint(const CursorState& cursor) {
    // A window manager carries out a full-screen request after SDL has
    // taken it as done: the window's real size is asked again.
    if (refresh_surface()) lay_out();
    if (!surface_ || !last_fb_) return;
    SDL_FillRect(surface_, nullptr, black_);
    const PixelBox all{0, 0, SCREEN_W - 1, SCREEN_H - 1};
    compose(*last_fb_, cursor, all, *shown_px_);
    paint_rect(surface_, view_, scaler_, *shown_px_, all);
    shown_ = cursor;
    repaint_all_ = SDL_UpdateWindowSurface(window_) != 0;
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      cover_display();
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

  void wait(std::uint32_t ms) override {
    // The window came back or changed size while nothing was drawn.
    if (repaint_all_ && last_fb_) repaint(shown_);
    // SDL's wait may end a millisecond short of its timeout; one more keeps
    // a sleeping screen from waking a second time for that millisecond.
    SDL_WaitEventTimeout(nullptr, int(std::min<std::uint32_t>(ms, INT_MAX - 1)) + 1);
  }

  InputPump::Event next_event(InputSink& sink) override {
    SDL_Event ev;
    if (!SDL_PollEvent(&ev)) return InputPump::NONE_LEFT;
    return handle(ev, sink);
  }

  InputPump::Event finger(const SDL_TouchFingerEvent& f) {
    int ww, wh, sx, sy;
    SDL_GetWindowSize(window_, &ww, &wh);
    to_screen(int(f.x * float(ww)), int(f.y * float(wh)), sx, sy);
    std::uint32_t t = f.timestamp - std::uint32_t(start_ticks_);
    long long id = (long long)f.fingerId;
    if (f.type == SDL_FINGERDOWN)
      touch_.down(id, sx, sy, t);
    else if (f.type == SDL_FINGERMOTION)
      touch_.move(id, sx, sy, t);
    else
      touch_.up(id, sx, sy, t);
    return InputPump::IGNORED;  // the pump hands on what the fingers did
  }

  InputPump::Event handle(const SDL_Event& ev, InputSink& sink) {
    int sx, sy;
    switch (ev.type) {
      case SDL_QUIT: return quit(sink);
      // Destroyed by another program: as if its close button was pressed.
      case SDL_SYSWMEVENT:
        return x11_window_destroyed(ev.syswm.msg) ? quit(sink) : InputPump::IGNORED;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: return quit(sink);
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            refresh_surface();  // the pointer events behind it use the new scale
            repaint_all_ = true;
            return InputPump::IGNORED;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: repaint_all_ = true; return InputPump::IGNORED;
          case SDL_WINDOWEVENT_FOCUS_LOST: return pump_.focus_lost(sink);
          default: return InputPump::IGNORED;
        }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: return finger(ev.tfinger);
      case SDL_MOUSEMOTION:
        // A finger's, read above.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return InputPump::IGNORED;
        to_screen(ev.motion.x, ev.motion.y, sx, sy);
        return pump_.mouse_moved(sink, sx, sy);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = button_bit(ev.button.button);
        if (!b || ev.button.which == SDL_TOUCH_MOUSEID) return InputPump::IGNORED;
        // A tap on a touch screen moves and presses at once.
        to_screen(ev.button.x, ev.button.y, sx, sy);
        return pump_.button(sink, sx, sy, b, ev.type == SDL_MOUSEBUTTONDOWN);
      }
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = ev.key.keysym;
        bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
        if ((enter && (k.mod & KMOD_ALT)) || k.scancode == SDL_SCANCODE_F11) {
          if (!ev.key.repeat) toggle_fullscreen();
          return InputPump::IGNORED;
        }
        if (ev.key.repeat && !sdl_keys::key_repeats(k.scancode, k.mod)) return InputPump::IGNORED;
        // The text a key types comes right after it.
        SDL_Event text;
        char32_t letter = 0;
        if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            text.type == SDL_TEXTINPUT)
          letter = sdl_keys::layout_letter(text.text.text);
        int code = sdl_keys::bios_key(k.scancode, letter ? int(letter) : int(k.sym), k.mod);
        if (!code) return InputPump::IGNORED;
        sink.key_pressed(code);
        return InputPump::DELIVERED;
      }
      default: return InputPump::IGNORED;
    }
  }

  InputPump::Event quit(InputSink& sink) {
    if (!quit_sent_) sink.quit_requested();
    quit_sent_ = true;
    return InputPump::DELIVERED;
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int surf_w_ = 0, surf_h_ = 0;
  Uint32 surf_format_ = 0;
  PictureFit view_;
  SharpScaler scaler_;
  std::uint32_t black_ = 0;
  const Framebuffer* last_fb_ = nullptr;
  CursorState shown_;
  // What the window shows: the last frame with the cursor drawn over it.
  std::unique_ptr<Framebuffer> shown_px_ = std::make_unique<Framebuffer>();
  FitMode fit_mode_ = FitMode::Fill;
  bool repaint_all_ = true;
  bool fullscreen_ = true;
  int window_scale_ = 1;  // the window's size, in times 640 x 480
  InputPump pump_;
  TouchReader& touch_ = pump_.touch();
  bool quit_sent_ = false;
  Uint64 start_ticks_ = 0;
  SdlAudio audio_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error,
                                          std::string* notice) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->open(options, error, notice)) return nullptr;
  return b;
}
