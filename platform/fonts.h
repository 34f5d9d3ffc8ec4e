// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's three fonts, indexed by byte of the game's code page (437 with
// the Hungarian letters, platform/cp437.h); every font draws every letter.
#include <cstdint>

// 8 rows, row 0 at the top, bit 7 the leftmost pixel.
const std::uint8_t* glyph8x8(unsigned char c);
// The two rows above the 8 x 8 cell: the accent of a capital, which keeps
// the plain capital's full height. Blank for every other byte.
const std::uint8_t* glyph8x8_above(unsigned char c);
inline constexpr int kRowsAbove8x8 = 2;
// 16 rows, for the console.
const std::uint8_t* glyph8x16(unsigned char c);

// The stroked triplex font at sizes 1..10 (others are taken as the nearest).
// The width is the sum of the characters' whole-pixel advances, so the
// width of a text is the sum of the widths of its pieces.
int triplex_width(const char* s, int size);
int triplex_height(int size);  // the capitals' height
// How far above the capitals' top the accents of capitals reach (the
// highest point of any glyph).
int triplex_accent_room(int size);
// Calls seg for every stroke of s laid out from `left`, `top` being the top
// of the capitals; accents and descenders go beyond that box. A stroke that
// shrinks to one pixel comes as a segment from the point to itself.
void triplex_draw(const char* s, int size, int left, int top,
                  void (*seg)(void* ctx, int x0, int y0, int x1, int y1), void* ctx);
