// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser page under the drawing library: the picture on a canvas, the
// arrow on a second canvas over it, the page's mouse, fingers and keys, the
// browser's clock. Built with Emscripten only.
#include <memory>

#include "platform/backend.h"
#include "platform/voice.h"

struct WebOptions {
  bool seed_given = false;  // ?seed=N: the clock starts at N seconds
  unsigned seed = 0;
};

std::unique_ptr<Backend> make_web_backend(const WebOptions& options);

// The page's voice: the browser's own speech, in a Hungarian voice only,
// once the player has touched the page (backends/web/page.js).
std::unique_ptr<Voice> make_web_voice();

// Tells the page that the game has ended, so that it shows its closing picture.
void web_game_ended(int status);
