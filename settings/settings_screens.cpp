/*
 * Registers nothing, standing in for the settings_screens of settings_run.cpp; a program links
 * one.
 */
#include "frame/screens.h"

void settings_screens(std::vector<ScreenEntry>&) {}
