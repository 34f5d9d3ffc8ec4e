// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's lifetime, its framebuffer and its pacing, behind the free
// functions of graphics.h, dos.h and peger.h. Only the program's start-up,
// the tools and the tests use this header; the game code never does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"

// Thrown at a point where the game waits for input (mouse, keys, delay)
// when the program must end: the window was closed, a script said "quit"
// or ran out. main() and the tests catch it; the game code never does.
struct ProgramExit {
  int status;
};

// Exit status of a headless run whose script ran out while the game ran.
constexpr int EXIT_SCRIPT_ENDED = 3;

struct PlatformOptions {
  std::string data_dir = ".";  // where data files are read from
  // The player's own folder: a text file there ("text.txt") is read instead
  // of the data folder's. Empty: none.
  std::string player_dir;
  // Drawing is charged at this many pixels a second, so that animations the
  // game draws without pauses are still seen moving.
  double fill_rate = 36e6;
  int frame_ms_x1000 = 16667;  // at most 60 frames a second
  bool muted = false;          // start with sound off
};

void platform_start(std::unique_ptr<Backend> backend, const PlatformOptions& options);
void platform_stop();
bool platform_running();
Backend& platform_backend();
const PlatformOptions& platform_options();

Framebuffer& platform_framebuffer();
// Marks a rectangle of the framebuffer as changed (clipped by the caller).
void platform_touch(int x0, int y0, int x1, int y1);
// Charges drawing time for this many pixels written.
void platform_charge(long pixels);
// A point where the game polls for input: shows the frame when one is due
// and lets time pass instead of spinning. May throw ProgramExit.
void platform_poll();
// Lets time pass until the platform clock reaches `until_ms`, showing
// frames as they fall due. Throws ProgramExit only when `may_exit`.
void platform_wait_until(std::uint32_t until_ms, bool may_exit);
// Shows the current frame now, whether or not one is due.
void platform_flush();
std::uint32_t platform_now();
// Lets the time of the drawing done so far pass, taking in what arrives
// meanwhile. May throw ProgramExit.
void platform_settle_drawing();

// Calls `recorder` with the game's clock and one script line for every
// input the game is given (the window's record of a session).
void platform_record(std::function<void(std::uint32_t, const char*)> recorder);
// Calls `log` with the game's clock and the sound's name for every sound
// that is heard, and "nosound" where a loop ends.
void platform_sound_log(std::function<void(std::uint32_t, const char*)> log);

// The wall clock's seconds when the platform started (the random seed at
// start-up).
std::uint32_t platform_wall_start();
