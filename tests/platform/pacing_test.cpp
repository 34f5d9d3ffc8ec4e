// SPDX-License-Identifier: GPL-3.0-or-later
// How long a reading of the mouse or the keys waits: one frame for a loop
// that only polls, nothing more after a pause of the game's own, longer
// and longer while nothing is shown and nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "tests/support/headless_run.h"

namespace {

// One pass of a loop: an optional dot drawn, a reading, an optional pause.
struct Pass {
  bool draws;
  unsigned pause_ms;
};

// The clock at each reading's return while the loop runs for `ms`.
std::vector<std::uint32_t> readings_of(Pass pass, std::uint32_t ms) {
  std::vector<std::uint32_t> at;
  run_script("wait " + std::to_string(ms + 1000) + "\n", [&] {
    mouseinst(320, 240);
    int colour = 1;
    while (platform_now() < ms) {
      if (pass.draws) putpixel(10, 10, colour ^= 3);
      mouse();
      at.push_back(platform_now());
      if (pass.pause_ms) delay(pass.pause_ms);
    }
  });
  return at;
}

// Passes that fall within [from, to) of the clock.
int count_between(const std::vector<std::uint32_t>& at, std::uint32_t from, std::uint32_t to) {
  int n = 0;
  for (std::uint32_t t : at) n += t >= from && t < to;
  return n;
}

TEST(Pacing, ALoopPacedByItsOwnPauseIsNotHeldAnotherFrame) {
  const struct Case {
    const char* what;
    Pass pass;
    int min_passes, max_passes;  // in 1050 ms
  } cases[] = {
      // The display's 60 frames a second.
      {"drawing without a pause", {true, 0}, 62, 63},
      // A held colour button steps 10 or 11 times.
      {"drawing, 100 ms pause", {true, 100}, 10, 11},
      {"nothing drawn, 100 ms pause", {false, 100}, 10, 11},
      // Spinning dice: a pause of 10 ms and a millisecond of drawing.
      {"drawing, 10 ms pause", {true, 10}, 95, 96},
      {"nothing drawn, 4 ms pause", {false, 4}, 262, 263},
      // Longer than a frame: the pause alone sets the pace.
      {"drawing, 300 ms pause", {true, 300}, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> at = readings_of(c.pass, 3000);
    const int n = count_between(at, 1000, 2050);
    EXPECT_GE(n, c.min_passes);
    EXPECT_LE(n, c.max_passes);
  }
}

TEST(Pacing, AScreenWaitingWithNothingDrawnReadsAtMostTenTimesASecond) {
  std::vector<std::uint32_t> at = readings_of({false, 0}, 6000);
  EXPECT_GT(count_between(at, 0, 1000), 10);  // at first it reads as often as it draws
  for (std::uint32_t s = 1000; s < 6000; s += 1000) {
    SCOPED_TRACE(s);
    const int n = count_between(at, s, s + 1000);
    EXPECT_LE(n, 10);
    EXPECT_GE(n, 9);  // it sleeps, but it keeps reading
  }
}

// What a waiting screen is given during its long sleeps: each answers
// within one frame of its time.
TEST(Pacing, InputEndsAnIdleWaitAtOnce) {
  const struct Case {
    const char* what;
    const char* input;
    int button;  // the reading that answers shows this, or
    int x;       // ... the pointer here
  } cases[] = {
      {"a left click", "click 100 100\n", 1, -1},
      {"a right click", "click 100 100 right\n", 2, -1},
      {"a move", "move 123 45\n", 0, 123},
      {"a move off the screen", "move 700 45\n", 0, 639},
  };
  for (std::uint32_t at_ms : {3001u, 3457u, 4999u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at_ms));
      std::uint32_t answered = 0;
      RunResult r =
          run_script("wait " + std::to_string(at_ms) + "\n" + c.input + "wait 1000\n", [&] {
            mouseinst(320, 240);
            for (;;) {
              eger e = mouse();
              if ((c.button && e.eg == c.button) || (c.x >= 0 && e.ex == c.x)) break;
            }
            answered = platform_now();
          });
      ASSERT_TRUE(r.returned);
      EXPECT_GE(answered, at_ms);
      EXPECT_LE(answered, at_ms + 17);
    }
  }
}

TEST(Pacing, AKeyEndsAnIdleWaitAtOnce) {
  std::uint32_t answered = 0;
  RunResult r = run_script("wait 4321\nkey a\nwait 500\n", [&] {
    EXPECT_EQ(getch(), 'a');
    answered = platform_now();
  });
  ASSERT_TRUE(r.returned);
  EXPECT_GE(answered, 4321u);
  EXPECT_LE(answered, 4321u + 17);
}

// A screen that starts drawing again after a long wait is shown at the
// display's rate from its first frame.
TEST(Pacing, TheFirstDrawingBringsTheFrameRateBack) {
  std::vector<std::uint32_t> at;
  RunResult r = run_script("wait 5000\n", [&] {
    mouseinst(320, 240);
    while (platform_now() < 2000) mouse();
    for (int k = 0; k < 30; ++k) {
      putpixel(10, 10, k % 15 + 1);
      mouse();
      at.push_back(platform_now());
    }
  });
  ASSERT_TRUE(r.returned);
  for (std::size_t k = 1; k < at.size(); ++k) EXPECT_LE(at[k] - at[k - 1], 17u) << k;
  EXPECT_LE(at.back() - at.front(), 29u * 17);
}

}  // namespace
