// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the X server says of a window, where SDL's own idea may be wrong.
struct SDL_Window;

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
