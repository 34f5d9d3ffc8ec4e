#pragma once
// The screens the main loop calls.
#include "frame/ember.h"

int kezdet();                   // screens/kezdes: the title screen, 0..3 or 5
ponty jatek(ember man);         // board/: one game
void info(ember man);           // screens/: the help page
ember valtoztat(ember man);     // settings/: the settings screen
void eredmeny(int lepes, int min);  // screens/: the result screen
void dorgalas();                // after a game given up: nothing


// Start-up and the main menu loop, until the fourth item.
void fo_main();
