#pragma once
// The result screen's numbers, worked out from the clicks used and the
// minimum of a finished game.

struct Ertekek {
  int min;       // the minimum shown: never above the clicks used
  int szazalek;  // the percentage, 0..100
  int t;         // where the bicycle's left edge stops on the scale
  int itelet;    // the verdict, 0 best .. 4
};

Ertekek eredmeny_ertekek(int lepes, int min);
