// SPDX-License-Identifier: GPL-3.0-or-later
// Block memory for screen images, counted so that a leak shows.
#include "platform/blocks.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform_state.h"

using namespace platform_internal;

// Each block's size is kept in a table, so farfree can lower the running total correctly and the
// destructor can free whatever was never returned.
void* farmalloc(std::size_t bytes) {
  if (g->blocks.fail || bytes == 0) return nullptr;
  void* p = std::malloc(bytes);
  if (p) {
    g->blocks.sizes[p] = bytes;
    g->blocks.bytes += bytes;
    g->blocks.peak = std::max(g->blocks.peak, g->blocks.bytes);
  }
  return p;
}

void farfree(void* block) {
  if (!block) return;
  auto it = g->blocks.sizes.find(block);
  // A pointer missing from the table, such as one just freed, is ignored and the total stays
  // right.
  if (it == g->blocks.sizes.end()) return;
  g->blocks.bytes -= it->second;
  g->blocks.sizes.erase(it);
  std::free(block);
}

platform_internal::BlockMemory::~BlockMemory() {
  for (auto& [b, n] : sizes) std::free(b);
}
