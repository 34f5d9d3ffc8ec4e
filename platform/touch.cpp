// SPDX-License-Identifier: GPL-3.0-or-later
// The fingers' reader: taps, long presses and drags of the acting finger
// as mouse input.
#include "platform/touch.h"

#include <algorithm>
#include <cmath>

void TouchReader::set_scale(double device_px_per_game_px, double device_px_per_mm) {
  if (!(device_px_per_game_px > 0)) device_px_per_game_px = 1;
  if (!(device_px_per_mm > 0)) device_px_per_mm = kCssPxPerMm;
  still_px_ = std::max(kStillMinPx, kStillMm * device_px_per_mm) / device_px_per_game_px;
  const double device = std::max(16.0, std::ceil(4 * device_px_per_mm - 1e-9));
  const int game = int(std::ceil(device / device_px_per_game_px - 1e-9));
  tolerance_ = std::clamp(game, kFingerToleranceMin, kFingerToleranceMax);
}

void TouchReader::pointer(int x, int y, int source, bool before_press) {
  // The game may have moved the pointer since (a mouse reset): a press
  // always says where it is.
  if (x == px_ && y == py_ && !before_press) return;
  px_ = x;
  py_ = y;
  out_.push_back({Out::Move, x, y, source});
}

void TouchReader::button(int b, bool down, int source) {
  out_.push_back({Out::Button, b, down ? 1 : 0, source});
}

// A drag lost, not ended: the left goes up as a plain finger's, which
// drops nothing.
void TouchReader::let_go() {
  if (left_down_) button(BUTTON_LEFT, false, SOURCE_FINGER);
  left_down_ = false;
}

TouchReader::Finger* TouchReader::find(long long id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void TouchReader::moved_to(Finger& f, int x, int y) {
  f.x = x;
  f.y = y;
  double dx = x - f.x0, dy = y - f.y0;
  if (dx * dx + dy * dy > still_px_ * still_px_) f.moved = true;
}

void TouchReader::down(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  if (find(id)) return;
  fingers_.push_back(Finger{id, x, y, x, y, now, false});
  if (fingers_.size() >= kPalm && !palm_) {
    // A hand on the glass: whatever the fingers began ends without effect.
    palm_ = true;
    let_go();
    acting_ = false;
    return;
  }
  if (palm_) return;
  // A dragging finger goes on; any other finger down before this one is
  // resting, and only the new one acts.
  if (acting_ && phase_ == DRAGGING) return;
  acting_ = true;
  actor_ = id;
  phase_ = WAITING;
}

void TouchReader::move(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  Finger* f = find(id);
  if (!f) return;
  moved_to(*f, x, y);
  if (palm_ || !acting_ || id != actor_) return;
  if (phase_ == WAITING && f->moved) {
    // The press belongs where the drag began: a drag from a piece takes it.
    pointer(f->x0, f->y0, SOURCE_FINGER_DRAG, true);
    button(BUTTON_LEFT, true, SOURCE_FINGER_DRAG);
    left_down_ = true;
    phase_ = DRAGGING;
  }
  if (phase_ == DRAGGING) pointer(x, y, SOURCE_FINGER_DRAG);
  // After a long press the finger steers the pointer with no button.
  if (phase_ == SPENT) pointer(x, y, SOURCE_FINGER);
}

void TouchReader::up(long long id, int x, int y, std::uint32_t now) {
  tick(now);
  Finger* f = find(id);
  if (!f) return;
  moved_to(*f, x, y);
  const Finger lifted = *f;
  fingers_.erase(fingers_.begin() + (f - fingers_.data()));
  if (palm_) {
    if (fingers_.empty()) palm_ = false;
    return;
  }
  if (!acting_ || id != actor_) return;
  acting_ = false;
  switch (phase_) {
    case WAITING:
      if (!lifted.moved) {
        pointer(x, y, SOURCE_FINGER, true);
        button(BUTTON_LEFT, true, SOURCE_FINGER);
        button(BUTTON_LEFT, false, SOURCE_FINGER);
      } else {
        // Lifted far from where it went down with no move seen between: a
        // drag all the same.
        pointer(lifted.x0, lifted.y0, SOURCE_FINGER_DRAG, true);
        button(BUTTON_LEFT, true, SOURCE_FINGER_DRAG);
        pointer(x, y, SOURCE_FINGER_DRAG);
        button(BUTTON_LEFT, false, SOURCE_FINGER_DRAG);
      }
      break;
    case DRAGGING:
      pointer(x, y, SOURCE_FINGER_DRAG);
      if (left_down_) button(BUTTON_LEFT, false, SOURCE_FINGER_DRAG);
      left_down_ = false;
      break;
    case SPENT: pointer(x, y, SOURCE_FINGER); break;
    case IGNORED: break;
  }
}

void TouchReader::cancel() {
  let_go();
  fingers_.clear();
  acting_ = false;
  palm_ = false;
  phase_ = WAITING;
}

void TouchReader::tick(std::uint32_t now) {
  if (!acting_ || palm_ || phase_ != WAITING) return;
  const Finger* f = find(actor_);
  if (!f || std::int32_t(now - f->t0) < std::int32_t(kLongPressMs)) return;
  pointer(f->x, f->y, SOURCE_FINGER, true);
  button(BUTTON_RIGHT, true, SOURCE_FINGER);
  button(BUTTON_RIGHT, false, SOURCE_FINGER);
  phase_ = SPENT;
}

std::uint32_t TouchReader::next_due() const {
  if (!acting_ || palm_ || phase_ != WAITING) return UINT32_MAX;
  for (const Finger& f : fingers_)
    if (f.id == actor_) return f.t0 + kLongPressMs;
  return UINT32_MAX;
}

std::uint32_t TouchReader::sleep_ms(std::uint32_t now, std::uint32_t until) const {
  std::uint32_t wait = std::int32_t(until - now) > 0 ? until - now : 0;
  std::uint32_t due = next_due();
  if (due != UINT32_MAX) wait = std::min(wait, std::uint32_t(std::max(0, std::int32_t(due - now))));
  return wait;
}

void TouchReader::mouse_input(InputSink& sink, bool press) {
  if (press && acting_ && phase_ == WAITING) phase_ = IGNORED;
  px_ = py_ = -1;  // the mouse moved the pointer
  if (sent_source_ == SOURCE_MOUSE) return;
  sink.pointer_source(SOURCE_MOUSE, tolerance_);
  sent_source_ = SOURCE_MOUSE;
  sent_tolerance_ = tolerance_;
}

TouchReader::Delivered TouchReader::deliver(InputSink& sink) {
  Delivered d = NOTHING;
  while (!out_.empty()) {
    Out o = out_.front();
    out_.pop_front();
    if (o.source != sent_source_ || tolerance_ != sent_tolerance_) {
      sink.pointer_source(o.source, tolerance_);
      sent_source_ = o.source;
      sent_tolerance_ = tolerance_;
    }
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
