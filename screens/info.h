// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page: what the game is about and how it is played.
#include "common/ember.h"

// Drawn with the hero in the corner; until a key or a click.
void info(ember man);
