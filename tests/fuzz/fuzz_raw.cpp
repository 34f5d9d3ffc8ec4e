// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a raw picture, drawn by all three readers.
#include <cstddef>
#include <cstdint>

#include "common/ember.h"
#include "pictures/raw.h"
#include "platform/graphics.h"
#include "tests/fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_put_file("f.dat", data, size);
  // man_rajz below is given no file name, so the same bytes also go in as man.dat.
  fuzz_put_file("man.dat", data, size);
  fuzz_clear_screen();
  // The size picks the place: x runs from -30 to 669, y from -30 to 509. Size 100 gives (170,
  // 410).
  const int x = int(size * 37 % 700) - 30, y = int(size * 53 % 540) - 30;
  rajz(x, y, "f.dat", int(size % 3));
  ember man;
  man.nev = "Mano";
  man_rajz(x, y, man, int(size % 2));
  nagy_rajz(x, y, "f.dat", 2 + int(size % 4), YELLOW, WHITE, LIGHTGRAY);
  fuzz_check_screen();
  return 0;
}
