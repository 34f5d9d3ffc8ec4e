// SPDX-License-Identifier: GPL-3.0-or-later
// The window's and the browser's input pump.
#include "platform/input_pump.h"

void InputPump::pump(Host& host, InputSink& sink, std::uint32_t until_ms) {
  if (drain(host, sink)) return;
  for (;;) {
    std::uint32_t now = host.now_ms();
    touch_.tick(now);
    if (touch_.pending()) {
      if (drain(host, sink)) return;
      continue;
    }
    if (std::int32_t(until_ms - now) <= 0) return;
    host.wait(touch_.sleep_ms(now, until_ms));
    if (drain(host, sink)) return;
  }
}

// True when something went to the sink.
bool InputPump::drain(Host& host, InputSink& sink) {
  bool delivered = false;
  for (;;) {
    // What the fingers did comes before the host's next event.
    if (TouchReader::Delivered t = touch_.deliver(sink); t != TouchReader::NOTHING) {
      if (t == TouchReader::BUTTON) return true;
      delivered = true;
    }
    switch (host.next_event(sink)) {
      case NONE_LEFT: return delivered;
      case IGNORED: break;
      case DELIVERED: delivered = true; break;
      case BUTTON_CHANGED: return true;
    }
  }
}

InputPump::Event InputPump::mouse_moved(InputSink& sink, int x, int y) {
  touch_.mouse_input(sink, false);
  sink.pointer_moved(x, y);
  return DELIVERED;
}

InputPump::Event InputPump::button(InputSink& sink, int x, int y, int b, bool down) {
  touch_.mouse_input(sink, down);
  sink.pointer_moved(x, y);
  if (!b || down == ((buttons_ & b) != 0)) return DELIVERED;
  buttons_ ^= b;
  sink.button_changed(b, down);
  return BUTTON_CHANGED;
}

InputPump::Event InputPump::focus_lost(InputSink& sink) {
  Event e = IGNORED;
  // The mouse's buttons go up as the mouse's, whatever a finger did last.
  if (buttons_) touch_.mouse_input(sink, false);
  for (int b : {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE})
    if (buttons_ & b) {
      sink.button_changed(b, false);
      e = BUTTON_CHANGED;
    }
  buttons_ = 0;
  touch_.cancel();  // its release comes before the next event
  return e;
}
