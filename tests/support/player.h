// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' player: it acts only through the mouse, the fingers and the
// keys, one queued input after another, and between them it may look at
// the screen (or at what a screen shows, as a child looks at it): steps
// that decide what to queue next, waits until something holds, pictures
// kept by name. What it did can be written down as a script for --script.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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

  // Input, queued. Buttons are bits (BUTTON_LEFT | BUTTON_RIGHT presses
  // both, the left first; they are released the other way round).
  Player& move(int x, int y) { return push({A::Move, x, y}); }
  Player& press(int buttons);
  Player& release(int buttons);
  Player& key(int code) { return push({A::Key, code}); }
  Player& wait(std::uint32_t ms) { return push({A::Wait, 0, 0, ms}); }
  // What the moves and presses after it come from (SOURCE_MOUSE, ...).
  Player& source(int s, int tolerance = kScriptFingerTolerance) {
    return push({A::Source, s, tolerance});
  }
  // Lines of the script format (no seed).
  Player& script(const std::string& text);
  // Move, press, 30 ms, release, then time for the screen to take it in.
  Player& click(int x, int y, int b = BUTTON_LEFT, int settle = 150) {
    move(x, y);
    return click_here(b, settle);
  }
  // A click where the pointer is.
  Player& click_here(int b = BUTTON_LEFT, int settle = 150) {
    return press(b).wait(30).release(b).wait(std::uint32_t(settle));
  }

  // Runs `fn` when the input before it has been delivered.
  Player& call(std::function<void()> fn);
  // Waits until `ready` holds, asking every `every_ms`, at most
  // `timeout_ms` (then goes on, and the test's own checks fail).
  Player& until(std::function<bool()> ready, std::uint32_t timeout_ms = 5000,
                std::uint32_t every_ms = 5);
  // Keeps a copy of the screen as it is then.
  Player& shot(const std::string& name);
  // The script ends here: a screen still waiting for input ends the run.
  Player& end() { return push({A::End}); }
  // The window is closed: the game ends as the program would.
  Player& quit() { return push({A::Quit}); }

  // A picture kept by `shot`; a failure and a black screen if none was.
  const Framebuffer& shot_named(const std::string& name) const;

  std::uint32_t now = 0;
  std::size_t step = 0;
  // When set, what the player did, as a script for --script.
  std::string* transcript = nullptr;
  // A step that finds the screen not ready yet runs again at the next look.
  void again() { --step; }

  // The FunctionInput callback.
  std::uint32_t operator()(std::uint32_t t, InputSink& sink);

 private:
  enum class A { Move, Press, Release, Key, Source, Wait, Call, Until, Shot, End, Quit };
  struct Act {
    A kind;
    int a = 0, b = 0;
    std::uint32_t ms = 0;
    std::uint32_t every = 0;
    std::function<void()> fn;
    std::function<bool()> ready;
    std::string name;
  };
  std::deque<Act> q_;
  std::map<std::string, Framebuffer> shots_;
  std::uint32_t ready_ = 0;
  std::uint32_t until_since_ = UINT32_MAX;
  std::uint32_t noted_ = 0;
  bool ended_ = false;

  Player& push(Act a) {
    q_.push_back(std::move(a));
    return *this;
  }
  void note(std::uint32_t t, const Act& a);
};

// The player as a headless input (FunctionInput's function): a player
// given by name plays from where it is, so that its shots can be read after
// the run; one moved in is kept by the function.
using PlayerInput = std::function<std::uint32_t(std::uint32_t now, InputSink& sink)>;
PlayerInput as_input(Player& p);
PlayerInput as_input(Player&& p);
// The same, with `look` called every millisecond of the game's clock before
// the player acts: for tests that watch the screen as it changes.
PlayerInput watched(Player& p, std::function<void(std::uint32_t now)> look);

// A player for screens measured again and again: the pointer at (x, y),
// the left button going down and up every 40 ms of the game's clock while
// `pressing`, and `key`, while set, typed at every look (20 ms): a screen
// empties the keys as it is drawn, and some look at them only at times.
// The fields may change between rounds; `repeat_presses` makes it the
// player's `then`.
struct Presser {
  int x = 0, y = 0;
  bool pressing = true;
  int key = 0;
};
Player::Step repeat_presses(Presser& presser);
