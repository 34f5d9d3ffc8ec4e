/*
 * Leaves the screen list untouched; title_run.cpp defines the same function, so link one.
 */
#include "frame/screens.h"

void title_screens(std::vector<ScreenEntry>&) {}
