// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script format: what the headless runner plays and what --record
// writes. One command a line:
//   wait MS | move X Y | press B | release B | click X Y [B] |
//   key esc|enter|space|C|0xHHHH | shot NAME | quit | seed N
// B is left, right or middle; C a letter or digit, typed on its own key;
// # starts a comment; seed, the clock's start in seconds, only first.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One parsed script line.
struct ScriptCommand {
  enum Kind { Wait, Move, Press, Release, Key, Shot, Quit, Seed } kind;
  int a = 0, b = 0;  // wait ms; move x y; press/release button bit; key code
  std::string name;  // shot
  int line = 0;
};

struct ScriptError {
  int line;
  std::string message;
};

// click expands to move, press, wait 30, release, wait 30. Returns false
// and fills `error` on the first malformed line.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

// The lines that give this input back when played.
std::string script_move(int x, int y);
std::string script_button(int button, bool down);
std::string script_key(int code);

// A session written as a script while it is played: each input on its own
// line, after a wait for the time that passed since the one before.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out) : out_(out) {}
  // The first lines: an optional comment and the clock's start.
  void begin(std::uint32_t seed, const std::string& comment = "");
  // One input at `t` on the game's clock.
  void input(std::uint32_t t, const std::string& line);
  // The game's own end follows the last input it was given; a replay must
  // not run out of script before it.
  void end();

 private:
  std::ostream& out_;
  std::uint32_t last_ = 0;
};
