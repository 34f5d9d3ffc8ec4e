// SPDX-License-Identifier: GPL-3.0-or-later
// The input: what the backends deliver, the mouse driver over it and the
// key queue.
#include "platform/input.h"

#include <utility>

#include "platform/keys.h"
#include "platform/platform_state.h"
#include "platform/sound.h"
#include "platform/voice.h"

namespace platform_internal {

namespace {
// Keys arriving while this many wait are dropped; the older ones stay.
constexpr std::size_t kKeyQueueMax = 32;
constexpr int kKeyF1 = 0x3B00;
}  // namespace

// The position is stored as delivered, even off the screen; platform_mouse_x and platform_mouse_y
// clamp it when it is read.
void Sink::pointer_moved(int x, int y) {
  g->input.mouse.x = x;
  g->input.mouse.y = y;
}

// Mouse and finger holds are kept apart, so a release from one does not lift a button the other
// still holds. latched remembers a press until it is taken, so a click that begins and ends
// between two reads is not lost.
void Sink::button_changed(int button, bool down) {
  MouseDriverState& m = g->input.mouse;
  const bool finger = m.source != SOURCE_MOUSE;
  int& held = finger ? m.finger_held : m.mouse_held;
  if (down) {
    held |= button;
    m.latched |= button;
    m.press_source = m.source;
  } else {
    // Must be tested before held is cleared below, since it needs to know that the left button was
    // down.
    if (m.source == SOURCE_FINGER_DRAG && (held & button & BUTTON_LEFT)) m.drag_lifted = true;
    held &= ~button;
  }
  m.buttons = m.mouse_held | m.finger_held;
  // Suppression ends for a released button only when neither source holds it any more.
  if (!down) m.suppressed &= ~(button & ~m.buttons);
}

// An unknown source counts as the mouse, and a tolerance below the minimum leaves the previous one
// in force.
void Sink::pointer_source(int source, int finger_tolerance) {
  MouseDriverState& m = g->input.mouse;
  m.source = source == SOURCE_FINGER || source == SOURCE_FINGER_DRAG ? source : SOURCE_MOUSE;
  if (finger_tolerance >= kFingerToleranceMin) m.finger_tolerance = finger_tolerance;
}

void Sink::key_pressed(int code) {
  // Ctrl+M is the sound's switch on every screen; M alone stays a letter.
  if ((code & 0xFFFF) == KEY_CTRL_M) {
    set_sound_muted(!sound_muted());
    return;
  }
  // F1 repeats the last prompt on every screen; no screen reads it.
  if ((code & 0xFFFF) == kKeyF1) {
    speech_repeat();
    return;
  }
  if (g->input.keys.size() < kKeyQueueMax) g->input.keys.push_back(code & 0xFFFF);
}

// The first request decides the exit status; a later quit or script end does not change it.
void Sink::quit_requested() {
  if (!g->input.exit_pending) g->input.exit_status = 0;
  g->input.exit_pending = true;
}

void Sink::script_ended() {
  if (!g->input.exit_pending) g->input.exit_status = EXIT_SCRIPT_ENDED;
  g->input.exit_pending = true;
}

// The request stays set after the throw, so a further call throws again.
void end_if_asked() {
  if (g->input.exit_pending) throw ProgramExit{g->input.exit_status};
}

}  // namespace platform_internal

using namespace platform_internal;

namespace {
int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

// Buttons now down read as up until they are released, and presses not yet taken are dropped. A
// click that led to a new screen thus does not act there as well.
void platform_suppress_held_buttons() {
  g->input.mouse.suppressed = g->input.mouse.buttons;
  g->input.mouse.latched = 0;
  g->input.mouse.drag_lifted = false;
}

// Clamped to the screen, then to the range set by platform_mouse_range; the stored position is
// unchanged.
int platform_mouse_x() {
  return clampi(clampi(g->input.mouse.x, 0, SCREEN_W - 1), g->input.mouse.min_x,
                g->input.mouse.max_x);
}
int platform_mouse_y() {
  return clampi(clampi(g->input.mouse.y, 0, SCREEN_H - 1), g->input.mouse.min_y,
                g->input.mouse.max_y);
}
int platform_mouse_buttons() { return g->input.mouse.buttons & ~g->input.mouse.suppressed; }

// Includes presses already released: after a quick left click the first call returns BUTTON_LEFT
// and the next returns 0.
int platform_mouse_take_buttons() {
  int b = (g->input.mouse.buttons | g->input.mouse.latched) & ~g->input.mouse.suppressed;
  g->input.mouse.latched = 0;
  return b;
}

// Restores the full-screen range, hides the pointer and moves it to (x, y), telling the backend so
// that both agree on the position.
void platform_mouse_reset(int x, int y) {
  MouseDriverState& m = g->input.mouse;
  m.min_x = 0;
  m.min_y = 0;
  m.max_x = SCREEN_W - 1;
  m.max_y = SCREEN_H - 1;
  m.shown = false;
  platform_suppress_held_buttons();
  m.x = clampi(x, 0, SCREEN_W - 1);
  m.y = clampi(y, 0, SCREEN_H - 1);
  g->backend->warp_pointer(m.x, m.y);
}

void platform_mouse_show(bool shown) { g->input.mouse.shown = shown; }

// The corners may come in either order, and the range is cut to the screen.
void platform_mouse_range(int x0, int y0, int x1, int y1) {
  MouseDriverState& m = g->input.mouse;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  m.min_x = clampi(x0, 0, SCREEN_W - 1);
  m.max_x = clampi(x1, 0, SCREEN_W - 1);
  m.min_y = clampi(y0, 0, SCREEN_H - 1);
  m.max_y = clampi(y1, 0, SCREEN_H - 1);
  // The driver moves the pointer into the new range.
  int cx = platform_mouse_x(), cy = platform_mouse_y();
  if (cx != m.x || cy != m.y) {
    m.x = cx;
    m.y = cy;
    g->backend->warp_pointer(cx, cy);
  }
}

bool platform_key_waiting() { return !g->input.keys.empty(); }

// Returns the oldest key, or 0 when none is waiting.
int platform_key_take() {
  if (g->input.keys.empty()) return 0;
  int k = g->input.keys.front();
  g->input.keys.pop_front();
  return k;
}

void platform_key_flush() {
  g->input.keys.clear();
  g->input.pending_scan = -1;
}

// Called when the graphics screen is entered, restored or cleared, so that input meant for the old
// picture does not reach the new one.
void platform_forget_input() {
  platform_suppress_held_buttons();
  platform_key_flush();
}

void platform_note_input_read() { g->input.last_read = g->pace.vnow; }
