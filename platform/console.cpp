// SPDX-License-Identifier: GPL-3.0-or-later
// The console over the graphics screen: 80 x 30 cells of 8 x 16 pixels.
#include <cstdio>

#include "platform/dos.h"
#include "platform/fonts.h"
#include "platform/graphics_internal.h"
#include "platform/platform.h"

namespace {
// Paints text into the framebuffer at a cursor that col and row keep between calls. con_printf
// formats and passes each byte to con_putch, which draws one cell and advances; new_line wraps,
// scrolling at the bottom.
constexpr int kCols = 80, kRows = 30;
constexpr int kTextColor = 15;  // white on black
int col = 1, row = 1;

void scroll_up() {
  Framebuffer& f = platform_framebuffer();
  // Top to bottom, so each row is copied up before it is itself overwritten.
  for (int y = 0; y < SCREEN_H - 16; ++y)
    for (int x = 0; x < SCREEN_W; ++x) f.px[y][x] = f.px[y + 16][x];
  for (int y = SCREEN_H - 16; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) f.px[y][x] = 0;
  platform_touch(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

void new_line() {
  col = 1;
  if (row < kRows)
    ++row;
  else
    scroll_up();
}
}  // namespace

void gotoxy(int column, int r) {
  if (column < 1 || column > kCols || r < 1 || r > kRows) return;
  col = column;
  row = r;
}

int wherex() { return col; }
int wherey() { return row; }

void con_putch(int c) {
  unsigned char ch = static_cast<unsigned char>(c);
  if (ch == '\n') {
    new_line();
    return;
  }
  if (ch == '\r') {
    col = 1;
    return;
  }
  const std::uint8_t* g = glyph8x16(ch);
  // Column 80, row 30 gives 632 and 464, the last whole cell.
  int x0 = 8 * (col - 1), y0 = 16 * (row - 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) plot_pixel(x0 + x, y0 + y, (g[y] & (0x80 >> x)) ? kTextColor : 0);
  platform_charge(128);
  // Wraps as soon as column 80 is filled, so a line feed right after it leaves an empty row.
  if (++col > kCols) new_line();
}

void con_printf(const char* format, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (n < 0) return;
  // Text beyond 1023 bytes was cut by vsnprintf.
  for (int i = 0; buf[i]; ++i) con_putch(buf[i]);
}

void console_reset() {
  col = 1;
  row = 1;
}
