// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text console over the graphics screen.
#include <cstdarg>

// The console: 80 x 30 cells of 8 x 16 pixels over the graphics screen,
// columns and rows counted from 1. Every character paints its whole cell.
void gotoxy(int column, int row);
int wherex();
int wherey();
void con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void con_putch(int c);
