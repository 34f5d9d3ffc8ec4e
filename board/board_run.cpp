// SPDX-License-Identifier: GPL-3.0-or-later
// The board alone: one throw from the start, or from any field with any
// number of dice.
#include <cstdio>
#include <cstdlib>

#include "board/dobunk.h"
#include "board/jatek.h"
#include "board/palya.h"

namespace {

// Plain decimal digits, nothing before them.
bool number(const char*& p, long& v) {
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  v = std::strtol(p, &end, 10);
  p = end;
  return true;
}

// "HOL,KOCI": a field 0 to 49 and 1 to 3 dice.
bool parse_args(const std::string& args, int& hol, int& koci) {
  const char* p = args.c_str();
  long h = 0, k = 0;
  if (!number(p, h) || *p++ != ',' || !number(p, k) || *p != '\0') return false;
  if (h < 0 || h > hossz || k < 1 || k > 3) return false;
  hol = int(h);
  koci = int(k);
  return true;
}

int run_board(const std::string& args) {
  ember man = default_hero();
  if (!args.empty()) {
    int hol = 0, koci = 3;
    if (!parse_args(args, hol, koci)) {
      std::fprintf(stderr,
                   "zuborekal: board: expected HOL,KOCI with HOL 0..49 and KOCI 1..3, got '%s'\n",
                   args.c_str());
      return 2;
    }
    man.koci = std::int16_t(koci);
    if (hol > 0) {
      // A fresh board, with him standing where a throw would have put him.
      palya_inic();
      man.hol = std::int16_t(hol);
      man.x = std::int16_t(palya[hol].x + 9);
      man.y = std::int16_t(palya[hol].y - 5);
    }
  }
  palyakep(man);
  man = dobunk(man);
  std::printf("hol=%d x=%d y=%d feladat=%d katt=%d\n", man.hol, man.x, man.y, man.feladat,
              man.katt);
  std::fflush(stdout);
  return 0;
}

}  // namespace

void board_screens(std::vector<ScreenEntry>& out) {
  out.push_back({"board", run_board, "board[:HOL,KOCI]"});
}
