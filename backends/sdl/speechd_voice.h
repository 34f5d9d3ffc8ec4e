// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's voice: speech-dispatcher's client library, loaded while the
// game runs, so that the game needs nothing of it to be built or started.
#include <memory>
#include <string>

#include "platform/voice.h"

// A voice through speech-dispatcher's Hungarian voice. Null with a one-line
// `why` where the library, the server or a Hungarian voice is missing.
std::unique_ptr<Voice> make_speechd_voice(std::string& why,
                                          const char* library = "libspeechd.so.2");
