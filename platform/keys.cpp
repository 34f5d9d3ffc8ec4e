// The BIOS keyboard calls over the key queue.
#include "platform/keys.h"

#include "platform/platform_state.h"

using namespace platform_internal;

int bioskey(int cmd) {
  g->last_read = g->vnow;
  if (cmd == 1) {
    end_if_asked();  // input arrives only while time passes
    return g->keys.empty() ? 0 : g->keys.front();
  }
  while (g->keys.empty()) platform_poll();
  return platform_key_take();
}

int getch() {
  if (g->pending_scan >= 0) {
    int s = g->pending_scan;
    g->pending_scan = -1;
    return s;
  }
  int k = bioskey(0);
  int c = k & 0xFF;
  if (c == 0) g->pending_scan = (k >> 8) & 0xFF;
  return c;
}
