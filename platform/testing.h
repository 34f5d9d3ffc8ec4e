#pragma once
// What only the tests look at or change in the platform.
#include <cstddef>
#include <cstdint>

#include "platform/input.h"

// The mouse driver as the backends left it.
const MouseDriverState& platform_mouse_state();

// Image buffers handed out by farmalloc and not yet returned.
std::size_t platform_blocks_outstanding();
// The most bytes of image buffers held at once since the platform started.
std::size_t platform_block_bytes_peak();
// Makes every farmalloc fail (the "no memory" paths).
void platform_fail_allocations(bool fail);

// When the game last read the mouse or the keys (a screen that stops
// reading input has hung).
std::uint32_t platform_last_input_read();
