#pragma once
// The main loop over the title screen and the screens of its items.

// After a game given up: nothing.
void dorgalas();

// Start-up and the main menu loop, until the fourth item.
void fo_main();
