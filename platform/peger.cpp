// SPDX-License-Identifier: GPL-3.0-or-later
// The game's mouse module over the platform's mouse driver.
#include "platform/peger.h"

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

using namespace platform_internal;

void mouseinst(int x, int y) {
  platform_mouse_reset(x, y);  // also lifts the confinement and hides
  platform_key_flush();        // a new screen starts: keys typed before are not for it
  platform_mouse_show(true);
}

eger mouse() {
  platform_poll();
  platform_note_input_read();
  eger e;
  e.ex = std::int16_t(platform_mouse_x());
  e.ey = std::int16_t(platform_mouse_y());
  e.eg = std::int16_t(platform_mouse_take_buttons());
  return e;
}

Boolean checkt(int x0, int y0, int x1, int y1, int mx, int my) {
  return (x0 <= mx && mx <= x1 && y0 <= my && my <= y1) ? IGAZ : HAMIS;
}

void letilt(int x0, int y0, int x1, int y1) { platform_mouse_range(x0, y0, x1, y1); }

void nomouse() { platform_mouse_show(false); }

void forget_presses() {
  // What is pressed while the prompt is still being drawn was meant for
  // the screen before it.
  platform_settle_drawing();
  platform_suppress_held_buttons();
}

bool finger_pointer() { return g->input.mouse.source != SOURCE_MOUSE; }
bool last_press_was_finger() { return g->input.mouse.press_source != SOURCE_MOUSE; }
int finger_tolerance() { return g->input.mouse.finger_tolerance; }
int finger_slop() { return (finger_tolerance() + 1) / 2; }
bool finger_drag_held() {
  const MouseDriverState& m = g->input.mouse;
  return (m.finger_held & BUTTON_LEFT) && m.press_source == SOURCE_FINGER_DRAG;
}
bool finger_drag_lifted() {
  const bool lifted = g->input.mouse.drag_lifted;
  g->input.mouse.drag_lifted = false;
  return lifted;
}
void esc_gives_up_game(bool on) { platform_backend().esc_gives_up_game(on); }
