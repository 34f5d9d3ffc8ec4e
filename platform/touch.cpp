// SPDX-License-Identifier: GPL-3.0-or-later
// The fingers' reader: taps, long presses, second fingers and drags as
// mouse input.
#include "platform/touch.h"

#include <algorithm>

void TouchReader::pointer(int x, int y) {
  if (x == px_ && y == py_) return;
  px_ = x;
  py_ = y;
  out_.push_back({Out::Move, x, y});
}

void TouchReader::button(int b, bool down) { out_.push_back({Out::Button, b, down ? 1 : 0}); }

void TouchReader::right_click() {
  button(BUTTON_RIGHT, true);
  button(BUTTON_RIGHT, false);
}

void TouchReader::moved_to(Finger& f, int x, int y) {
  f.x = x;
  f.y = y;
  int dx = x - f.x0, dy = y - f.y0;
  if (dx * dx + dy * dy > kStillPx * kStillPx) f.moved = true;
}

void TouchReader::down(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  if (!first_.on) {
    first_ = Finger{true, id, x, y, x, y, now, false};
    phase_ = WAITING;
    pointer(x, y);
  } else if (!second_.on && id != first_.id) {
    second_ = Finger{true, id, x, y, x, y, now, false};
    // Two fingers are no tap and no long press of the first.
    if (phase_ == WAITING) phase_ = SPENT;
  }
}

void TouchReader::move(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  if (first_.on && id == first_.id) {
    moved_to(first_, x, y);
    if (phase_ == WAITING && first_.moved) {
      // The press belongs where the drag began: a drag from a menu box
      // chooses that box.
      button(BUTTON_LEFT, true);
      left_down_ = true;
      phase_ = DRAGGING;
    }
    if (phase_ != WAITING) pointer(x, y);
  } else if (second_.on && id == second_.id) {
    moved_to(second_, x, y);
  }
}

void TouchReader::up(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  if (first_.on && id == first_.id) {
    moved_to(first_, x, y);
    if (phase_ == WAITING && !first_.moved) {
      pointer(x, y);
      button(BUTTON_LEFT, true);
      button(BUTTON_LEFT, false);
    } else if (phase_ == WAITING) {
      // Lifted far from where it went down with no move seen between: a
      // drag all the same.
      button(BUTTON_LEFT, true);
      pointer(x, y);
      button(BUTTON_LEFT, false);
    } else {
      pointer(x, y);
      if (left_down_) button(BUTTON_LEFT, false);
    }
    left_down_ = false;
    first_.on = false;
    // A second finger still down is no longer a tap beside the first.
    second_.on = false;
  } else if (second_.on && id == second_.id) {
    moved_to(second_, x, y);
    if (!second_.moved) {
      // The game turns a piece on the right button alone.
      if (left_down_) button(BUTTON_LEFT, false);
      left_down_ = false;
      right_click();
    }
    second_.on = false;
  }
}

void TouchReader::cancel(std::uint32_t) {
  if (left_down_) button(BUTTON_LEFT, false);
  left_down_ = false;
  first_.on = false;
  second_.on = false;
  phase_ = WAITING;
}

void TouchReader::tick(std::uint32_t now) {
  if (first_.on && phase_ == WAITING &&
      std::int32_t(now - first_.t0) >= std::int32_t(kLongPressMs)) {
    right_click();
    phase_ = SPENT;
  }
}

std::uint32_t TouchReader::next_due() const {
  if (first_.on && phase_ == WAITING) return first_.t0 + kLongPressMs;
  return UINT32_MAX;
}

std::uint32_t TouchReader::sleep_ms(std::uint32_t now, std::uint32_t until) const {
  std::uint32_t wait = std::int32_t(until - now) > 0 ? until - now : 0;
  std::uint32_t due = next_due();
  if (due != UINT32_MAX) wait = std::min(wait, std::uint32_t(std::max(0, std::int32_t(due - now))));
  return wait;
}

TouchReader::Delivered TouchReader::deliver(InputSink& sink) {
  Delivered d = NOTHING;
  while (!out_.empty()) {
    Out o = out_.front();
    out_.pop_front();
    if (o.kind == Out::Move) {
      sink.pointer_moved(o.a, o.b);
      d = MOVED;
    } else {
      sink.button_changed(o.a, o.b != 0);
      return BUTTON;
    }
  }
  return d;
}
