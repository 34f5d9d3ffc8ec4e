// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse module: hit test, confinement and the held-button rule.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/headless_run.h"

namespace {

TEST(Checkt, EdgesAreHits) {
  struct Case {
    int mx, my;
    Boolean want;
  } cases[] = {
      {100, 235, IGAZ}, {150, 285, IGAZ},  {100, 285, IGAZ},  {150, 235, IGAZ},  {125, 260, IGAZ},
      {99, 260, HAMIS}, {151, 260, HAMIS}, {125, 234, HAMIS}, {125, 286, HAMIS},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkt(100, 235, 150, 285, c.mx, c.my), c.want) << c.mx << "," << c.my;
  EXPECT_EQ(IGAZ, 0);
  EXPECT_EQ(HAMIS, 1);
}

TEST(Mouse, ReadsPositionAndButtons) {
  RunResult r = run_script("move 200 300\npress right\nwait 100\n", [] {
    mouseinst(10, 10);
    eger e;
    do e = mouse();
    while (e.eg == 0);
    EXPECT_EQ(e.ex, 200);
    EXPECT_EQ(e.ey, 300);
    EXPECT_EQ(e.eg, 2);
  });
  EXPECT_TRUE(r.returned);
}

// Each move comes a good while after the readings before it have surely
// returned, however long an idle screen sleeps between them.
TEST(Mouse, ConfinementHoldsUntilTheNextReset) {
  RunResult r = run_script("wait 20\nmove 300 100\nwait 300\nmove 700 -5\nwait 500\n", [] {
    mouseinst(320, 300);
    letilt(0, 221, 639, 470);
    eger e;
    do e = mouse();
    while (platform_now() < 150);
    EXPECT_EQ(e.ex, 300);
    EXPECT_EQ(e.ey, 221);  // cannot go above 221
    do e = mouse();
    while (platform_now() < 450);
    EXPECT_EQ(e.ex, 639);
    EXPECT_EQ(e.ey, 221);
    mouseinst(5, 5);
    e = mouse();
    EXPECT_EQ(e.ex, 5);
    EXPECT_EQ(e.ey, 5);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Mouse, OnePointRangePinsTheCursor) {
  RunResult r = run_script("move 10 10\nwait 50\n", [] {
    mouseinst(100, 400);
    letilt(109, 464, 109, 464);
    while (platform_now() < 30) mouse();
    eger e = mouse();
    EXPECT_EQ(e.ex, 109);
    EXPECT_EQ(e.ey, 464);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Mouse, BothButtonsMatchNeitherLeftNorRight) {
  RunResult r = run_script("press left\npress right\nwait 200\n", [] {
    mouseinst(0, 0);
    eger e;
    do e = mouse();
    while (e.eg == 0);
    EXPECT_EQ(e.eg, 3);
    EXPECT_NE(e.eg, 1);
    EXPECT_NE(e.eg, 2);
  });
  EXPECT_TRUE(r.returned);
}

// A button held across a screen change is not a fresh press there.
TEST(HeldButton, ReadsAsUpUntilReleasedAfterEachKindOfChange) {
  for (int change = 0; change < 3; ++change) {
    RunResult r =
        run_script("press left\nwait 100\nrelease left\nwait 100\npress left\nwait 100\n", [&] {
          mouseinst(0, 0);
          eger e;
          do e = mouse();
          while (e.eg == 0);
          EXPECT_EQ(e.eg, 1);
          if (change == 0) cleardevice();
          if (change == 1) mouseinst(50, 50);
          if (change == 2) {
            int gd = DETECT, gm;
            initgraph(&gd, &gm, "");
          }
          e = mouse();
          EXPECT_EQ(e.eg, 0) << "held through change " << change;
          do e = mouse();
          while (e.eg == 0);  // the press after the release
          EXPECT_GE(platform_now(), 200u);
        });
    EXPECT_TRUE(r.returned) << change;
  }
}

TEST(HeldButton, WithinAScreenAHeldButtonStaysDown) {
  RunResult r = run_script("press left\nwait 1000\n", [] {
    mouseinst(0, 0);
    int readings = 0, seen = 0;
    while (platform_now() < 900) {
      ++readings;
      seen += mouse().eg == 1;
    }
    EXPECT_EQ(seen, readings);
    EXPECT_GT(readings, 9);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Cursor, ShownAfterResetHiddenByNomouse) {
  RunResult r = run_script("wait 100\n", [] {
    mouseinst(10, 10);
    EXPECT_TRUE(platform_mouse_state().shown);
    nomouse();
    EXPECT_FALSE(platform_mouse_state().shown);
    mouseinst(10, 10);
    nomouse();
    eger e = mouse();
    EXPECT_EQ(e.ex, 10);  // moved while hidden
  });
  EXPECT_TRUE(r.returned);
}

}  // namespace

namespace {

// A tap that is over before the game looks again still counts, once.
TEST(Mouse, AQuickTapBetweenTwoReadingsIsSeenOnce) {
  RunResult r = run_script("wait 20\npress left\nwait 1\nrelease left\nwait 500\n", [] {
    mouseinst(0, 0);
    delay(100);  // the tap falls into a pause of the game
    EXPECT_EQ(mouse().eg, 1);
    EXPECT_EQ(mouse().eg, 0);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Mouse, ATapBeforeAScreenChangeIsNotCarriedOver) {
  RunResult r = run_script("wait 20\npress left\nwait 1\nrelease left\nwait 500\n", [] {
    mouseinst(0, 0);
    delay(100);
    cleardevice();
    EXPECT_EQ(mouse().eg, 0);
  });
  EXPECT_TRUE(r.returned);
}

// A prompt answers only a press made once it is drawn: a tap or a held
// button from while it was drawn is forgotten, a tap while it waits is not.
TEST(Mouse, APromptForgetsPressesMadeWhileItWasDrawn) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"a quick tap",
       "wait 3\npress left\nwait 1\nrelease left\nwait 300\nclick 10 10\nwait 100\n"},
      {"a held button",
       "wait 3\npress left\nwait 300\nrelease left\nwait 100\nclick 10 10\nwait 100\n"},
  };
  for (const auto& c : cases) {
    int first = -1;
    std::uint32_t answered = 0;
    RunResult r = run_script(c.script, [&] {
      mouseinst(0, 0);
      setfillstyle(SOLID_FILL, RED);
      bar(0, 0, 639, 479);  // 8 ms of drawing, not yet waited for
      forget_presses();
      first = mouse().eg;
      while (mouse().eg == 0) {
      }
      answered = platform_now();
    });
    EXPECT_TRUE(r.returned) << c.what;
    EXPECT_EQ(first, 0) << c.what;
    EXPECT_GE(answered, 300u) << c.what;
  }
}

}  // namespace

namespace {

// What a finger did reaches the game as the mouse, with its source: the
// mouse's own buttons stay the mouse's.
TEST(Finger, ItsSourceAndToleranceReachTheGame) {
  RunResult r = run_script(
      "wait 10\nfinger 27\nclick 100 100\nwait 100\nmouse\nclick 200 200\nwait 100\n", [] {
        mouseinst(0, 0);
        EXPECT_FALSE(finger_pointer());
        EXPECT_EQ(finger_tolerance(), 16);  // a picture at its own size at 96 dpi
        while (mouse().eg == 0) {
        }
        EXPECT_TRUE(finger_pointer());
        EXPECT_TRUE(last_press_was_finger());
        EXPECT_EQ(finger_tolerance(), 27);
        EXPECT_FALSE(platform_cursor_now().visible) << "no arrow under a finger";
        while (mouse().eg != 0) {
        }
        while (mouse().eg == 0) {
        }
        EXPECT_FALSE(finger_pointer());
        EXPECT_FALSE(last_press_was_finger());
        EXPECT_TRUE(platform_cursor_now().visible) << "the arrow comes back with the mouse";
      });
  EXPECT_TRUE(r.returned);
}

TEST(Finger, ItsReleaseNeverLetsTheMousesButtonGo) {
  RunResult r = run_script(
      "wait 10\npress right\nwait 50\nfinger\npress right\nwait 10\nrelease right\nwait 100\n"
      "mouse\nrelease right\nwait 100\n",
      [] {
        mouseinst(0, 0);
        while (mouse().eg == 0) {
        }
        while (platform_now() < 120) EXPECT_EQ(mouse().eg, 2) << "at " << platform_now();
        while (mouse().eg != 0) {
        }
        EXPECT_GE(platform_now(), 170u);
      });
  EXPECT_TRUE(r.returned);
}

// A finger's drag: its held press reads as held, its lift is told once; a
// tap's lift and the mouse's release are not drags.
TEST(Finger, ADragsLiftIsToldOnceAndOnlyForADrag) {
  const struct {
    const char* what;
    const char* script;
    bool held, lifted;
  } cases[] = {
      {"a finger's drag", "finger-drag\npress left\nwait 50\nmove 90 90\nwait 50\nrelease left\n",
       true, true},
      {"a finger's tap", "finger\npress left\nwait 50\nmove 90 90\nwait 50\nrelease left\n", false,
       false},
      {"the mouse", "press left\nwait 50\nmove 90 90\nwait 50\nrelease left\n", false, false},
  };
  for (const auto& c : cases) {
    bool held = false, lifted = false, again = true;
    RunResult r = run_script(std::string("wait 10\n") + c.script + "wait 200\n", [&] {
      mouseinst(0, 0);
      while (mouse().eg == 0) {
      }
      held = finger_drag_held();
      while (platform_now() < 200) mouse();
      lifted = finger_drag_lifted();
      again = finger_drag_lifted();
    });
    EXPECT_TRUE(r.returned) << c.what;
    EXPECT_EQ(held, c.held) << c.what;
    EXPECT_EQ(lifted, c.lifted) << c.what;
    EXPECT_FALSE(again) << c.what;
  }
}

}  // namespace
