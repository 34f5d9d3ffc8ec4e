// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a BMP file, drawn in a colour turn and a silhouette turn at a
// place that also reaches past the screen's edges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/bmpbe.h"
#include "platform/graphics.h"
#include "tests/fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_put_file("f.bmp", data, size);
  fuzz_clear_screen();
  const int forg = int(size % 8);
  const int x0 = int(size * 37 % 700) - 30, y0 = int(size * 53 % 540) - 30;
  for (int f : {forg, forg ^ 4}) {
    bmpki(x0, y0, "f.bmp", f);
    // A file too short to hold its palette is refused whole.
    if (size < 118 && (bmp_fault == nullptr || !fuzz_screen_blank())) std::abort();
  }
  fuzz_check_screen();
  return 0;
}
