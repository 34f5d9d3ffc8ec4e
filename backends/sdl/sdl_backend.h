// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL window under the drawing library. The picture goes to the window
// surface, as large as the window takes it (sharp-scaled, or by a whole
// factor) and centred on black; only what changed is sent to the display,
// so that a machine without a GPU presents cheaply.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/scale.h"

struct SdlOptions {
  bool fullscreen = true;
  int scale = 0;  // the window's first size, N x 640 x 480; 0: the largest whole factor that fits
  FitMode fit = FitMode::Fill;
};

// Opens the window. Returns null with a one-line `error` when no display
// can be opened. A scale too large for the display is cut down to the
// largest that fits, and `notice` (when given) then says what the display takes.
std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error,
                                          std::string* notice = nullptr);
