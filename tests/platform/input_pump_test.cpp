// SPDX-License-Identifier: GPL-3.0-or-later
// The pump under the window and the browser: it stops after a button
// change, lets held buttons go when the host takes the mouse away, and
// sleeps only as long as the game and the fingers allow.
#include "platform/input_pump.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/words.h"

namespace {

// A host with a queue of events and a clock that moves only by waiting.
class FakeHost : public InputPump::Host {
 public:
  explicit FakeHost(InputPump& p) : pump_(p) {}
  std::uint32_t now = 1000;
  std::vector<std::uint32_t> waits;

  void press(int x, int y, int b, bool down) {
    events_.push_back([=, this](InputSink& s) { return pump_.button(s, x, y, b, down); });
  }
  void finger_up(int x, int y) {
    events_.push_back([=, this](InputSink&) {
      pump_.touch().up(1, x, y, now);
      return InputPump::IGNORED;
    });
  }
  void blur() {
    events_.push_back([this](InputSink& s) { return pump_.focus_lost(s); });
  }
  void finger_down(int x, int y) {
    events_.push_back([=, this](InputSink&) {
      pump_.touch().down(1, x, y, now);
      return InputPump::IGNORED;
    });
  }
  void finger_move(int x, int y) {
    events_.push_back([=, this](InputSink&) {
      pump_.touch().move(1, x, y, now);
      return InputPump::IGNORED;
    });
  }

  std::uint32_t now_ms() override { return now; }
  InputPump::Event next_event(InputSink& sink) override {
    if (events_.empty()) return InputPump::NONE_LEFT;
    auto e = events_.front();
    events_.pop_front();
    return e(sink);
  }
  void wait(std::uint32_t ms) override {
    waits.push_back(ms);
    now += ms;
  }

 private:
  InputPump& pump_;
  std::deque<std::function<InputPump::Event(InputSink&)>> events_;
};

struct InputPumpTest : ::testing::Test {
  InputPump pump;
  FakeHost host{pump};
  Words sink;
  void pump_now() { pump.pump(host, sink, host.now); }
};

TEST_F(InputPumpTest, StopsAfterEachButtonChange) {
  host.press(10, 20, BUTTON_LEFT, true);
  host.press(10, 20, BUTTON_LEFT, false);
  host.press(30, 40, BUTTON_RIGHT, true);
  pump_now();
  EXPECT_EQ(sink.text, "m10,20 L+");
  pump_now();
  EXPECT_EQ(sink.text, "m10,20 L+ m10,20 L-");
  pump_now();
  EXPECT_EQ(sink.text, "m10,20 L+ m10,20 L- m30,40 R+");
}

TEST_F(InputPumpTest, AButtonReportedTwiceChangesOnce) {
  host.press(1, 2, BUTTON_LEFT, true);
  host.press(3, 4, BUTTON_LEFT, true);
  host.press(5, 6, BUTTON_LEFT, false);
  host.press(7, 8, BUTTON_LEFT, false);
  for (int i = 0; i < 4; ++i) pump_now();
  EXPECT_EQ(sink.text, "m1,2 L+ m3,4 m5,6 L- m7,8");
}

TEST_F(InputPumpTest, LosingFocusLetsGoOfEveryHeldButtonOnce) {
  host.press(10, 20, BUTTON_LEFT, true);
  host.press(10, 20, BUTTON_RIGHT, true);
  host.blur();
  host.press(10, 20, BUTTON_LEFT, false);  // the release the host sends late
  for (int i = 0; i < 4; ++i) pump_now();
  EXPECT_EQ(sink.text, "m10,20 L+ m10,20 R+ L- R- m10,20");
}

TEST_F(InputPumpTest, LosingFocusWithNothingHeldSaysNothing) {
  host.blur();
  host.blur();
  pump_now();
  EXPECT_EQ(sink.text, "");
}

TEST_F(InputPumpTest, LosingFocusLetsGoOfAFingerDrag) {
  host.finger_down(100, 200);
  host.finger_move(150, 200);  // a drag: the left button goes down
  host.blur();
  for (int i = 0; i < 3; ++i) pump_now();
  EXPECT_EQ(sink.text, "m100,200 L+ m150,200 L-");
  // The finger is gone: nothing more comes of it.
  pump.pump(host, sink, host.now + 2000);
  EXPECT_EQ(sink.text, "m100,200 L+ m150,200 L-");
}

// The mouse's held button, let go when focus is lost, is the mouse's even
// when a finger tapped last: a finger's lift never lets the mouse's go.
TEST_F(InputPumpTest, LosingFocusLetsTheMousesButtonGoAsTheMouses) {
  struct Sources : InputSink {
    std::string text;
    void pointer_moved(int, int) override {}
    void button_changed(int, bool down) override { text += down ? "+" : "-"; }
    void key_pressed(int) override {}
    void quit_requested() override {}
    void script_ended() override {}
    void pointer_source(int source, int) override {
      text += source == SOURCE_MOUSE ? " mouse" : " finger";
    }
  } sources;
  host.press(10, 20, BUTTON_LEFT, true);
  host.finger_down(100, 200);
  host.finger_up(100, 200);  // a tap: its press and release come as a finger's
  host.blur();
  for (int i = 0; i < 5; ++i) pump.pump(host, sources, host.now);
  EXPECT_EQ(sources.text, "+ finger+- mouse-");
}

TEST_F(InputPumpTest, WaitsUntilItsTimeWhenNothingComes) {
  pump.pump(host, sink, host.now + 250);
  EXPECT_EQ(sink.text, "");
  EXPECT_EQ(host.now, 1250u);
  pump.pump(host, sink, host.now);  // a time already come never waits
  EXPECT_EQ(host.now, 1250u);
}

TEST_F(InputPumpTest, WakesForAFingerHeldStill) {
  host.finger_down(100, 200);
  pump_now();
  // The drag's press is not made until the finger moves or is held: only
  // the long press, a right click, comes of it.
  std::uint32_t until = host.now + 10000;
  while (sink.text.find("R-") == std::string::npos && std::int32_t(host.now - until) < 0)
    pump.pump(host, sink, until);
  EXPECT_EQ(sink.text, "m100,200 R+ R-");
  ASSERT_FALSE(host.waits.empty());
  EXPECT_LE(host.waits.front(), TouchReader::kLongPressMs);
}

}  // namespace
