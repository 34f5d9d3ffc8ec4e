// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The BIOS keyboard calls, over the platform's key queue.

// bioskey(1): non-zero while a key waits (the key stays queued).
// bioskey(0): takes the next key, waiting for one: scan code * 256 + character.
int bioskey(int cmd);
// Waits for one key and returns its character (0 for keys without one).
int getch();

enum : int {
  KEY_ESC = 0x011B,
  KEY_ENTER = 0x1C0D,
  KEY_SPACE = 0x3920,
  KEY_CTRL_M = 0x320D,  // the sound's switch, taken by the platform
};
