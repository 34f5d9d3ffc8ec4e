// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player for the headless tests: it acts only through the mouse and the
// keys, step after step, each step looking at the screen (or at what a
// screen shows, as a child looks at it) before it queues its input. What
// it did can be written down as a script for --script.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"

class Player {
 public:
  using Step = std::function<void(Player&)>;

  // Steps run one after another, each once the input before it is done;
  // `then` runs whenever the steps are used up and nothing is queued.
  std::vector<Step> steps;
  Step then;

  // Input, queued.
  void move(int x, int y) { q_.push_back({A::Move, x, y, 0}); }
  void press(int b) { q_.push_back({A::Press, b, 0, 0}); }
  void release(int b) { q_.push_back({A::Release, b, 0, 0}); }
  void key(int code) { q_.push_back({A::Key, code, 0, 0}); }
  void wait(int ms) { q_.push_back({A::Wait, 0, 0, ms}); }
  // What the moves and presses after it come from (SOURCE_MOUSE, ...).
  void source(int s, int tolerance = kScriptFingerTolerance) {
    q_.push_back({A::Source, s, tolerance, 0});
  }
  // Runs `fn` when the input before it has been delivered.
  void call(std::function<void()> fn) {
    q_.push_back({A::Call, 0, 0, 0});
    calls_.push_back(std::move(fn));
  }
  // Move, press, 30 ms, release, then time for the task to take it in.
  void click(int x, int y, int b = BUTTON_LEFT, int settle = 150) {
    move(x, y);
    press(b);
    wait(30);
    release(b);
    wait(settle);
  }
  // A click where the pointer is.
  void click_here(int b = BUTTON_LEFT, int settle = 150) {
    press(b);
    wait(30);
    release(b);
    wait(settle);
  }

  std::uint32_t now = 0;
  std::size_t step = 0;
  // When set, what the player did, as a script for --script.
  std::string* transcript = nullptr;
  // A step that finds the task not ready yet runs again at the next look.
  void again() { --step; }

  // The FunctionInput callback.
  std::uint32_t operator()(std::uint32_t t, InputSink& sink) {
    now = t;
    for (int guard = 0; guard < 1000; ++guard) {
      if (t < ready_) return ready_;
      if (q_.empty()) {
        if (step < steps.size()) {
          steps[step++](*this);
        } else if (then) {
          then(*this);
        }
        if (q_.empty()) return t + 10;  // nothing to do yet: look again soon
        continue;
      }
      Act a = q_.front();
      q_.pop_front();
      if (transcript) note(t, a);
      switch (a.kind) {
        case A::Move: sink.pointer_moved(a.a, a.b); break;
        case A::Press: sink.button_changed(a.a, true); break;
        case A::Release: sink.button_changed(a.a, false); break;
        case A::Key: sink.key_pressed(a.a); break;
        case A::Source: sink.pointer_source(a.a, a.b); break;
        case A::Wait: ready_ = t + std::uint32_t(a.ms); break;
        case A::Call: {
          auto fn = std::move(calls_.front());
          calls_.pop_front();
          fn();
          break;
        }
      }
    }
    return t + 10;
  }

 private:
  enum class A { Move, Press, Release, Key, Source, Wait, Call };
  struct Act {
    A kind;
    int a, b, ms;
  };
  std::deque<Act> q_;
  std::deque<std::function<void()>> calls_;
  std::uint32_t ready_ = 0;
  std::uint32_t noted_ = 0;

  void note(std::uint32_t t, const Act& a) {
    std::string line;
    switch (a.kind) {
      case A::Move: line = script_move(a.a, a.b); break;
      case A::Press: line = script_button(a.a, true); break;
      case A::Release: line = script_button(a.a, false); break;
      case A::Key: line = script_key(a.a); break;
      case A::Source: line = script_source(a.a, a.b); break;
      default: return;
    }
    if (t > noted_) *transcript += "wait " + std::to_string(t - noted_) + "\n";
    noted_ = t;
    *transcript += line + "\n";
  }
};
