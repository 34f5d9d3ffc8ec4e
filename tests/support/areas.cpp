// SPDX-License-Identifier: GPL-3.0-or-later
// Labelling areas by filling each from its first cell.
#include "tests/support/areas.h"

// Asks in() once for each cell before any filling, then scans in reading order and flood-fills
// from each inside cell still at -1, using its own stack instead of recursion.
Areas areas_of(int w, int h, const std::function<bool(int, int)>& in) {
  Areas a;
  a.w = w;
  a.h = h;
  a.id.assign(std::size_t(w) * h, -1);
  std::vector<bool> inside(a.id.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) inside[std::size_t(y) * w + x] = in(x, y);
  for (std::size_t start = 0; start < a.id.size(); ++start) {
    if (!inside[start] || a.id[start] >= 0) continue;
    const int n = a.count++;
    std::vector<std::size_t> todo{start};
    a.id[start] = n;
    while (!todo.empty()) {
      const std::size_t p = todo.back();
      todo.pop_back();
      const int x = int(p % std::size_t(w)), y = int(p / std::size_t(w));
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& e : d) {
        const int u = x + e[0], v = y + e[1];
        // Must come before q is formed: with w = 5, u = 5 on row 0 would index the first cell of
        // row 1.
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        const std::size_t q = std::size_t(v) * w + u;
        if (!inside[q] || a.id[q] >= 0) continue;
        // Labelled when pushed, not when popped, so no cell is stacked twice.
        a.id[q] = n;
        todo.push_back(q);
      }
    }
  }
  return a;
}
