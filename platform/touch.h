// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fingers read as the mouse the game knows. A tap is a left click where the
// finger lifts; a long press (the finger held still) is a right click, which
// turns a lifted piece; a drag presses where it began, moves the pointer
// with the left button down and lets go where it lifts. Only the finger
// that went down last acts: one resting on the glass before it does
// nothing, and three or more at once (a palm) do nothing at all. Pure code:
// the backends feed it their fingers in screen pixels with their clock and
// the picture's size on the screen, and ask it for what fell due when they
// pump.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"

class TouchReader {
 public:
  static constexpr std::uint32_t kLongPressMs = 500;
  // A finger this close to where it went down has not moved: 3 mm, at
  // least 12 device pixels.
  static constexpr double kStillMm = 3;
  static constexpr double kStillMinPx = 12;
  static constexpr std::size_t kPalm = 3;  // fingers down at once that are a hand, not a finger

  // How large the picture is on the screen: device pixels per game pixel
  // and per millimetre (the browser's CSS pixels: kCssPxPerMm). The
  // backends say it whenever the picture's fit changes.
  void set_scale(double device_px_per_game_px, double device_px_per_mm);
  // The stillness radius and the drop tolerance at the scale, in game pixels.
  double still_px() const { return still_px_; }
  int finger_tolerance() const { return tolerance_; }

  void down(long long id, int x, int y, std::uint32_t now);
  void move(long long id, int x, int y, std::uint32_t now);
  void up(long long id, int x, int y, std::uint32_t now);
  // Every finger lost at once (the window lost focus, the browser took the
  // gesture): a button held is let go, nothing is clicked or dropped.
  void cancel();
  // Fires the long press once its time has come.
  void tick(std::uint32_t now);
  // When tick has something to do; UINT32_MAX when nothing waits.
  std::uint32_t next_due() const;
  // How long a backend may sleep from now before `until`, waking in time
  // for a finger held still to become a right click.
  std::uint32_t sleep_ms(std::uint32_t now, std::uint32_t until) const;

  // The pump is about to hand the sink a mouse event: the sink hears that
  // the mouse is back, and a mouse press ends a finger's pending gesture
  // (its long press would click a second time).
  void mouse_input(InputSink& sink, bool press);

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
    int source;
  };
  struct Finger {
    long long id = 0;
    int x0 = 0, y0 = 0, x = 0, y = 0;
    std::uint32_t t0 = 0;
    bool moved = false;  // went further than the stillness radius from where it went down
  };
  // What the acting finger is doing. IGNORED: nothing more, until it lifts.
  enum Phase { WAITING, DRAGGING, SPENT, IGNORED };

  Finger* find(long long id);
  void moved_to(Finger& f, int x, int y);
  void pointer(int x, int y, int source, bool before_press = false);
  void button(int b, bool down, int source);
  void let_go();

  std::vector<Finger> fingers_;  // every finger on the glass
  bool acting_ = false;          // actor_ names a finger that is down
  long long actor_ = 0;
  Phase phase_ = WAITING;
  bool palm_ = false;  // until every finger has lifted
  bool left_down_ = false;
  int px_ = -1, py_ = -1;  // where the pointer was last sent
  double still_px_ = kStillMinPx;
  int tolerance_ = kFingerToleranceDefault;
  int sent_source_ = SOURCE_MOUSE;  // what the sink was told last
  int sent_tolerance_ = kFingerToleranceDefault;
  std::deque<Out> out_;
};
