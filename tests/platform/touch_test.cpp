// SPDX-License-Identifier: GPL-3.0-or-later
// The gesture reader: fingers in, mouse moves and buttons out.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/support/words.h"

namespace {

// Feeds "d ID X Y T" (down), "m ID X Y T" (move), "u ID X Y T" (up),
// "t T" (tick), "c T" (cancel), "M" (a mouse move), "P" (a mouse press),
// separated by ';', and reads everything out.
std::string play(const char* fingers, double px_per_game = 1, double px_per_mm = kCssPxPerMm) {
  // Each script gets a fresh reader, and the scale is set before the first finger lands, so no
  // finger, queued event or pointer kind carries over from one case to the next.
  TouchReader r;
  r.set_scale(px_per_game, px_per_mm);
  Words w(true);
  std::stringstream all(fingers);
  std::string step;
  while (std::getline(all, step, ';')) {
    std::istringstream in(step);
    // Stays 0 when a step is blank, so a doubled separator reaches the ADD_FAILURE below instead
    // of being skipped silently.
    char op = 0;
    in >> op;
    long long id = 0;
    int x = 0, y = 0;
    // Unsigned 32 bits, as the wrap case needs: a finger down at 4294967000 is due 500 ms later,
    // at 4294967500, which wraps to 204. The tick at 4294967499 is therefore one millisecond early
    // and the tick at 204 is on time.
    std::uint32_t t = 0;
    if (op == 'M' || op == 'P') {
      // The reader is told before the mouse's own word is added, because it may write to the same
      // sink first: after a finger has been the pointer, "mouse" must come ahead of "move" or
      // "press".
      r.mouse_input(w, op == 'P');
      w.add(op == 'P' ? "press" : "move");
    } else if (op == 't' || op == 'c') {
      in >> t;
      // The time after a cancel is read but goes nowhere; the 60 in "c 60" only keeps the script
      // readable as a timeline.
      if (op == 't')
        r.tick(t);
      else
        r.cancel();
    } else {
      in >> id >> x >> y >> t;
      if (op == 'd')
        r.down(id, x, y, t);
      else if (op == 'm')
        r.move(id, x, y, t);
      else if (op == 'u')
        r.up(id, x, y, t);
      else
        ADD_FAILURE() << "bad step '" << step << "'";
    }
    // One call stops at a button change, so a lift that makes a tap needs several calls to give
    // both "L+" and "L-". Draining after every step also keeps the words in the order of the steps
    // that caused them.
    while (r.deliver(w) != TouchReader::NOTHING) {
    }
  }
  return w.text;
}

// One row: a script for play() and the exact words it must produce. "finger16" and "drag16" give
// the pointer kind with its tolerance in game pixels, "m5,6" a move, and L or R with + or - a
// button going down or up. An empty string means the fingers must cause nothing at all.
struct GestureCase {
  const char* name;
  const char* fingers;
  const char* mouse;
};

TEST(TouchGestures, FingersReadAsTheMouse) {
  // Where the press lands depends on the gesture. A drag presses where the finger first landed:
  // down at 10,10, the move to 15,16 is still within the limit and says nothing, then 30,10
  // exceeds it and gives "m10,10 L+ m30,10". A long press clicks where the finger is when it falls
  // due, so a drift to 58,68 turns there.
  const GestureCase cases[] = {
      {"tap: a left click where the finger lifts", "d 1 100 100 0; u 1 102 101 80",
       "finger16 m102,101 L+ L-"},
      {"tap shorter than a frame", "d 1 5 6 0; u 1 5 6 1", "finger16 m5,6 L+ L-"},
      {"tap after a wobble within 12 pixels",
       "d 1 100 100 0; m 1 108 108 50; m 1 100 100 60; u 1 100 100 90", "finger16 m100,100 L+ L-"},
      {"long press: a right click at 500 ms, the lift clicks nothing",
       "d 1 50 60 0; t 499; t 500; u 1 52 60 700", "finger16 m50,60 R+ R- m52,60"},
      {"long press held still within 12 pixels", "d 1 50 60 0; m 1 58 68 200; t 500; u 1 58 68 600",
       "finger16 m58,68 R+ R-"},
      {"long press seen at the next finger event even without a tick",
       "d 1 0 0 0; m 1 30 0 600; u 1 30 0 700", "finger16 m0,0 R+ R- m30,0"},
      {"after a long press the finger steers the pointer with no button",
       "d 1 10 10 0; t 500; m 1 200 100 600; m 1 300 100 650; u 1 300 100 700",
       "finger16 m10,10 R+ R- m200,100 m300,100"},
      {"drag: pressed where it began, moved, let go where it ends",
       "d 1 10 10 0; m 1 15 16 100; m 1 30 10 150; t 600; m 1 40 40 700; u 1 40 40 800",
       "drag16 m10,10 L+ m30,10 m40,40 L-"},
      {"lifted far away with no move between is a drag", "d 1 10 10 0; u 1 200 10 100",
       "drag16 m10,10 L+ m200,10 L-"},
      {"resting finger: the tap of a finger after it is a left click where it lands",
       "d 1 100 100 0; d 2 300 300 100; u 2 301 300 150; t 900; u 1 100 100 1000",
       "finger16 m301,300 L+ L-"},
      {"resting finger: the next finger's long press still turns",
       "d 1 100 100 0; d 2 300 300 100; t 599; t 600; u 2 300 300 700; u 1 100 100 900",
       "finger16 m300,300 R+ R-"},
      {"resting finger: the next finger's drag drags",
       "d 1 100 100 0; d 2 300 300 100; m 2 340 300 120; u 2 350 300 150; u 1 100 100 200",
       "drag16 m300,300 L+ m340,300 m350,300 L-"},
      {"a finger resting before the other lifts clicks nothing",
       "d 1 100 100 0; d 2 300 300 100; u 1 100 100 200; u 2 300 300 250",
       "finger16 m300,300 L+ L-"},
      {"a finger down during a drag rests; the drag goes on",
       "d 1 10 10 0; m 1 50 10 50; d 2 300 300 100; u 2 300 300 150; m 1 60 10 200; u 1 60 10 300",
       "drag16 m10,10 L+ m50,10 m60,10 L-"},
      {"a palm does nothing",
       "d 1 100 100 0; d 2 120 110 5; d 3 140 120 10; t 900; "
       "m 1 300 300 950; u 1 300 300 1000; u 2 120 110 1010; u 3 140 120 1020",
       ""},
      {"a palm during a drag lets the left go as no drag",
       "d 1 10 10 0; m 1 50 10 50; d 2 300 300 100; d 3 310 300 110; u 1 50 10 200; "
       "u 2 300 300 210; u 3 310 300 220",
       "drag16 m10,10 L+ m50,10 finger16 L-"},
      {"after a palm every finger up, the next one taps",
       "d 1 1 1 0; d 2 2 2 1; d 3 3 3 2; u 1 1 1 10; u 2 2 2 11; u 3 3 3 12; d 4 20 30 100; "
       "u 4 20 30 150",
       "finger16 m20,30 L+ L-"},
      {"after the first lifts, the next finger down is a first again",
       "d 1 100 100 0; u 1 100 100 50; d 7 100 100 100; u 7 100 100 150",
       "finger16 m100,100 L+ L- m100,100 L+ L-"},
      {"cancel during a drag lets the left go as no drag; the later lift does nothing",
       "d 1 10 10 0; m 1 50 10 50; c 60; u 1 80 10 100", "drag16 m10,10 L+ m50,10 finger16 L-"},
      {"cancel before anything was decided clicks nothing",
       "d 1 10 10 0; c 60; t 900; u 1 10 10 1000", ""},
      {"an unknown finger's move and lift do nothing", "m 4 1 1 0; u 4 1 1 10", ""},
      {"the long press across the clock's wrap", "d 1 1 1 4294967000; t 4294967499; t 204",
       "finger16 m1,1 R+ R-"},
      {"a mouse press ends a finger's pending long press and tap",
       "d 1 10 10 0; P; t 900; u 1 10 10 1000", "press"},
      {"the mouse after a finger is said once", "d 1 10 10 0; u 1 10 10 50; M; M; P",
       "finger16 m10,10 L+ L- mouse move move press"},
  };
  for (const GestureCase& c : cases) EXPECT_EQ(play(c.fingers), c.mouse) << c.name;
}

// Stillness is a physical size: 3 mm (12 CSS pixels), whatever the
// picture's scale; so is the drop tolerance, 4 mm (16 CSS pixels), never
// below 9 game pixels.
TEST(TouchGestures, StillnessAndToleranceFollowThePicturesScale) {
  // Finger positions are in game pixels, so the scale decides what counts as still. At 0.61, 16
  // game pixels are 9.76 on screen, under 12, while 22 are 13.42 and start a drag. At 192 dpi, 3
  // mm is about 22.7 pixels, so a drift of 22 is still a long press.
  struct Case {
    const char* name;
    double px_per_game, px_per_mm;
    const char* fingers;
    const char* mouse;
  } cases[] = {
      {"phone: a long press drifting 10 CSS pixels (16 game pixels) still turns", 0.61, kCssPxPerMm,
       "d 1 100 100 0; m 1 116 100 200; t 500", "finger27 m116,100 R+ R-"},
      {"phone: 13 CSS pixels (22 game pixels) is a drag", 0.61, kCssPxPerMm,
       "d 1 100 100 0; m 1 122 100 200; t 500", "drag27 m100,100 L+ m122,100"},
      {"tablet at 2x: 7 game pixels (14 CSS) is a drag", 2, kCssPxPerMm,
       "d 1 100 100 0; m 1 107 100 200", "drag9 m100,100 L+ m107,100"},
      {"tablet at 2x: 5 game pixels (10 CSS) is still", 2, kCssPxPerMm,
       "d 1 100 100 0; m 1 105 100 200; t 500", "finger9 m105,100 R+ R-"},
      {"a window at 1x on a 192 dpi display: 3 mm is 23 pixels", 1, 192 / 25.4,
       "d 1 100 100 0; m 1 122 100 200; t 500", "finger31 m122,100 R+ R-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(play(c.fingers, c.px_per_game, c.px_per_mm), c.mouse) << c.name;
}

TEST(TouchGestures, FingerToleranceInGamePixels) {
  struct Case {
    double px_per_game, px_per_mm;
    // The 4 mm are divided by the scale and rounded up, then raised to 9 if smaller: 16 / 0.61 =
    // 26.2 gives 27, and 16 / 2 = 8 gives 9. The row of zeros expects the same 16 as an unscaled
    // picture at the CSS density.
    int tolerance;
  } cases[] = {
      {1, kCssPxPerMm, 16},      {1.6, kCssPxPerMm, 10}, {0.61, kCssPxPerMm, 27},
      {0.8125, kCssPxPerMm, 20}, {2, kCssPxPerMm, 9},    {3, kCssPxPerMm, 9},
      {1, 192 / 25.4, 31},       {2, 192 / 25.4, 16},    {0, 0, 16},
  };
  for (const Case& c : cases) {
    TouchReader r;
    r.set_scale(c.px_per_game, c.px_per_mm);
    EXPECT_EQ(r.finger_tolerance(), c.tolerance)
        << c.px_per_game << " px per game px, " << c.px_per_mm << " px per mm";
  }
}

TEST(TouchGestures, DeliveryStopsAfterEachButtonChange) {
  TouchReader r;
  Words w(true);
  r.down(1, 10, 20, 0);
  r.up(1, 10, 20, 5);
  // The pointer kind, the move and the press come out in one call; the release is held back for
  // the next, so a caller can act on the press before it sees the button up.
  EXPECT_EQ(r.deliver(w), TouchReader::BUTTON);
  EXPECT_EQ(w.text, "finger16 m10,20 L+");
  EXPECT_TRUE(r.pending());
  EXPECT_EQ(r.deliver(w), TouchReader::BUTTON);
  EXPECT_EQ(w.text, "finger16 m10,20 L+ L-");
  EXPECT_FALSE(r.pending());
  EXPECT_EQ(r.deliver(w), TouchReader::NOTHING);
  r.down(1, 11, 20, 10);
  r.move(1, 40, 20, 20);
  r.deliver(w);  // the drag's press
  // The finger is still down, so no button follows the move and the call reports MOVED.
  EXPECT_EQ(r.deliver(w), TouchReader::MOVED);
}

TEST(TouchGestures, LongPressIsDueOnlyWhileAFingerWaits) {
  TouchReader r;
  // UINT32_MAX stands for no long press being due.
  EXPECT_EQ(r.next_due(), UINT32_MAX);
  r.down(1, 10, 10, 1000);
  EXPECT_EQ(r.next_due(), 1000u + TouchReader::kLongPressMs);
  // A backend sleeps until the press is due, or less when asked for less.
  EXPECT_EQ(r.sleep_ms(1100, 2000), 400u);
  // The earlier of the two times wins: 1200 comes before the press at 1500, so the sleep is 1200 -
  // 1100 = 100.
  EXPECT_EQ(r.sleep_ms(1100, 1200), 100u);
  EXPECT_EQ(r.sleep_ms(1600, 1700), 0u);  // overdue: tick at once
  // A tick exactly at the due time already fires. Nothing is delivered in this test, so the due
  // time follows the fingers and not the queue of events.
  r.tick(1500);
  EXPECT_EQ(r.next_due(), UINT32_MAX);  // fired
  // With no press waiting, only the caller's own limit counts: 1700 - 1600.
  EXPECT_EQ(r.sleep_ms(1600, 1700), 100u);
  r.up(1, 10, 10, 1600);
  r.down(2, 10, 10, 2000);
  r.move(2, 40, 10, 2100);  // a drag
  EXPECT_EQ(r.next_due(), UINT32_MAX);
  // Every finger must be up before the next part, or finger 3 would not count as a first one.
  r.up(2, 40, 10, 2200);
  r.down(3, 10, 10, 3000);
  r.down(4, 90, 90, 3100);  // the first now rests; the second may still turn
  // The due time moves from 3500 to 3600, counted from the second finger's landing.
  EXPECT_EQ(r.next_due(), 3100u + TouchReader::kLongPressMs);
  r.down(5, 190, 90, 3150);  // a palm
  EXPECT_EQ(r.next_due(), UINT32_MAX);
}

}  // namespace
