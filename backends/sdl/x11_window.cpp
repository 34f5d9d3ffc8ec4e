// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the backend: Xlib's headers define names such as None,
// Bool and Status as macros.
#include "backends/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

bool x11_window_size(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  // SDL brought Xlib along; one call of it does not make the game link
  // against Xlib itself.
  using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  static const auto get =
      reinterpret_cast<GetAttributes>(dlsym(RTLD_DEFAULT, "XGetWindowAttributes"));
  XWindowAttributes a;
  if (!get || !get(info.info.x11.display, info.info.x11.window, &a)) return false;
  width = a.width;
  height = a.height;
  return width > 0 && height > 0;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}
