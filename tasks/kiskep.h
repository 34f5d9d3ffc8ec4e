// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One piece of the picture-placing task.
#include <cstdint>

#include "platform/peger.h"

struct kiskep {
  std::int16_t szel, mag;  // the picture file's width and height
  std::int16_t x, y;       // top-left of the piece's place
  std::int16_t lyuk[2];    // top-left of its hole; only pieces with a hole
  std::int16_t mi_ez;      // picture number within its set
  std::int16_t allas;      // the hole's orientation, quarter turns clockwise
  Boolean kesz;            // IGAZ once the piece sits in its hole
};
