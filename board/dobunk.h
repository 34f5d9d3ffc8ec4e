// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One throw: the dice panel under the board, the spinning dice, the walk
// and the box that names the task.
#include "common/ember.h"
#include "platform/peger.h"
#include "tasks/shared.h"  // eg, the mouse reading shared with the tasks

// Right after palyakep for the same record. Returns it with the new field
// hol, the drawing place x, y and the task kind feladat; feladat 4 when the
// bicycle is reached (hol, x, y unchanged); hol -1 after Esc.
ember dobunk(ember man);
