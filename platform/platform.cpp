// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's lifetime, its framebuffer and its pacing: frames shown at
// the display's rate, drawing charged as time, input taken from the backend
// while the game waits.
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/platform_state.h"
#include "platform/script.h"
#include "platform/testing.h"

const std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace platform_internal {

Platform* g = nullptr;

std::uint32_t charged_until() {
  if (g->pace.pending_px == 0) return g->pace.vnow;
  double ms = double(g->pace.pending_px) * 1000.0 / g->options.fill_rate;
  g->pace.pending_px = 0;
  return g->pace.vnow + std::uint32_t(std::ceil(ms));
}

}  // namespace platform_internal

using namespace platform_internal;

namespace {

// The emulated libraries' own state (graphics mode and what closegraph
// kept, the console's cursor, the open handles): both a start and a stop
// leave it as a fresh program finds it.
void reset_libraries() {
  graphics_reset_all();
  console_reset();
  files_reset();
}

CursorState cursor_now() {
  CursorState c;
  // A finger needs no arrow, and it would lie under the finger.
  c.visible = g->input.mouse.shown && graphics_on() && g->input.mouse.source == SOURCE_MOUSE;
  c.x = platform_mouse_x();
  c.y = platform_mouse_y();
  return c;
}

bool needs_present() {
  return !g->pace.dirty.empty() || !same_cursor(cursor_now(), g->pace.shown_cursor);
}

void present_now() {
  CursorState c = cursor_now();
  g->backend->present(g->fb, g->pace.dirty, c);
  g->pace.shown_cursor = c;
  g->pace.dirty = DirtyRect{};
  g->pace.next_frame_ms = double(g->pace.vnow) + g->pace.frame_ms;
}

void record(const Event& e) {
  if (!g->input.recorder) return;
  std::string line;
  switch (e.kind) {
    case Event::Move: line = script_move(e.a, e.b); break;
    case Event::Button: line = script_button(e.a, e.b != 0); break;
    case Event::Key: line = script_key(e.a); break;
    case Event::Quit: line = "quit"; break;
    case Event::ScriptEnd: return;
    case Event::Source: line = script_source(e.a, e.b); break;
  }
  g->input.recorder(g->pace.vnow, line.c_str());
}

void apply(const Event& e) {
  record(e);
  switch (e.kind) {
    case Event::Move: g->input.sink.pointer_moved(e.a, e.b); break;
    case Event::Button: g->input.sink.button_changed(e.a, e.b != 0); break;
    case Event::Key: g->input.sink.key_pressed(e.a); break;
    case Event::Quit: g->input.sink.quit_requested(); break;
    case Event::ScriptEnd: g->input.sink.script_ended(); break;
    case Event::Source: g->input.sink.pointer_source(e.a, e.b); break;
  }
}

// Lets the backend wait until `wake` on the game's clock at the latest, then
// settles the clock and applies what arrived. True when a button went down.
bool pump_until(std::uint32_t wake) {
  g->input.buffer.events.clear();
  std::int64_t real_wake = std::int64_t(wake) + g->pace.offset;
  g->backend->pump(g->input.buffer, real_wake < 0 ? 0 : std::uint32_t(real_wake));
  std::int64_t r = std::int64_t(g->backend->now_ms()) - g->pace.offset;
  // Input is taken at least a millisecond after the last time it could have
  // been, so that a replay meets it in the same wait.
  std::int64_t lo = g->pace.vnow + (g->input.buffer.events.empty() ? 0 : 1);
  std::int64_t v = r > wake ? wake : r;
  if (v < lo) v = lo;
  // A machine slower than the game's pace: let the game's clock fall behind
  // instead of racing to catch up.
  if (r > std::int64_t(wake) + 250) g->pace.offset += r - wake;
  g->pace.vnow = std::uint32_t(v);
  g->pace.inputs += g->input.buffer.events.size();
  bool pressed = false;
  for (const Event& e : g->input.buffer.events) {
    apply(e);
    pressed |= e.kind == Event::Button && e.b;
  }
  return pressed;
}

}  // namespace

void platform_start(std::unique_ptr<Backend> backend, const PlatformOptions& options) {
  delete g;
  g = new Platform;
  reset_libraries();
  g->backend = std::move(backend);
  g->options = options;
  g->pace.frame_ms = options.frame_ms_x1000 / 1000.0;
  g->pace.px_per_frame = long(options.fill_rate * g->pace.frame_ms / 1000.0);
  if (g->pace.px_per_frame < 1) g->pace.px_per_frame = 1;
  g->pace.dirty.all();
  g->pace.vnow = 0;
  g->pace.offset = std::int64_t(g->backend->now_ms());
  g->wall_start = g->backend->wall_seconds();
  g->pace.next_frame_ms = 0;
  g->sounds.muted = options.muted;
  sounds_start();
}

