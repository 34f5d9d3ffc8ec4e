// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fingers read as the mouse the game knows. A tap is a left click where the
// finger is; a long press (the finger held still) or a second finger's tap
// while the first is down is a right click, which turns a lifted piece; a
// drag moves the pointer with the left button down. Pure code: the backends
// feed it their fingers in screen pixels with their clock, and ask it for
// what fell due when they pump.
#include <cstdint>
#include <deque>

#include "platform/backend.h"

class TouchReader {
 public:
  static constexpr std::uint32_t kLongPressMs = 500;
  static constexpr int kStillPx = 8;  // a finger this close to where it went down has not moved

  void down(long long id, int x, int y, std::uint32_t now);
  void move(long long id, int x, int y, std::uint32_t now);
  void up(long long id, int x, int y, std::uint32_t now);
  // Every finger lost at once (the window lost focus, the browser took the
  // gesture): a button held is let go, nothing is clicked.
  void cancel(std::uint32_t now);
  // Fires the long press once its time has come.
  void tick(std::uint32_t now);
  // When tick has something to do; UINT32_MAX when nothing waits.
  std::uint32_t next_due() const;
  // How long a backend may sleep from now before `until`, waking in time
  // for a finger held still to become a right click.
  std::uint32_t sleep_ms(std::uint32_t now, std::uint32_t until) const;

  enum Delivered { NOTHING, MOVED, BUTTON };
  // Hands what the fingers did to the sink, up to and including the first
  // button change, so that the game reads a quick tap's press before its
  // release. Call again for the rest.
  Delivered deliver(InputSink& sink);
  bool pending() const { return !out_.empty(); }

 private:
  struct Out {
    enum Kind { Move, Button } kind;
    int a, b;  // x y, or button down
  };
  struct Finger {
    bool on = false;
    long long id = 0;
    int x0 = 0, y0 = 0, x = 0, y = 0;
    std::uint32_t t0 = 0;
    bool moved = false;  // went further than kStillPx from where it went down
  };
  // What the first finger is doing.
  enum Phase { WAITING, DRAGGING, SPENT };

  void moved_to(Finger& f, int x, int y);
  void pointer(int x, int y);
  void button(int b, bool down);
  void right_click();

  Finger first_, second_;
  Phase phase_ = WAITING;
  bool left_down_ = false;
  int px_ = -1, py_ = -1;  // where the pointer was last sent
  std::deque<Out> out_;
};
