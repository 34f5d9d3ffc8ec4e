// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keys on a Hungarian layout, on an X server of its own (Xvfb)
// set to it with setxkbmap: the ö key, where a US board has 0, types ö and
// with Shift Ö, as the name editor wants them; the digits stay digits on a
// US layout. The test waits for the keys with a generous limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_keys.h"
#include "platform/backend.h"
#include "tests/support/processes.h"

// Last: Xlib's headers define names such as None and Status as macros.
#include "tests/backends/sdl_window.h"

namespace {

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

struct Keys : InputSink {
  std::vector<int> codes;
  void pointer_moved(int, int) override {}
  void button_changed(int, bool) override {}
  void key_pressed(int code) override { codes.push_back(code); }
  void quit_requested() override {}
  void script_ended() override {}
};

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"Xvfb", "setxkbmap", "xdotool"})
      if (!have_program(p))
        GTEST_SKIP() << p << " is not installed (Debian: xvfb, x11-xkb-utils, xdotool)";
    // Without a reset when the last client goes, or the layout set by
    // setxkbmap would go with it.
    xvfb_ = std::make_unique<OwnDisplay>(1024, 768, std::vector<std::string>{"-noreset"});
    ASSERT_TRUE(xvfb_->up()) << xvfb_->why_not();
    xvfb_->make_default();
    display_ = xvfb_->name();
  }

  void TearDown() override {
    backend_.reset();
    xvfb_.reset();
  }

  // A window on the layout, with the keyboard's focus.
  void open(const char* layout) {
    ASSERT_TRUE(run("setxkbmap -display " + display_ + " " + layout));
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    std::string error;
    backend_ = make_sdl_backend(SdlOptions{false, 1, FitMode::Fill}, error, nullptr);
    ASSERT_TRUE(backend_) << error;
    SDL_Window* w = sdl_window();
    ASSERT_NE(w, nullptr);
    window_ = x11_id(w);
    ASSERT_NE(window_, "");
    // Until the server has mapped the window, it takes no focus.
    ASSERT_TRUE(wait_until([&] {
      pump();
      return xdotool(display_, "windowfocus --sync " + window_ + " mousemove --window " + window_ +
                                   " 100 100");
    })) << "the window took no focus";
    ASSERT_TRUE(wait_until([&] {
      pump();
      return SDL_GetKeyboardFocus() == w;
    })) << "SDL did not see the focus come";
    keys_.codes.clear();
  }

  void pump() { backend_->pump(keys_, backend_->now_ms() + 10); }

  // Presses the keys (xdotool's names) and waits, up to 20 s, for as many
  // key codes.
  std::vector<int> press(const std::string& names, std::size_t count) {
    EXPECT_TRUE(xdotool(display_, "key --delay 50 " + names));
    wait_until([&] {
      pump();
      return keys_.codes.size() >= count;
    });
    return keys_.codes;
  }

  std::unique_ptr<OwnDisplay> xvfb_;
  std::string display_, window_;
  std::unique_ptr<Backend> backend_;
  Keys keys_;
};

TEST_F(Layout, HungarianOKeyTypesTheLetterNotTheDigit) {
  open("hu");
  // The key where a US board has 0, alone, with Shift, then a plain a.
  EXPECT_EQ(press("odiaeresis shift+odiaeresis a", 3), (std::vector<int>{0x0B94, 0x0B99, 0x1E61}));
}

TEST_F(Layout, UsDigitsStayDigits) {
  open("us");
  EXPECT_EQ(press("0 shift+0", 2), (std::vector<int>{0x0B30, 0x0B29}));
}

TEST(SdlKeys, TheLayoutsLetterIsTakenFromItsText) {
  const struct {
    const char* text;
    char32_t letter;
  } cases[] = {{"ö", U'ö'}, {"Ö", U'Ö'}, {"ű", U'ű'}, {"a", U'a'}, {"Z", U'Z'},
               {"0", 0},    {")", 0},    {"ß", 0},    {"ab", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(sdl_keys::layout_letter(c.text), c.letter) << c.text;
}

}  // namespace
