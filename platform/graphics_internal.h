// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared between the parts of the drawing library.
#include <cstdint>

struct DrawState {
  int color = 15;
  int fill_pattern = 1;
  int fill_color = 15;
  int line_style = 0;
  unsigned line_pattern = 0xFFFF;
  int thickness = 1;
  int font = 0;
  int charsize = 1;
  int hjust = 0;
  int vjust = 2;
  int cpx = 0, cpy = 0;
};

DrawState& draw_state();
bool triplex_is_registered();
// One pixel in colour c, clipped, marked changed; not charged.
void plot_pixel(int x, int y, int c);
// A thin solid line in colour c (text strokes); returns pixels written.
long thin_line(int x1, int y1, int x2, int y2, int c);
// Forgets graphics mode, the registered font and everything closegraph kept.
void graphics_reset_all();
void console_reset();
void files_reset();
