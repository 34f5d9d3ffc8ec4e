// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless backend: a virtual clock that runs only when the game waits,
// input from a script or from a test's own player, screenshots as PNG,
// the spoken prompts as a log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"
#include "platform/voice.h"

// Input over virtual time.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Delivers what is due at `now` into the sink and returns the time of the
  // next input, or UINT32_MAX when nothing more is scheduled.
  virtual std::uint32_t deliver(std::uint32_t now, InputSink& sink) = 0;
};

// Runs a script: read a line at a time as it is played, or parsed before.
// `on_shot` is called for "shot NAME".
class ScriptInput : public InputSource {
 public:
  ScriptInput(ScriptReader script, std::function<void(const std::string&)> on_shot);
  ScriptInput(std::vector<ScriptCommand> commands, std::function<void(const std::string&)> on_shot);
  std::uint32_t deliver(std::uint32_t now, InputSink& sink) override;

 private:
  bool next(ScriptCommand& c);
  ScriptReader script_;
  std::vector<ScriptCommand> commands_;
  std::function<void(const std::string&)> on_shot_;
  std::size_t next_ = 0;
  std::uint32_t ready_at_ = 0;  // when the next command may run
  bool ending_ = false;
  static constexpr std::uint32_t kEndGraceMs = 100;
  static constexpr int kMostAtOnce = 1024;
};

// A test's own player: called whenever the game looks for input.
class FunctionInput : public InputSource {
 public:
  using Fn = std::function<std::uint32_t(std::uint32_t now, InputSink& sink)>;
  explicit FunctionInput(Fn fn) : fn_(std::move(fn)) {}
  std::uint32_t deliver(std::uint32_t now, InputSink& sink) override { return fn_(now, sink); }

 private:
  Fn fn_;
};

class HeadlessBackend : public Backend {
 public:
  // The clock starts at `start_seconds` of wall time (the random seed).
  HeadlessBackend(std::unique_ptr<InputSource> input, std::uint32_t start_seconds);
  void present(const Framebuffer& fb, const DirtyRect& dirty, const CursorState& cursor) override;
  void pump(InputSink& sink, std::uint32_t until_ms) override;
  std::uint32_t now_ms() override { return now_; }
  std::uint32_t wall_seconds() override { return start_seconds_ + now_ / 1000; }
  void warp_pointer(int x, int y) override;
  long frames_presented() const { return frames_; }
  const CursorState& last_cursor() const { return cursor_; }

 private:
  std::unique_ptr<InputSource> input_;
  std::uint32_t start_seconds_;
  std::uint32_t now_ = 0;
  std::uint32_t next_input_ = 0;
  long frames_ = 0;
  CursorState cursor_;
};

// Writes the framebuffer as a 640 x 480 palette PNG, into a new file or over
// a regular one. Returns false on failure, with the reason in `why`.
bool write_png(const std::string& path, const Framebuffer& fb, std::string* why = nullptr);

// The headless runner's voice: each prompt said, one line each, as
// "TIME ID WORDS" (the game's milliseconds, the prompt's id, its words),
// handed to `write`.
class SpeechLog : public Voice {
 public:
  explicit SpeechLog(std::function<bool(const std::string&)> write) : write_(std::move(write)) {}
  void speak(std::uint32_t game_ms, const std::string& id, const std::string& words) override;

 private:
  std::function<bool(const std::string&)> write_;
};
