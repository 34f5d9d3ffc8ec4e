/*
 * Adds no entry, so the caller's list comes back unchanged.
 */
#include "frame/screens.h"

void board_screens(std::vector<ScreenEntry>&) {}
