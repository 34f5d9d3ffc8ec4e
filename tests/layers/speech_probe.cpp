// SPDX-License-Identifier: GPL-3.0-or-later
// Built only by the speech test that must see it fail: a prompt id with no
// words in data/src/speech.txt does not compile.
#include "platform/speech.h"

void speech_probe() { say("no_such_prompt"); }
