// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the graphics screen: the 8 x 8 bitmap font at whole sizes and the
// stroked triplex font. The small stroked font ships with no file, so it is
// drawn as the bitmap font at size 1.
#include <cstring>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/platform.h"

namespace {

struct TextLook {
  bool stroked;
  int size;
};

TextLook look() {
  const DrawState& st = draw_state();
  if (st.font == TRIPLEX_FONT && triplex_is_registered()) return {true, st.charsize};
  if (st.font == DEFAULT_FONT) return {false, st.charsize < 1 ? 1 : st.charsize};
  return {false, 1};
}

int width_of(const char* s, TextLook l) {
  if (!s) return 0;
  if (l.stroked) return triplex_width(s, l.size);
  return int(std::strlen(s)) * 8 * l.size;
}

// A stroked text's box has room for the capitals' accents above them, so
// that text justified at its top does not reach above its place.
int height_of(TextLook l) {
  return l.stroked ? triplex_accent_room(l.size) + triplex_height(l.size) : 8 * l.size;
}

struct StrokeCtx {
  int color;
  long pixels;
};

void stroke(void* ctx, int x0, int y0, int x1, int y1) {
  auto* c = static_cast<StrokeCtx*>(ctx);
  c->pixels += thin_line(x0, y0, x1, y1, c->color);
}

void draw_text(int x, int y, const char* s) {
  if (!s || !*s) return;
  TextLook l = look();
  const DrawState& st = draw_state();
  int w = width_of(s, l), h = height_of(l);
  int left = x, top = y;
  if (st.hjust == CENTER_TEXT)
    left = x - w / 2;
  else if (st.hjust == RIGHT_TEXT)
    left = x - w;
  if (st.vjust == CENTER_TEXT)
    top = y - h / 2;
  else if (st.vjust == BOTTOM_TEXT)
    top = y - h + 1;
  if (l.stroked) {
    StrokeCtx c{st.color, 0};
    triplex_draw(s, l.size, left, top + triplex_accent_room(l.size), stroke, &c);
    platform_charge(c.pixels);
    return;
  }
  int n = l.size;
  long pixels = 0;
  for (int i = 0; s[i]; ++i) {
    // The rows above the cell first: a capital's accent stands over the box.
    const unsigned char* g = glyph8x8_above(static_cast<unsigned char>(s[i])) + kRowsAbove8x8;
    int cx = left + i * 8 * n;
    for (int row = -kRowsAbove8x8; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (g[row] & (0x80 >> col))
          for (int dy = 0; dy < n; ++dy)
            for (int dx = 0; dx < n; ++dx) {
              plot_pixel(cx + col * n + dx, top + row * n + dy, st.color);
              ++pixels;
            }
  }
  platform_charge(pixels);
}

}  // namespace

void settextstyle(int font, int, int charsize) {
  DrawState& st = draw_state();
  st.font = font;
  st.charsize = charsize < 1 ? 1 : (charsize > 10 ? 10 : charsize);
}

void settextjustify(int horiz, int vert) {
  DrawState& st = draw_state();
  st.hjust = horiz;
  st.vjust = vert;
}

void outtextxy(int x, int y, const char* textstring) { draw_text(x, y, textstring); }

void outtext(const char* textstring) {
  DrawState& st = draw_state();
  draw_text(st.cpx, st.cpy, textstring);
  if (st.hjust == LEFT_TEXT) st.cpx += width_of(textstring, look());
}

int textwidth(const char* textstring) { return width_of(textstring, look()); }
int textheight(const char*) { return height_of(look()); }
