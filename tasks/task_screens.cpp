/*
 * Leaves the caller's list as it is, adding no task screen.
 */
#include "frame/screens.h"

void task_screens(std::vector<ScreenEntry>&) {}
