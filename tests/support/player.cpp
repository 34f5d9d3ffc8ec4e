// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' player: its queue, its looks at the screen and its transcript.
#include "tests/support/player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"

namespace {
// Turns queued acts into input events as the clock moves on. The builder methods fill the queue;
// the call operator drains it, asks the next step (or `then`) for more when it runs empty, and
// returns the time at which it wants to be called again. Inputs are also written as script lines
// when a transcript is set.
constexpr int kButtons[] = {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE};
}  // namespace

Player& Player::press(int buttons) {
  for (int b : kButtons)
    if (buttons & b) push({A::Press, b});
  return *this;
}

// Goes through the buttons backwards, so left and right together are pressed left first and
// released right first.
Player& Player::release(int buttons) {
  for (int k = 2; k >= 0; --k)
    if (buttons & kButtons[k]) push({A::Release, kButtons[k]});
  return *this;
}

// The whole text is parsed before anything is queued, so a bad line fails the test and adds no
// acts.
Player& Player::script(const std::string& text) {
  std::vector<ScriptCommand> cmds;
  ScriptError error;
  if (!parse_script(text, cmds, error)) {
    ADD_FAILURE() << "script line " << error.line << ": " << error.message;
    return *this;
  }
  for (const ScriptCommand& c : cmds) {
    switch (c.kind) {
      case ScriptCommand::Wait: wait(std::uint32_t(c.a)); break;
      case ScriptCommand::Move: move(c.a, c.b); break;
      case ScriptCommand::Press: push({A::Press, c.a}); break;
      case ScriptCommand::Release: push({A::Release, c.a}); break;
      case ScriptCommand::Key: key(c.a); break;
      case ScriptCommand::Source: source(c.a, c.b); break;
      case ScriptCommand::Shot: shot(c.name); break;
      case ScriptCommand::Quit: quit(); break;
      case ScriptCommand::Seed: ADD_FAILURE() << "a seed is the run's, not the player's"; break;
    }
  }
  return *this;
}

Player& Player::call(std::function<void()> fn) {
  Act a{A::Call};
  a.fn = std::move(fn);
  return push(std::move(a));
}

Player& Player::until(std::function<bool()> ready, std::uint32_t timeout_ms,
                      std::uint32_t every_ms) {
  Act a{A::Until, 0, 0, timeout_ms, every_ms};
  a.ready = std::move(ready);
  return push(std::move(a));
}

Player& Player::shot(const std::string& name) {
  Act a{A::Shot};
  a.name = name;
  return push(std::move(a));
}

const Framebuffer& Player::shot_named(const std::string& name) const {
  auto it = shots_.find(name);
  if (it != shots_.end()) return it->second;
  ADD_FAILURE() << "no shot " << name;
  static const Framebuffer none{};
  return none;
}

std::uint32_t Player::operator()(std::uint32_t t, InputSink& sink) {
  now = t;
  // Bounds the work of one call: steps that keep queueing acts without a wait would otherwise hold
  // the clock still forever.
  for (int guard = 0; guard < 1000; ++guard) {
    if (ended_) return UINT32_MAX;
    if (t < ready_) return ready_;
    if (q_.empty()) {
      if (step < steps.size()) {
        // step has already moved on when the function runs, so each step is taken once unless
        // something sets step back.
        steps[step++](*this);
      } else if (then) {
        then(*this);
      }
      if (q_.empty()) return t + 10;  // nothing to do yet: look again soon
      continue;
    }
    Act& a = q_.front();
    if (a.kind == A::Until) {
      // UINT32_MAX means the wait has not begun; the timeout counts from the first look, not from
      // queueing.
      if (until_since_ == UINT32_MAX) until_since_ = t;
      // A timeout is no failure, the queue just goes on: with ms 100 and a first look at 500, the
      // act is dropped at 600 even if not ready.
      if (!a.ready() && t - until_since_ < a.ms) return t + a.every;
      until_since_ = UINT32_MAX;
      q_.pop_front();
      continue;
    }
    // Taken off the queue before it runs, because a called function may itself queue acts.
    Act act = std::move(a);
    q_.pop_front();
    if (transcript) note(t, act);
    switch (act.kind) {
      case A::Move: sink.pointer_moved(act.a, act.b); break;
      case A::Press: sink.button_changed(act.a, true); break;
      case A::Release: sink.button_changed(act.a, false); break;
      case A::Key: sink.key_pressed(act.a); break;
      case A::Source: sink.pointer_source(act.a, act.b); break;
      // Only sets the time; the loop's next turn sees t < ready_ and returns it.
      case A::Wait: ready_ = t + act.ms; break;
      case A::Call: act.fn(); break;
      case A::Shot: shots_[act.name] = platform_framebuffer(); break;
      case A::End:
      case A::Quit:
        ended_ = true;
        if (act.kind == A::End)
          sink.script_ended();
        else
          sink.quit_requested();
        return UINT32_MAX;
      case A::Until: break;
    }
  }
  return t + 10;
}

void Player::note(std::uint32_t t, const Act& a) {
  std::string line;
  switch (a.kind) {
    case A::Move: line = script_move(a.a, a.b); break;
    case A::Press: line = script_button(a.a, true); break;
    case A::Release: line = script_button(a.a, false); break;
    case A::Key: line = script_key(a.a); break;
    case A::Source: line = script_source(a.a, a.b); break;
    default: return;
  }
  // Time is written as the gap between inputs, whatever caused it: inputs at 100 and 140 give
  // "wait 40" before the second.
  if (t > noted_) *transcript += "wait " + std::to_string(t - noted_) + "\n";
  noted_ = t;
  *transcript += line + "\n";
}

// Keeps a reference, so p must outlive the returned input.
PlayerInput as_input(Player& p) {
  return [&p](std::uint32_t now, InputSink& sink) { return p(now, sink); };
}

PlayerInput as_input(Player&& p) {
  return [p = std::move(p)](std::uint32_t now, InputSink& sink) mutable { return p(now, sink); };
}

// Asking to be called again by now + 1 lets look run each millisecond, even while the player waits
// or after it has ended.
PlayerInput watched(Player& p, std::function<void(std::uint32_t)> look) {
  return [&p, look = std::move(look)](std::uint32_t now, InputSink& sink) {
    look(now);
    return std::min(p(now, sink), now + 1);
  };
}

// The button changes every 40 ms: at 60, 60 / 40 = 1 is odd and presses; at 80 it releases. The
// presser is read afresh in each step, so a test can change it midway, and it must outlive the
// step.
Player::Step repeat_presses(Presser& presser) {
  return [&presser](Player& p) {
    p.move(presser.x, presser.y);
    if (presser.pressing && (p.now / 40) % 2 == 1)
      p.press(BUTTON_LEFT);
    else
      p.release(BUTTON_LEFT);
    if (presser.key != 0) p.key(presser.key);
    p.wait(20);
  };
}
