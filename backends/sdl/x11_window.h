// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the X server says of a window, where SDL's own idea may be wrong.
struct SDL_Window;
struct SDL_SysWMmsg;

// The window's size as the X server has it. Without a window manager
// nobody carries out a full-screen request: SDL then takes the window for
// as large as the display while it keeps the size it was made with. False
// when the window is not an X11 one or the server cannot be asked.
bool x11_window_size(SDL_Window* window, int& width, int& height);

// Without a window manager nobody carries out a full-screen request at
// all: the window is then moved and sized to cover `x, y, w, h` (the
// display) itself. False when a window manager runs (it does the work),
// or the window is not an X11 one.
bool x11_cover_without_window_manager(SDL_Window* window, int x, int y, int w, int h);
// Watches the window for being destroyed by another program (a window
// manager's kill, xdotool windowclose): Xlib's default handler of the
// errors about it would end the whole program with status 1. Its errors are
// then ignored, and x11_window_gone() says so.
void x11_watch_window(SDL_Window* window);
bool x11_window_gone();
// True for the X server's word that the watched window was destroyed.
bool x11_window_destroyed(const SDL_SysWMmsg* msg);
