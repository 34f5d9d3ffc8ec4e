// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on an X server of its own (Xvfb), with and without a
// window manager: full screen fills the display, a resized window is
// filled, the picture is laid out for the size the window really has, a
// click lands on the game pixel under it, and a window never gets larger
// than the display. The tests wait for what they need to see, with a
// generous limit.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_view.h"
#include "backends/sdl/x11_window.h"
#include "platform/backend.h"
#include "platform/scale.h"
#include "tests/support/golden.h"
#include "tests/support/processes.h"

// Last: Xlib's headers define names such as None and Status as macros.
#include <X11/Xutil.h>
#include "tests/backends/sdl_window.h"

namespace {

constexpr int kDisplayW = 1600, kDisplayH = 1200;
// A school laptop's display.
constexpr int kLaptopW = 1366, kLaptopH = 768;

struct NoInput : InputSink {
  void pointer_moved(int, int) override {}
  void button_changed(int, bool) override {}
  void key_pressed(int) override {}
  void quit_requested() override {}
  void script_ended() override {}
};

// Where the pointer was when the left button went down.
struct Clicks : InputSink {
  int x = -1000, y = -1000;
  std::vector<std::pair<int, int>> presses;
  void pointer_moved(int px, int py) override {
    x = px;
    y = py;
  }
  void button_changed(int b, bool down) override {
    if (b == BUTTON_LEFT && down) presses.emplace_back(x, y);
  }
  void key_pressed(int) override {}
  void quit_requested() override {}
  void script_ended() override {}
};

struct Frame {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool operator==(const Frame& o) const {
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
};

std::ostream& operator<<(std::ostream& os, const Frame& b) {
  return os << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

class XServer : public ::testing::Test {
 protected:
  virtual std::pair<int, int> display_size() const { return {kDisplayW, kDisplayH}; }

  void SetUp() override {
    if (!have_program("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian: xvfb)";
    const auto [display_w, display_h] = display_size();
    xvfb_ = std::make_unique<OwnDisplay>(display_w, display_h);
    ASSERT_TRUE(xvfb_->up()) << xvfb_->why_not();
    // A picture read from a window partly off the screen is refused by the
    // server; Xlib would end the whole test program for it.
    using Handler = int (*)(Display*, XErrorEvent*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler")))
      set([](Display*, XErrorEvent*) { return 0; });
    xvfb_->make_default();
  }

  void TearDown() override {
    backend_.reset();
    end_process(wm_);
    xvfb_.reset();
  }

  void start_window_manager() {
    if (!have_program("openbox")) GTEST_SKIP() << "openbox is not installed";
    // Its startup command runs once it manages windows; a window mapped
    // while it is still starting may wait for ever for its MapNotify.
    const std::string ready = "/tmp/zubo-openbox-ready-" + std::to_string(getpid());
    unlink(ready.c_str());
    wm_ = spawn({"openbox", "--startup", "touch " + ready});
    ASSERT_TRUE(wait_until([&] { return access(ready.c_str(), F_OK) == 0; }))
        << "openbox did not start";
    unlink(ready.c_str());
  }

  void open(bool fullscreen, int scale, FitMode mode = FitMode::Fill) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    std::string error;
    backend_ = make_sdl_backend(SdlOptions{fullscreen, scale, mode}, error, &notice_);
    ASSERT_TRUE(backend_) << error;
    window_ = sdl_window();
    ASSERT_NE(window_, nullptr);
    // A blue picture with a white frame on its outermost pixels.
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x)
        fb_.px[y][x] = x == 0 || y == 0 || x == SCREEN_W - 1 || y == SCREEN_H - 1 ? 15 : 1;
  }

  void show() {
    DirtyRect all;
    all.all();
    backend_->present(fb_, all, CursorState{});
    backend_->pump(input_, backend_->now_ms() + 20);
  }

  bool real_size(int& w, int& h) { return x11_window_size(window_, w, h); }

  // The window's pixels as 0xRRGGBB, read back from the X server; empty
  // when they cannot be had.
  std::vector<std::uint32_t> window_pixels(int& w, int& h) {
    std::vector<std::uint32_t> px;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return px;
    using GetImage =
        XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    static const auto get_image = reinterpret_cast<GetImage>(dlsym(RTLD_DEFAULT, "XGetImage"));
    if (!get_image || !real_size(w, h)) return px;
    XImage* img = get_image(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(w),
                            unsigned(h), AllPlanes, ZPixmap);
    if (!img) return px;
    px.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[std::size_t(y) * w + x] = std::uint32_t(XGetPixel(img, x, y) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
  }

  // Where the window shows the picture's white frame.
  Frame frame_seen() {
    Frame b;
    int w = 0, h = 0;
    std::vector<std::uint32_t> px = window_pixels(w, h);
    for (int y = 0; y < h && !px.empty(); ++y)
      for (int x = 0; x < w; ++x)
        if (px[std::size_t(y) * w + x] == 0xFFFFFF) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  }

  // The whole picture, as large as the window takes it, in its middle.
  Frame expected(int win_w, int win_h, FitMode mode) {
    PictureFit v = fit_picture(win_w, win_h, mode);
    return Frame{v.off_x, v.off_y, v.off_x + v.w - 1, v.off_y + v.h - 1};
  }

  // Shows the picture until the window holds it whole where it belongs in a
  // window of w x h.
  void expect_laid_out_for(int w, int h, FitMode mode = FitMode::Fill) {
    Frame seen;
    int rw = 0, rh = 0;
    bool ok = wait_until([&] {
      show();
      seen = frame_seen();
      return real_size(rw, rh) && rw == w && rh == h && seen == expected(w, h, mode);
    });
    EXPECT_TRUE(ok) << "window " << rw << " x " << rh << ", frame seen at " << seen << ", wanted "
                    << expected(w, h, mode) << " in " << w << " x " << h;
  }

  // Shows the information screen until the window is w x h, then compares
  // it with the golden picture: every game pixel's middle, and every
  // window pixel against the scaler's picture of it at that size, black
  // around it.
  void expect_information_screen(int w, int h) {
    ASSERT_TRUE(read_png_indexes(ZUBO_SOURCE_DIR "/tests/golden/info.png", fb_));
    int rw = 0, rh = 0;
    ASSERT_TRUE(wait_until([&] {
      show();
      return real_size(rw, rh) && rw == w && rh == h;
    })) << "window "
        << rw << " x " << rh << ", wanted " << w << " x " << h;
    const PictureFit v = fit_picture(w, h, FitMode::Fill);
    SharpScaler scaler;
    scaler.set_size(v.w, v.h);
    std::vector<std::uint32_t> want(std::size_t(v.w) * v.h);
    scaler.paint(fb_.px, scaler.output_box({0, 0, SCREEN_W - 1, SCREEN_H - 1}), kPalette,
                 want.data(), v.w);
    long wrong = 0, middles_wrong = 0, pure_middles = 0;
    std::string first;
    ASSERT_TRUE(wait_until([&] {
      show();
      int pw = 0, ph = 0;
      std::vector<std::uint32_t> px = window_pixels(pw, ph);
      if (pw != w || ph != h || px.empty()) return false;
      wrong = middles_wrong = pure_middles = 0;
      first.clear();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int ox = x - v.off_x, oy = y - v.off_y;
          const bool in = ox >= 0 && oy >= 0 && ox < v.w && oy < v.h;
          const std::uint32_t shown = px[std::size_t(y) * w + x];
          if (shown != (in ? want[std::size_t(oy) * v.w + ox] : 0u)) {
            if (first.empty()) first = std::to_string(x) + "," + std::to_string(y);
            ++wrong;
          }
        }
      for (int gy = 0; gy < SCREEN_H; ++gy)
        for (int gx = 0; gx < SCREEN_W; ++gx) {
          const int ox = scaler.output_x(gx), oy = scaler.output_y(gy);
          const std::uint32_t shown = px[std::size_t(v.off_y + oy) * w + v.off_x + ox];
          // Lying wholly in the game pixel, the window pixel at its middle
          // has its colour; one shared with a neighbour has the mix.
          const bool pure = scaler.game_x(ox) == gx && long(ox) * SCREEN_W / v.w == gx &&
                            (long(ox + 1) * SCREEN_W - 1) / v.w == gx &&
                            long(oy) * SCREEN_H / v.h == gy &&
                            (long(oy + 1) * SCREEN_H - 1) / v.h == gy;
          pure_middles += pure;
          if (pure ? shown != kPalette[fb_.px[gy][gx]] : shown != want[std::size_t(oy) * v.w + ox])
            ++middles_wrong;
        }
      return wrong == 0 && middles_wrong == 0;
    })) << wrong
        << " window pixels differ, the first at " << first << "; " << middles_wrong
        << " game pixels' middles";
    // Most game pixels have a window pixel of their own colour at their middle.
    EXPECT_GT(pure_middles, long(SCREEN_W) * SCREEN_H / 3);
  }

  // The pointer moved to window pixel (x, y) and the left button clicked,
  // by the X server's test extension (xdotool).
  void click_at(int x, int y) {
    const std::string id = x11_id(window_);
    ASSERT_NE(id, "");
    ASSERT_TRUE(xdotool(xvfb_->name(), "mousemove --sync --window " + id + " " + std::to_string(x) +
                                           " " + std::to_string(y) + " click 1"))
        << "xdotool failed";
  }

  // As a user drags the window's corner, kept on the display (the server
  // reads back no picture of a window partly off it).
  void resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void press_f11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    backend_->pump(input_, backend_->now_ms() + 20);
  }

  std::string notice_;
  std::unique_ptr<OwnDisplay> xvfb_;
  pid_t wm_ = 0;
  std::unique_ptr<Backend> backend_;
  SDL_Window* window_ = nullptr;
  Framebuffer fb_{};
  NoInput input_;
};

class LaptopXServer : public XServer {
 protected:
  std::pair<int, int> display_size() const override { return {kLaptopW, kLaptopH}; }
};

// Nobody carries out the full-screen request: the window covers the
// display itself and the picture fills it.
TEST_F(XServer, WithoutAWindowManagerFullScreenCoversTheDisplay) {
  ASSERT_NO_FATAL_FAILURE(open(true, 0));
  expect_laid_out_for(kDisplayW, kDisplayH);
}

TEST_F(XServer, WithAWindowManagerFullScreenAndBackStayAsTheyWere) {
  start_window_manager();
  ASSERT_NO_FATAL_FAILURE(open(true, 0));
  expect_laid_out_for(kDisplayW, kDisplayH);
  press_f11();
  expect_laid_out_for(1280, 960);
  press_f11();
  expect_laid_out_for(kDisplayW, kDisplayH);
}

TEST_F(XServer, AScaleTooLargeOpensTheLargestWindowThatFits) {
  ASSERT_NO_FATAL_FAILURE(open(false, 4));
  EXPECT_EQ(notice_, "the display (1600 x 1200) takes at most 2 times 640 x 480");
  expect_laid_out_for(1280, 960);
}

TEST_F(XServer, AScaleThatFitsIsKeptWithoutANotice) {
  ASSERT_NO_FATAL_FAILURE(open(false, 1));
  EXPECT_EQ(notice_, "");
  expect_laid_out_for(640, 480);
}

// Square blocks of one size, for those who want them: a window of
// 1200 x 900 shows the picture at 640 x 480 in its middle.
TEST_F(XServer, WholeFactorsKeepSquareBlocksInAResizedWindow) {
  ASSERT_NO_FATAL_FAILURE(open(false, 1, FitMode::Whole));
  resize(1200, 900);
  expect_laid_out_for(1200, 900, FitMode::Whole);
}

TEST_F(LaptopXServer, FullScreenWithoutAWindowManagerShowsThePictureAsTallAsTheDisplay) {
  ASSERT_NO_FATAL_FAILURE(open(true, 0));
  expect_laid_out_for(kLaptopW, kLaptopH);  // 1024 x 768 in the middle
  expect_information_screen(kLaptopW, kLaptopH);
}

TEST_F(XServer, AWindowResizedUnderAWindowManagerIsFilled) {
  start_window_manager();
  ASSERT_NO_FATAL_FAILURE(open(false, 1));
  expect_laid_out_for(640, 480);
  resize(1200, 900);
  expect_information_screen(1200, 900);
}

// At 1.875 window pixels a game pixel, a click at the window pixel that
// holds a game pixel's middle lands on that game pixel, on the picture's
// edges and where window pixels are shared by two game pixels.
TEST_F(XServer, AClickAtAGamePixelsMiddleInAFractionalWindowLandsOnIt) {
  if (!have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NO_FATAL_FAILURE(open(false, 1));
  resize(1200, 900);
  expect_laid_out_for(1200, 900);
  const std::pair<int, int> targets[] = {{0, 0},     {1, 1},     {7, 3},
                                         {320, 240}, {333, 111}, {639, 479}};
  SharpScaler scaler;
  scaler.set_size(1200, 900);
  Clicks seen;
  for (const auto& [gx, gy] : targets) {
    ASSERT_NO_FATAL_FAILURE(click_at(scaler.output_x(gx), scaler.output_y(gy)));
    const std::size_t before = seen.presses.size();
    ASSERT_TRUE(wait_until([&] {
      backend_->pump(seen, backend_->now_ms() + 20);
      return seen.presses.size() > before;
    })) << "no press came for "
        << gx << "," << gy;
    EXPECT_EQ(seen.presses.back(), std::make_pair(gx, gy));
    backend_->pump(seen, backend_->now_ms() + 20);  // its release
  }
}

}  // namespace
