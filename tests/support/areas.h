// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 4-connected areas of a grid of pixels: the holes, specks and black
// regions the picture tests look for.
#include <functional>
#include <vector>

struct Areas {
  int w = 0, h = 0;
  int count = 0;        // areas found
  std::vector<int> id;  // each cell's area, -1 where the cell is not in one
  int at(int x, int y) const { return id[std::size_t(y) * w + x]; }
};

// The areas of the cells (x, y) of a w x h grid for which in(x, y) holds,
// numbered from 0 in the reading order of their first cells.
Areas areas_of(int w, int h, const std::function<bool(int, int)>& in);
