// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL backend's one window in a test, and its id on the X server.
// Include it last: Xlib's headers define names such as None and Status as
// macros.
#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

// The open window, or null; SDL numbers its windows from 1.
inline SDL_Window* sdl_window() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The window's X11 id as xdotool takes it; empty off X11.
inline std::string x11_id(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return "";
  return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}
