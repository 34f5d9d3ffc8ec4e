#pragma once
// The platform object behind the free functions of graphics.h, dos.h and
// peger.h. Only the program's start-up, the tools and the tests use this
// header; the game code never does.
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

// Mouse driver state, for the backend-facing side and the tests.
struct MouseDriverState {
  int x = 0, y = 0;            // the pointer as the user moves it
  int buttons = 0;             // physical buttons down
  int suppressed = 0;          // held across a screen change: read as up until released
  int latched = 0;             // pressed since the last reading, even if let go again
  int min_x = 0, min_y = 0, max_x = SCREEN_W - 1, max_y = SCREEN_H - 1;
  bool shown = false;
};
const MouseDriverState& platform_mouse_state();
// A button that is down now reads as up until it is released.
void platform_suppress_held_buttons();
// Lets the time of the drawing done so far pass, taking in what arrives
// meanwhile. May throw ProgramExit.
void platform_settle_drawing();
// The cursor as the game reads it (clamped to the confinement).
int platform_mouse_x();
int platform_mouse_y();
int platform_mouse_buttons();
// The buttons for one reading of the game: those held, and those pressed
// and let go since the last reading, so that a quick tap is never lost.
int platform_mouse_take_buttons();
void platform_mouse_reset(int x, int y);  // driver reset + position (shown separately)
void platform_mouse_show(bool shown);
void platform_mouse_range(int x0, int y0, int x1, int y1);

// Keyboard queue.
bool platform_key_waiting();
int platform_key_take();  // 0 when none waits
// Forgets every key typed so far, and the second half of an extended key
// that getch has not handed out yet.
void platform_key_flush();
// Where a screen begins anew: a button held reads as up until released,
// and keys typed for an earlier screen are forgotten.
void platform_forget_input();

// Image buffers handed out by farmalloc and not yet returned.
std::size_t platform_blocks_outstanding();
// The most bytes of image buffers held at once since the platform started.
std::size_t platform_block_bytes_peak();
// Makes every farmalloc fail (tests of the "no memory" paths).
void platform_fail_allocations(bool fail);

// A plain file name inside the data directory, or "" when the name is
// refused (empty, a directory part, "..").
std::string platform_data_path(const char* name);
// The same name in the player's own folder; empty when there is none.
std::string platform_player_path(const char* name);

// Calls `recorder` with the game's clock and one script line for every
// input the game is given (the window's record of a session).
void platform_record(std::function<void(std::uint32_t, const char*)> recorder);
// The wall clock's seconds when the platform started (the random seed at
// start-up).
std::uint32_t platform_wall_start();
// When the game last read the mouse or the keys (a screen that stops
// reading input has hung).
void platform_note_input_read();
std::uint32_t platform_last_input_read();