void platform_stop() {
  if (!g) return;
  reset_libraries();
  delete g;
  g = nullptr;
}

bool platform_running() { return g != nullptr; }
Backend& platform_backend() { return *g->backend; }
const PlatformOptions& platform_options() { return g->options; }
Framebuffer& platform_framebuffer() { return g->fb; }

void platform_touch(int x0, int y0, int x1, int y1) {
  g->pace.dirty.add(x0, y0, x1, y1);
  g->pace.touched.add(x0, y0, x1, y1);
}

CursorState platform_cursor_now() { return cursor_now(); }

DirtyRect platform_touched() { return g->pace.touched; }
void platform_touched_reset() { g->pace.touched = DirtyRect{}; }

void platform_charge(long pixels) {
  g->pace.pending_px += pixels;
  if (g->pace.pending_px >= g->pace.px_per_frame) platform_wait_until(charged_until(), false);
}

namespace {
// A screen that shows nothing new and gets no input sleeps longer and
// longer between its readings, up to this long.
constexpr double kIdleWaitMaxMs = 100;

enum class Stop { Never, OnPress, OnInput };

// Lets time pass until `until_ms`, showing frames as they fall due. A poll
// ends early when a button goes down, so that a click shorter than a frame
// is still seen by the game; an idle poll ends at any input.
void wait_for(std::uint32_t until_ms, bool may_exit, Stop stop) {
  for (;;) {
    bool due = needs_present();
    if (due && double(g->pace.vnow) >= g->pace.next_frame_ms) {
      present_now();
      due = false;
    }
    if (may_exit && g->input.exit_pending) throw ProgramExit{g->input.exit_status};
    if (g->pace.vnow >= until_ms) break;
    std::uint32_t wake = until_ms;
    if (due) {
      std::uint32_t f = std::uint32_t(std::ceil(g->pace.next_frame_ms));
      if (f < wake) wake = f;
    }
    const std::uint64_t before = g->pace.inputs;
    const bool pressed = pump_until(wake);
    if ((pressed && stop != Stop::Never) || (g->pace.inputs != before && stop == Stop::OnInput)) {
      if (may_exit && g->input.exit_pending) throw ProgramExit{g->input.exit_status};
      break;
    }
  }
}
}  // namespace

void platform_wait_until(std::uint32_t until_ms, bool may_exit) {
  wait_for(until_ms, may_exit, Stop::Never);
}

void platform_poll() {
  g->input.last_read = g->pace.vnow;
  // Time has passed since the last reading (a delay, or drawing that took
  // longer than a frame): the game has waited already, and the reading
  // waits only for its own drawing.
  const bool waited = g->pace.vnow != g->pace.read_end;
  const bool idle = !waited && g->pace.pending_px == 0 && g->pace.inputs == g->pace.inputs_read &&
                    !needs_present();
  g->pace.inputs_read = g->pace.inputs;
  std::uint32_t until = charged_until();
  std::uint32_t now = g->pace.vnow;
  Stop stop = Stop::OnPress;
  if (idle)
    g->pace.idle_ms =
        g->pace.idle_ms == 0 ? g->pace.frame_ms : std::min(2 * g->pace.idle_ms, kIdleWaitMaxMs);
  else
    g->pace.idle_ms = 0;
  if (g->pace.idle_ms > g->pace.frame_ms) {
    until = now + std::uint32_t(g->pace.idle_ms);
    stop = Stop::OnInput;
  } else if (!waited) {
    // One frame per poll: a loop that draws is shown at the display rate,
    // and a loop that only polls sleeps between readings.
    std::uint32_t next = std::uint32_t(std::ceil(g->pace.next_frame_ms));
    if (next <= now) next = now + std::uint32_t(g->pace.frame_ms);
    if (next > until) until = next;
  }
  wait_for(until, true, stop);
  g->pace.read_end = g->pace.vnow;
}

void platform_settle_drawing() { platform_wait_until(charged_until(), true); }

void platform_flush() {
  if (g && needs_present()) present_now();
}

std::uint32_t platform_now() { return g->pace.vnow; }

void platform_record(std::function<void(std::uint32_t, const char*)> recorder) {
  g->input.recorder = std::move(recorder);
}

std::uint32_t platform_wall_start() { return g->wall_start; }
