// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS keyboard calls over the key queue.
#include "platform/keys.h"

#include "platform/platform_state.h"

using namespace platform_internal;

int bioskey(int cmd) {
  g->input.last_read = g->pace.vnow;
  if (cmd == 1) {
    end_if_asked();  // input arrives only while time passes
    return g->input.keys.empty() ? 0 : g->input.keys.front();
  }
  while (g->input.keys.empty()) platform_poll();
  return platform_key_take();
}

int getch() {
  if (g->input.pending_scan >= 0) {
    int s = g->input.pending_scan;
    g->input.pending_scan = -1;
    return s;
  }
  int k = bioskey(0);
  int c = k & 0xFF;
  if (c == 0) g->input.pending_scan = (k >> 8) & 0xFF;
  return c;
}
