// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the backend: Xlib's headers define names such as None,
// Bool and Status as macros.
#include "backends/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// SDL brought Xlib along; a call of it found at run time does not make the
// game link against Xlib itself.
template <typename F>
F xlib(const char* name) {
  // RTLD_DEFAULT searches only what the process has already loaded, so the result is null when
  // Xlib is not there. Callers test the pointer before they call through it.
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads the version in the struct to learn which layout the caller was built with, so it has
  // to be filled in before the query.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

bool x11_window_size(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return false;
  // Looked up once, on the first call that gets this far; a null result is kept as well.
  static const auto get =
      xlib<Status (*)(Display*, Window, XWindowAttributes*)>("XGetWindowAttributes");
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

bool x11_cover_without_window_manager(SDL_Window* window, int x, int y, int w, int h) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return false;
  static const auto intern = xlib<Atom (*)(Display*, const char*, Bool)>("XInternAtom");
  static const auto property =
      xlib<int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                   unsigned long*, unsigned char**)>("XGetWindowProperty");
  static const auto release = xlib<int (*)(void*)>("XFree");
  static const auto root = xlib<Window (*)(Display*)>("XDefaultRootWindow");
  static const auto place =
      xlib<int (*)(Display*, Window, int, int, unsigned, unsigned)>("XMoveResizeWindow");
  static const auto flush = xlib<int (*)(Display*)>("XFlush");
  if (!intern || !property || !release || !root || !place || !flush) return false;
  Display* d = info.info.x11.display;
  // A window manager that follows the desktop's conventions names its own
  // window on the root window.
  Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
  // With only-if-exists set, 0 means that no client has ever used this name on the server, so no
  // window manager can have set the property and the query is skipped.
  if (check != 0) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    // A property that is absent still gives Success, with n = 0, so the item count has to be
    // tested too. One item from offset 0 is enough, as only its presence matters.
    const bool found = property(d, root(d), check, 0, 1, False, AnyPropertyType, &type, &format, &n,
                                &left, &data) == Success &&
                       data && n > 0;
    if (data) release(data);
    if (found) return false;
  }
  // Xlib buffers requests; the flush sends this one without waiting for an answer, so true means
  // asked for, not yet carried out.
  place(d, info.info.x11.window, x, y, unsigned(w), unsigned(h));
  flush(d);
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  return false;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// One window at a time, 0 for none. The error handler and x11_window_destroyed() both compare
// against it, and either can set `gone`.
Window watched = 0;
bool gone = false;
using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previous = nullptr;

// Swallows only the two errors that name the watched window as a missing resource. Others go on to
// the handler that was installed before, so they keep their usual effect.
int on_error(Display* display, XErrorEvent* e) {
  if (watched && e->resourceid == watched &&
      (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    gone = true;
    return 0;
  }
  return previous ? previous(display, e) : 0;
}
}  // namespace
#endif

void x11_watch_window(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return;
  static const auto set = xlib<ErrorHandler (*)(ErrorHandler)>("XSetErrorHandler");
  if (!set) return;
  watched = info.info.x11.window;
  gone = false;
  ErrorHandler before = set(on_error);
  // On a second call the handler handed back is on_error itself; storing that would make it call
  // itself without end.
  if (before != on_error) previous = before;
  // The server's word that it was destroyed comes as a window-system event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
#endif
}

bool x11_window_gone() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return gone;
#else
  return false;
#endif
}

bool x11_window_destroyed(const SDL_SysWMmsg* msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = msg->msg.x11.event;
  // Once set, `gone` stays until the next x11_watch_window(), so later X11 messages of any type
  // also answer true.
  if (e.type == DestroyNotify && watched && e.xdestroywindow.window == watched) gone = true;
  return gone;
#else
  (void)msg;
  return false;
#endif
}
