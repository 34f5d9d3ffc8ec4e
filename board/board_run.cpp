// SPDX-License-Identifier: GPL-3.0-or-later
// The board alone: one throw from the start, or from any field with any
// number of dice.
#include <cstdio>

#include "board/dobunk.h"
#include "board/jatek.h"
#include "board/palya.h"
#include "platform/number.h"

namespace {

int run_board(const std::string& args) {
  ember man = default_hero();
  if (!args.empty()) {
    int hol = 0, koci = 3;
    // "HOL,KOCI": a field 0 to 49 and 1 to 3 dice.
    if (!read_number_pair(args, 0, int(hossz), hol, 1, 3, koci)) {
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
