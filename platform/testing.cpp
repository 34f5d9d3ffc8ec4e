// SPDX-License-Identifier: GPL-3.0-or-later
// What only the tests look at or change.
#include "platform/testing.h"

#include "platform/platform_state.h"

using namespace platform_internal;

const MouseDriverState& platform_mouse_state() { return g->input.mouse; }

std::size_t platform_blocks_outstanding() { return g->blocks.sizes.size(); }
std::size_t platform_block_bytes_peak() { return g->blocks.peak; }
void platform_fail_allocations(bool fail) { g->blocks.fail = fail; }

std::uint32_t platform_last_input_read() { return g->input.last_read; }
