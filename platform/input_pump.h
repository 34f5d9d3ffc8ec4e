// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pump that the window and the browser share: it waits for the host's
// input until the game's time is up, hands it to the game but stops after a
// button went down or up (the game must read a quick tap's press before its
// release), keeps which buttons are down, lets them go when the host takes
// the mouse away, and feeds the fingers through the gesture reader. Each
// backend says only how to read and wait for its host's events.
#include <cstdint>

#include "platform/backend.h"
#include "platform/touch.h"

class InputPump {
 public:
  // What one of the host's events came to.
  enum Event { NONE_LEFT, IGNORED, DELIVERED, BUTTON_CHANGED };

  class Host {
   public:
    virtual ~Host() = default;
    virtual std::uint32_t now_ms() = 0;
    // Hands the host's next queued event to the sink (through the pump's
    // mouse_moved, button, focus_lost and touch()); NONE_LEFT when none is queued.
    virtual Event next_event(InputSink& sink) = 0;
    // Sleeps up to `ms`, waking early when input arrives.
    virtual void wait(std::uint32_t ms) = 0;
  };

  // Delivers pending input, waiting for it until `until_ms` at the latest;
  // returns once something reached the sink.
  void pump(Host& host, InputSink& sink, std::uint32_t until_ms);

  // The mouse moved to screen pixel (x, y).
  Event mouse_moved(InputSink& sink, int x, int y);
  // A mouse button at screen pixel (x, y): the pointer moves there, and the
  // button changes unless it already was so. Button 0, one the game does
  // not know, only moves the pointer.
  Event button(InputSink& sink, int x, int y, int button, bool down);
  // The host took the keyboard and mouse away: a button let go elsewhere
  // would stay down for ever, so every one held is let go, fingers too.
  Event focus_lost(InputSink& sink);

  TouchReader& touch() { return touch_; }

 private:
  bool drain(Host& host, InputSink& sink);

  int buttons_ = 0;
  TouchReader touch_;
};
