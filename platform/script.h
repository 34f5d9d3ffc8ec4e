// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script format: what the headless runner plays and what --record
// writes. One command a line:
//   wait MS | move X Y | press B | release B | click X Y [B] |
//   key esc|enter|space|C|0xHHHH | shot NAME | quit | seed N |
//   finger [T] | finger-drag [T] | mouse
// B is left, right or middle; C a letter or digit, typed on its own key;
// # starts a comment; seed, the clock's start in seconds, only first. A
// wait is at most a day of the game's time. A byte order mark before the
// first line is passed over.
// finger: the moves and presses that follow are a finger's, with a drop
// tolerance of T game pixels (16 when not given); finger-drag: a finger's
// drag, whose press only takes and whose release drops; mouse: the mouse's
// again, as a script begins.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend.h"

// A finger's tolerance where a script gives none.
constexpr int kScriptFingerTolerance = kFingerToleranceDefault;

// One parsed script line.
struct ScriptCommand {
  enum Kind { Wait, Move, Press, Release, Key, Shot, Quit, Seed, Source } kind;
  int a = 0, b = 0;  // wait ms; move x y; press/release button bit; key code; source tolerance
  std::string name;  // shot
  int line = 0;
};

struct ScriptError {
  int line;
  std::string message;
};

// The longest wait a line may ask for: a day, in milliseconds.
constexpr int kLongestWaitMs = 24 * 60 * 60 * 1000;

// What checking a script found beside its errors.
struct ScriptSummary {
  bool seed_given = false;  // by a first `seed` line
  unsigned seed = 0;
  long shots = 0;  // shot lines
};

// A script read a line at a time as it is played, so that a long one costs
// its text and not a record for every command.
class ScriptReader {
 public:
  ScriptReader() = default;
  explicit ScriptReader(std::string text);
  // Reads every line once without keeping them: false with `error` at the
  // first malformed one, else true with what it found in `summary`.
  bool check(ScriptError& error, ScriptSummary& summary) const;
  // The next command (a click gives five), false at the end. Only for a
  // script that passed check; a malformed line ends it.
  bool next(ScriptCommand& out);

 private:
  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 0;
  bool started_ = false;        // a command was given: seed may no longer come
  ScriptCommand pending_[5]{};  // the rest of a click
  int pending_at_ = 0, pending_n_ = 0;
};

// The whole script at once, for the tests and tools: click expands to move,
// press, wait 30, release, wait 30. Returns false and fills `error` on the
// first malformed line.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

// The lines that give this input back when played.
std::string script_move(int x, int y);
std::string script_button(int button, bool down);
std::string script_key(int code);
std::string script_source(int source, int finger_tolerance);

// A session written as a script while it is played: each input on its own
// line, after a wait for the time that passed since the one before. What it
// writes goes to `write` a whole line at a time; once `write` fails, the
// recorder writes nothing more, so that what was kept stays whole lines.
class ScriptRecorder {
 public:
  using Writer = std::function<bool(const std::string& line)>;
  explicit ScriptRecorder(Writer write) : write_(std::move(write)) {}
  explicit ScriptRecorder(std::ostream& out);
  // The first lines: an optional comment and the clock's start.
  void begin(std::uint32_t seed, const std::string& comment = "");
  // One input at `t` on the game's clock.
  void input(std::uint32_t t, const std::string& line);
  // The game's own end follows the last input it was given; a replay must
  // not run out of script before it.
  void end();
  // False once a line could not be written.
  bool whole() const { return !stopped_; }
  // The lines written so far.
  long lines() const { return lines_; }

 private:
  void put(const std::string& line);
  Writer write_;
  std::uint32_t last_ = 0;
  bool stopped_ = false;
  long lines_ = 0;
};
