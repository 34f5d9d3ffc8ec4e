// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The old library's random numbers.

// Seeds the generator with the clock's whole seconds.
void randomize();
void srand_game(unsigned seed);
// 0 .. n-1 for n >= 1, 0 for n = 0, n+1 .. 0 for negative n.
int random(int n);
// The generator itself: 15 bits, 0 .. 32767.
int rand_game();
