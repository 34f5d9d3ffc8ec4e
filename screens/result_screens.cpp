/*
 * Adds no screens: an empty result_screens, which cannot be linked together with result_run.cpp's.
 */
#include "frame/screens.h"

void result_screens(std::vector<ScreenEntry>&) {}
