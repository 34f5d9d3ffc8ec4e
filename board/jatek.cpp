// SPDX-License-Identifier: GPL-3.0-or-later
// One game: board, throw and task, again and again, until the hero reaches
// the bicycle or the player gives the game up on the dice.
#include "board/jatek.h"

#include <cstdio>

#include "board/dobunk.h"
#include "board/palya.h"
#include "tasks/go.h"

ponty jatek(ember man) {
  int minim = 0;
  do {
    palyakep(man);
    man = dobunk(man);
    if (man.hol != -1 && man.feladat != 4) {
      ponty score = go(man);
      if (score.p != -1) {
        man.katt = std::int16_t(man.katt + score.p);
        minim += score.m;
      } else {
        man.katt = std::int16_t(man.katt + 2);  // a task given up costs two clicks
      }
    }
  } while (man.hol > 0 && man.feladat != 4);
  if (man.hol < 0) man.katt = -1;
  return ponty{man.katt, std::int16_t(minim)};
}

int game_screen(const std::string& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "zuborekal: the game takes no arguments\n");
    return 2;
  }
  ponty r = jatek(default_hero());
  std::printf("p=%d m=%d\n", r.p, r.m);
  std::fflush(stdout);
  return 0;
}
