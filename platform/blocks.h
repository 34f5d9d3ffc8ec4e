// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Block memory for screen images.
#include <cstddef>

// Block memory for screen images. Returns null when the block cannot be had.
void* farmalloc(std::size_t bytes);
void farfree(void* block);
