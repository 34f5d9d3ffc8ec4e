// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raw pictures: last column index, row count, then one palette index a
// pixel, 0 transparent. Drawn straight from the file every time.
#include "common/ember.h"

// rajz_e 1: in the stored colours; 0: every drawn pixel in black.
void rajz(int x, int y, const char* p, int rajz_e);
// The hero from "man.dat" in his own colours, his name centred below.
void man_rajz(int x, int y, ember man, int rajz_e);
// The same, with only as many of the name's first letters as fit strictly
// between x0 and x1, still centred below the figure.
void man_rajz(int x, int y, ember man, int rajz_e, int x0, int x1);
// Enlarged: every pixel a nagy x (nagy - 1) block, the hair, shirt and
// trousers in the colours given.
void nagy_rajz(int x, int y, const char* p, int nagy, int haj, int polo, int naci);
