// SPDX-License-Identifier: GPL-3.0-or-later
// The gesture reader: fingers in, mouse moves and buttons out.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Writes what reaches it as words: "m10,20" a move, "L+" "L-" "R+" "R-".
class Words : public InputSink {
 public:
  std::string text;
  void pointer_moved(int x, int y) override {
    add("m" + std::to_string(x) + "," + std::to_string(y));
  }
  void button_changed(int b, bool down) override {
    add(std::string(b == BUTTON_LEFT ? "L" : b == BUTTON_RIGHT ? "R" : "M") + (down ? "+" : "-"));
  }
  void key_pressed(int) override { add("key"); }
  void quit_requested() override { add("quit"); }
  void script_ended() override { add("end"); }

 private:
  void add(const std::string& w) { text += (text.empty() ? "" : " ") + w; }
};

// Feeds "d ID X Y T" (down), "m ID X Y T" (move), "u ID X Y T" (up),
// "t T" (tick), "c T" (cancel), separated by ';', and reads everything out.
std::string play(const char* fingers) {
  TouchReader r;
  Words w;
  std::stringstream all(fingers);
  std::string step;
  while (std::getline(all, step, ';')) {
    std::istringstream in(step);
    char op = 0;
    in >> op;
    long long id = 0;
    int x = 0, y = 0;
    std::uint32_t t = 0;
    if (op == 't' || op == 'c') {
      in >> t;
      if (op == 't')
        r.tick(t);
      else
        r.cancel(t);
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
    while (r.deliver(w) != TouchReader::NOTHING) {
    }
  }
  return w.text;
}

struct GestureCase {
  const char* name;
  const char* fingers;
  const char* mouse;
};

TEST(TouchGestures, FingersReadAsTheMouse) {
  const GestureCase cases[] = {
      {"tap: a left click where the finger lifts", "d 1 100 100 0; u 1 102 101 80",
       "m100,100 m102,101 L+ L-"},
      {"tap shorter than a frame", "d 1 5 6 0; u 1 5 6 1", "m5,6 L+ L-"},
      {"tap after a wobble within 8 pixels",
       "d 1 100 100 0; m 1 105 106 50; m 1 100 100 60; u 1 100 100 90", "m100,100 L+ L-"},
      {"long press: a right click at 500 ms, the lift clicks nothing",
       "d 1 50 60 0; t 499; t 500; u 1 52 60 700", "m50,60 R+ R- m52,60"},
      {"long press held still within 8 pixels", "d 1 50 60 0; m 1 55 65 200; t 500; u 1 55 65 600",
       "m50,60 R+ R- m55,65"},
      {"long press seen at the next finger event even without a tick",
       "d 1 0 0 0; m 1 30 0 600; u 1 30 0 700", "m0,0 R+ R- m30,0"},
      {"after a long press the finger steers the pointer with no button",
       "d 1 10 10 0; t 500; m 1 200 100 600; m 1 300 100 650; u 1 300 100 700",
       "m10,10 R+ R- m200,100 m300,100"},
      {"drag: pressed where it began, moved, let go where it ends",
       "d 1 10 10 0; m 1 15 16 100; m 1 20 10 150; t 600; m 1 40 40 700; u 1 40 40 800",
       "m10,10 L+ m20,10 m40,40 L-"},
      {"lifted far away with no move between is a drag", "d 1 10 10 0; u 1 200 10 100",
       "m10,10 L+ m200,10 L-"},
      {"second finger's tap while the first is down: a right click, the first clicks nothing",
       "d 1 100 100 0; d 2 300 300 100; u 2 301 300 150; t 900; u 1 100 100 1000",
       "m100,100 R+ R-"},
      {"second finger's tap during a drag lets the left go first",
       "d 1 10 10 0; m 1 50 10 50; d 2 300 300 100; u 2 300 300 150; m 1 60 10 200; u 1 60 10 300",
       "m10,10 L+ m50,10 L- R+ R- m60,10"},
      {"second finger that moves is no tap",
       "d 1 100 100 0; d 2 300 300 100; m 2 340 300 120; u 2 340 300 150; u 1 100 100 200",
       "m100,100"},
      {"second finger still down when the first lifts clicks nothing",
       "d 1 100 100 0; d 2 300 300 100; u 1 100 100 200; u 2 300 300 250", "m100,100"},
      {"a third finger is ignored",
       "d 1 100 100 0; d 2 300 300 10; d 3 400 400 20; u 3 400 400 30; m 3 0 0 40", "m100,100"},
      {"after the first lifts, the next finger down is a first again",
       "d 1 100 100 0; u 1 100 100 50; d 7 20 30 100; u 7 20 30 150",
       "m100,100 L+ L- m20,30 L+ L-"},
      {"cancel during a drag lets the left go; the later lift does nothing",
       "d 1 10 10 0; m 1 50 10 50; c 60; u 1 80 10 100", "m10,10 L+ m50,10 L-"},
      {"cancel before anything was decided clicks nothing",
       "d 1 10 10 0; c 60; t 900; u 1 10 10 1000", "m10,10"},
      {"an unknown finger's move and lift do nothing", "m 4 1 1 0; u 4 1 1 10", ""},
      {"the long press across the clock's wrap", "d 1 1 1 4294967000; t 4294967499; t 204",
       "m1,1 R+ R-"},
  };
  for (const GestureCase& c : cases) EXPECT_EQ(play(c.fingers), c.mouse) << c.name;
}

TEST(TouchGestures, DeliveryStopsAfterEachButtonChange) {
  TouchReader r;
  Words w;
  r.down(1, 10, 20, 0);
  r.up(1, 10, 20, 5);
  EXPECT_EQ(r.deliver(w), TouchReader::BUTTON);
  EXPECT_EQ(w.text, "m10,20 L+");
  EXPECT_TRUE(r.pending());
  EXPECT_EQ(r.deliver(w), TouchReader::BUTTON);
  EXPECT_EQ(w.text, "m10,20 L+ L-");
  EXPECT_FALSE(r.pending());
  EXPECT_EQ(r.deliver(w), TouchReader::NOTHING);
  r.down(1, 11, 20, 10);
  EXPECT_EQ(r.deliver(w), TouchReader::MOVED);
}

TEST(TouchGestures, LongPressIsDueOnlyWhileAFingerWaits) {
  TouchReader r;
  EXPECT_EQ(r.next_due(), UINT32_MAX);
  r.down(1, 10, 10, 1000);
  EXPECT_EQ(r.next_due(), 1000u + TouchReader::kLongPressMs);
  // A backend sleeps until the press is due, or less when asked for less.
  EXPECT_EQ(r.sleep_ms(1100, 2000), 400u);
  EXPECT_EQ(r.sleep_ms(1100, 1200), 100u);
  EXPECT_EQ(r.sleep_ms(1600, 1700), 0u);  // overdue: tick at once
  r.tick(1500);
  EXPECT_EQ(r.next_due(), UINT32_MAX);  // fired
  EXPECT_EQ(r.sleep_ms(1600, 1700), 100u);
  r.up(1, 10, 10, 1600);
  r.down(2, 10, 10, 2000);
  r.move(2, 40, 10, 2100);  // a drag
  EXPECT_EQ(r.next_due(), UINT32_MAX);
  r.up(2, 40, 10, 2200);
  r.down(3, 10, 10, 3000);
  r.down(4, 90, 90, 3100);  // two fingers
  EXPECT_EQ(r.next_due(), UINT32_MAX);
}

}  // namespace
