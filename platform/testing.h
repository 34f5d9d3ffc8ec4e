// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What only the tests look at or change in the platform.
#include <cstddef>
#include <cstdint>

#include "platform/backend.h"
#include "platform/input.h"

// The mouse driver as the backends left it.
const MouseDriverState& platform_mouse_state();

// The arrow as the next frame shows it.
CursorState platform_cursor_now();

// Image buffers handed out by farmalloc and not yet returned.
std::size_t platform_blocks_outstanding();
// The most bytes of image buffers held at once since the platform started.
std::size_t platform_block_bytes_peak();
// Makes every farmalloc fail (the "no memory" paths).
void platform_fail_allocations(bool fail);

// When the game last read the mouse or the keys (a screen that stops
// reading input has hung).
std::uint32_t platform_last_input_read();

// What was drawn into since the last platform_touched_reset, whatever was
// shown meanwhile (the fuzz targets clear and check only that).
DirtyRect platform_touched();
void platform_touched_reset();

// A data file held in memory (the fuzz targets): data_fopen and dos_open
// find `name` here before the data directory and the player's own copy. It
// stays until it is replaced or the platform stops; replace it only while
// no reader has it open.
void platform_memory_file(const char* name, const void* bytes, std::size_t size);
