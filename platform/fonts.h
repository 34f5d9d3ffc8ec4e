#pragma once
// The game's three fonts, indexed by code page 437 byte.
#include <cstdint>

// 8 rows, row 0 at the top, bit 7 the leftmost pixel.
const std::uint8_t* glyph8x8(unsigned char c);
// 16 rows, for the console.
const std::uint8_t* glyph8x16(unsigned char c);

// The stroked triplex font at sizes 1..10.
int triplex_width(const char* s, int size);
int triplex_height(int size);  // the capitals' height
// Calls seg for every stroke of s laid out from `left`, `top` being the top
// of the capitals.
void triplex_draw(const char* s, int size, int left, int top,
                  void (*seg)(void* ctx, int x0, int y0, int x1, int y1), void* ctx);
