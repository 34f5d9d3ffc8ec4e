// SPDX-License-Identifier: GPL-3.0-or-later
// The program's outermost loop: the title screen and the screen of the
// chosen item, until "Elég volt".
#include "app/fo.h"

#include <cstdio>

#include "board/jatek.h"
#include "common/ember.h"
#include "common/enter_graphics.h"
#include "common/screen_entry.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "screens/eredmeny.h"
#include "screens/info.h"
#include "screens/kezdes.h"
#include "settings/valt.h"

// Runs either the menu loop, which returns to the title screen after each item until choice 3, or
// one screen alone, and turns a ProgramExit thrown below it into the exit status.
void dorgalas() {}

void fo_main() {
  enter_graphics();
  randomize();
  // Lives outside the loop, so what item 2 changes holds for later games.
  ember muki = default_hero();
  ponty pontya;
  int choice;
  do {
    choice = kezdet();
    nomouse();
    switch (choice) {
      case 0:
        pontya = jatek(muki);
        // A negative p means there is no result to show.
        if (pontya.p < 0)
          dorgalas();
        else
          eredmeny(pontya.p, pontya.m);
        break;
      case 1: info(muki); break;
      case 2: muki = valtoztat(muki); break;
      default: break;
    }
  } while (choice != 3);
  closegraph();
}

int run_program(const ScreenEntry* screen, const std::string& args) {
  try {
    if (!screen) {
      fo_main();
      return 0;
    }
    enter_graphics();
    randomize();
    const int status = screen->run(args);
    std::fflush(stdout);
    return status;
  } catch (const ProgramExit& e) {
    // The shot writer's ProgramExit{2} ends here, so main still closes its output files.
    return e.status;
  }
}
