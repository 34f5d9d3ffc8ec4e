// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard, time, sound, random numbers, the text console, data files and block
// memory, as the game used them from its old machine's libraries: the one
// header the game includes for them.
#include "platform/blocks.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/timer.h"
