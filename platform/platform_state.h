// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform object that the platform's parts share: its lifetime and
// pacing, the input, and the old libraries' services. Nothing outside
// platform/ includes this header.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound_file.h"
#include "platform/voice.h"

namespace platform_internal {

// Where the backends' input lands once its time is settled.
class Sink : public InputSink {
 public:
  void pointer_moved(int x, int y) override;
  void button_changed(int button, bool down) override;
  void key_pressed(int code) override;
  void quit_requested() override;
  void script_ended() override;
  void pointer_source(int source, int finger_tolerance) override;
};

// What a backend delivers during one wait, applied once the wait's time is
// settled: input is always taken at the end of an interval of time, so a
// recorded session replays exactly.
struct Event {
  enum Kind { Move, Button, Key, Quit, ScriptEnd, Source } kind;
  int a = 0, b = 0;
};

class Buffer : public InputSink {
 public:
  std::vector<Event> events;
  void pointer_moved(int x, int y) override { events.push_back({Event::Move, x, y}); }
  void button_changed(int button, bool down) override {
    events.push_back({Event::Button, button, down ? 1 : 0});
  }
  void key_pressed(int code) override { events.push_back({Event::Key, code, 0}); }
  void quit_requested() override { events.push_back({Event::Quit}); }
  void script_ended() override { events.push_back({Event::ScriptEnd}); }
  void pointer_source(int source, int finger_tolerance) override {
    events.push_back({Event::Source, source, finger_tolerance});
  }
};

// Image buffers handed out by farmalloc: freed with the platform.
struct BlockMemory {
  std::map<void*, std::size_t> sizes;
  std::size_t bytes = 0, peak = 0;
  bool fail = false;  // every request fails
  BlockMemory() = default;
  BlockMemory(const BlockMemory&) = delete;
  BlockMemory& operator=(const BlockMemory&) = delete;
  ~BlockMemory();
};

// Showing frames at the display's rate and letting the game's own clock
// run only while it waits.
struct Pacing {
  DirtyRect dirty;
  DirtyRect touched;         // since platform_touched_reset, presents or not
  CursorState shown_cursor;  // as last presented
  double next_frame_ms = 0;
  double frame_ms = 16.667;
  long pending_px = 0;  // drawing not yet paid for with time
  long px_per_frame = 600000;
  // The game's clock stands still while the game draws and moves on only
  // when the game waits. offset maps it onto the backend's clock.
  std::uint32_t vnow = 0;
  std::int64_t offset = 0;
  std::uint32_t read_end = 0;     // the clock when the last reading returned
  std::uint64_t inputs = 0;       // every input the backends delivered so far
  std::uint64_t inputs_read = 0;  // ... when the last reading began
  double idle_ms = 0;             // how long a reading that finds nothing to do waits
};

// What the user did, as the game's mouse and keyboard calls find it.
struct Input {
  MouseDriverState mouse;
  std::deque<int> keys;
  int pending_scan = -1;  // getch's second half of an extended key
  bool exit_pending = false;
  int exit_status = 0;
  std::uint32_t last_read = 0;  // when the game last looked at the mouse or keys
  Sink sink;
  Buffer buffer;
  std::function<void(std::uint32_t, const char*)> recorder;
};

// The sounds of the data folder and whether they are heard.
struct Sounds {
  SoundBank bank;  // empty when the data folder has no sound file
  bool muted = false;
  std::function<void(std::uint32_t, const char*)> log;
};

// The spoken prompts: the voice, and what was said when.
struct SpeechState {
  std::unique_ptr<Voice> voice;
  int last = -1;                         // the prompt said last
  std::string id, words;                 // ... as it was said
  std::map<int, std::uint32_t> said_at;  // the game's clock when each was said last
};

struct Platform {
  std::unique_ptr<Backend> backend;
  PlatformOptions options;
  std::uint32_t wall_start = 0;  // the wall clock's seconds at the start
  Framebuffer fb{};
  Pacing pace;
  Input input;
  std::uint32_t rng = 1;  // the random generator
  BlockMemory blocks;
  Sounds sounds;
  SpeechState speech;
};

extern Platform* g;

// The time up to which the drawing charged so far lasts; the charge is spent.
std::uint32_t charged_until();
// Where the game looks at its input without waiting: ends the program when
// the window was closed or the script said quit.
void end_if_asked();
// Loads the data folder's sound file, if it has one.
void sounds_start();

}  // namespace platform_internal
