// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on an X server of its own (Xvfb), with and without a
// window manager: the picture is laid out for the size the window really
// has, and a window never gets larger than the display. The tests wait for
// what they need to see, with a generous limit.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_view.h"
#include "backends/sdl/x11_window.h"

// Last: Xlib's headers define names such as None and Status as macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

// SDL's X11 video opens a D-Bus connection that libdbus keeps a buffer of
// after SDL_Quit: not ours to free, so the leak checker is told.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

constexpr int kDisplayW = 1600, kDisplayH = 1200;

pid_t spawn(const std::vector<std::string>& argv, int keep_fd = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    // Gone with the test, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keep_fd) close(fd);
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execvp(a[0], a.data());
    _exit(127);
  }
  return pid;
}

void end(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = 0;
}

bool have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Until `done` holds or 20 s have passed.
bool wait_for(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    usleep(20000);
  }
  return done();
}

struct NoInput : InputSink {
  void pointer_moved(int, int) override {}
  void button_changed(int, bool) override {}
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
  void SetUp() override {
    if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian: xvfb)";
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    xvfb_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(p[1]), "-screen", "0",
         std::to_string(kDisplayW) + "x" + std::to_string(kDisplayH) + "x24", "-nolisten", "tcp"},
        p[1]);
    close(p[1]);
    // The server writes its number, then a line end, once it is up; the
    // pipe stays open until both came, or the second write would kill it.
    std::string number;
    char c;
    while (read(p[0], &c, 1) == 1 && c != '\n') number += c;
    close(p[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
    // A picture read from a window partly off the screen is refused by the
    // server; Xlib would end the whole test program for it.
    using Handler = int (*)(Display*, XErrorEvent*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler")))
      set([](Display*, XErrorEvent*) { return 0; });
    const char* old = std::getenv("DISPLAY");
    old_display_ = old ? old : "";
    had_display_ = old != nullptr;
    setenv("DISPLAY", display_.c_str(), 1);
  }

  void TearDown() override {
    backend_.reset();
    end(wm_);
    end(xvfb_);
    if (had_display_)
      setenv("DISPLAY", old_display_.c_str(), 1);
    else
      unsetenv("DISPLAY");
  }

  void start_window_manager() {
    if (!have("openbox")) GTEST_SKIP() << "openbox is not installed";
    // Its startup command runs once it manages windows; a window mapped
    // while it is still starting may wait for ever for its MapNotify.
    const std::string ready = "/tmp/zubo-openbox-ready-" + std::to_string(getpid());
    unlink(ready.c_str());
    wm_ = spawn({"openbox", "--startup", "touch " + ready});
    ASSERT_TRUE(wait_for([&] { return access(ready.c_str(), F_OK) == 0; }))
        << "openbox did not start";
    unlink(ready.c_str());
  }

  void open(bool fullscreen, int scale) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    std::string error;
    backend_ = make_sdl_backend(SdlOptions{fullscreen, scale}, error, &notice_);
    ASSERT_TRUE(backend_) << error;
    for (Uint32 id = 1; id < 1000 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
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

  // Where the window shows the picture's white frame, read back from the
  // X server.
  Frame frame_seen() {
    Frame b;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return b;
    using GetImage =
        XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    static const auto get_image = reinterpret_cast<GetImage>(dlsym(RTLD_DEFAULT, "XGetImage"));
    int w = 0, h = 0;
    if (!get_image || !real_size(w, h)) return b;
    XImage* img = get_image(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(w),
                            unsigned(h), AllPlanes, ZPixmap);
    if (!img) return b;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((XGetPixel(img, x, y) & 0xFFFFFF) == 0xFFFFFF) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    XDestroyImage(img);
    return b;
  }

  // The whole picture, as large as the window takes it, in its middle.
  Frame expected(int win_w, int win_h, int wanted) {
    sdl_view::Viewport v = sdl_view::fit(win_w, win_h, wanted);
    return Frame{v.off_x, v.off_y, v.off_x + SCREEN_W * v.scale - 1,
                 v.off_y + SCREEN_H * v.scale - 1};
  }

  // Shows the picture until the window holds it whole where it belongs in a
  // window of w x h.
  void expect_laid_out_for(int w, int h, int wanted) {
    Frame seen;
    int rw = 0, rh = 0;
    bool ok = wait_for([&] {
      show();
      seen = frame_seen();
      return real_size(rw, rh) && rw == w && rh == h && seen == expected(w, h, wanted);
    });
    EXPECT_TRUE(ok) << "window " << rw << " x " << rh << ", frame seen at " << seen << ", wanted "
                    << expected(w, h, wanted) << " in " << w << " x " << h;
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

  std::string display_, old_display_, notice_;
  bool had_display_ = false;
  pid_t xvfb_ = 0, wm_ = 0;
  std::unique_ptr<Backend> backend_;
  SDL_Window* window_ = nullptr;
  Framebuffer fb_{};
  NoInput input_;
};

// Nobody carries out the full-screen request: the window keeps its
// 1280 x 960 and the picture fills it, not a display-sized surface it
// only shows the corner of.
TEST_F(XServer, WithoutAWindowManagerFullScreenFillsTheWindowItGot) {
  ASSERT_NO_FATAL_FAILURE(open(true, 0));
  expect_laid_out_for(1280, 960, 0);
}

TEST_F(XServer, WithAWindowManagerFullScreenAndBackStayAsTheyWere) {
  start_window_manager();
  ASSERT_NO_FATAL_FAILURE(open(true, 0));
  expect_laid_out_for(kDisplayW, kDisplayH, 0);
  press_f11();
  expect_laid_out_for(1280, 960, 2);
  press_f11();
  expect_laid_out_for(kDisplayW, kDisplayH, 0);
}

TEST_F(XServer, AScaleTooLargeOpensTheLargestWindowThatFits) {
  ASSERT_NO_FATAL_FAILURE(open(false, 4));
  EXPECT_EQ(notice_, "the display (1600 x 1200) takes at most 2 times 640 x 480");
  expect_laid_out_for(1280, 960, 2);
}

TEST_F(XServer, AScaleThatFitsIsKeptWithoutANotice) {
  ASSERT_NO_FATAL_FAILURE(open(false, 1));
  EXPECT_EQ(notice_, "");
  expect_laid_out_for(640, 480, 1);
}

}  // namespace
