// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a headless input script: refused with the number of a line it
// has, or read into commands within their bounds, which then play out to
// their end without the clock ever going back.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/backend.h"
#include "platform/script.h"

namespace {

// Stands in for the game and checks each button and key code as it arrives. A quit and the
// script's own end share one counter, so a script that reports both, or one of them twice, is
// caught as well.
struct Counting : InputSink {
  int ends = 0;
  void pointer_moved(int, int) override {}
  void button_changed(int button, bool) override {
    if (button != BUTTON_LEFT && button != BUTTON_RIGHT && button != BUTTON_MIDDLE) std::abort();
  }
  void key_pressed(int code) override {
    if (code < 0 || code > 0xFFFF) std::abort();
  }
  void quit_requested() override { ++ends; }
  void script_ended() override { ++ends; }
};

bool in_bounds(const ScriptCommand& c, bool first) {
  switch (c.kind) {
    case ScriptCommand::Wait: return c.a >= 0 && c.a <= kLongestWaitMs;
    case ScriptCommand::Move: return c.a >= -10000 && c.a <= 10000 && c.b >= -10000 && c.b <= 10000;
    case ScriptCommand::Press:
    case ScriptCommand::Release:
      return c.a == BUTTON_LEFT || c.a == BUTTON_RIGHT || c.a == BUTTON_MIDDLE;
    case ScriptCommand::Key: return c.a > 0 && c.a <= 0xFFFF;
    case ScriptCommand::Shot: return !c.name.empty();
    case ScriptCommand::Quit: return true;
    // A seed counts only as the first command. A comment line before it does no harm, as the
    // position is that among the commands.
    case ScriptCommand::Seed: return first && c.a >= 0;
    case ScriptCommand::Source:
      return c.a >= SOURCE_MOUSE && c.a <= SOURCE_FINGER_DRAG && c.b >= kFingerToleranceMin &&
             c.b <= 200;
  }
  // Reached only by a kind that is none of the above, which counts as out of bounds.
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  ScriptError error{};
  // Starts at 1 because the last line may lack its newline: "a\nb" is two lines. "a\n" also counts
  // as two, so this is an upper limit.
  int lines = 1;
  for (char ch : text) lines += ch == '\n';
  if (!parse_script(text, commands, error)) {
    if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
    return 0;
  }
  int last_line = 0, shot_lines = 0;
  for (std::size_t k = 0; k < commands.size(); ++k) {
    const ScriptCommand& c = commands[k];
    // Line numbers may repeat, so one line may give several commands, but they may not go back.
    if (!in_bounds(c, k == 0) || c.line < last_line || c.line > lines) std::abort();
    last_line = c.line;
    shot_lines += c.kind == ScriptCommand::Shot;
  }
  // Played with the clock taken straight to each next input.
  int shots = 0;
  ScriptInput input(commands, [&shots](const std::string&) { ++shots; });
  Counting sink;
  std::uint32_t now = 0;
  // The step limit ends a script that keeps asking for more time. ends is then still 0 and the
  // check after the loop aborts.
  for (std::size_t step = 0; step < commands.size() + 3 && sink.ends == 0; ++step) {
    const std::uint32_t next = input.deliver(now, sink);
    // UINT32_MAX means that no further input is due. It must be tested before it is taken as a
    // time.
    if (next == UINT32_MAX) break;
    if (next < now) std::abort();
    now = next;
  }
  // Fewer shots than shot lines are accepted, since a quit can come before them; more would mean
  // that one was taken twice.
  if (sink.ends != 1 || shots > shot_lines) std::abort();
  return 0;
}
