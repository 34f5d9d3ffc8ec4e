// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse arrow, drawn by every backend over the picture, never into it.

constexpr int CURSOR_W = 11;
constexpr int CURSOR_H = 16;
// 'X' outline, 'o' fill, ' ' clear; its tip is the hot spot.
// clang-format off
inline constexpr const char* kCursorShape[CURSOR_H] = {
    "X          ",
    "XX         ",
    "XoX        ",
    "XooX       ",
    "XoooX      ",
    "XooooX     ",
    "XoooooX    ",
    "XooooooX   ",
    "XoooooooX  ",
    "XooooooooX ",
    "XoooooXXXXX",
    "XooXooX    ",
    "XoX XooX   ",
    "XX  XooX   ",
    "X    XooX  ",
    "      XX   ",
};
// clang-format on
