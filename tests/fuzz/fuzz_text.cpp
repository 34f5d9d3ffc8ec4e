// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "text.txt": whichever text is chosen, it is one of the file's
// texts, ended where it should be, and it fits the panel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dos.h"
#include "tasks/text_file.h"
#include "tests/fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_put_file("text.txt", data, size);
  srand_game(unsigned(size));  // a different text of the file each time
  text_valasztas v;
  const text_hiba r = text_valaszt(v);
  int ats = 0;
  for (std::size_t k = 0; k < size && data[k] != 0x1A; ++k) ats += data[k] == '@';
  // "No text" with an "@" in the file: every text before the last "@" held
  // only blanks.
  if (r == text_hiba::ures && ats != 0)
    for (std::size_t k = 0, seen = 0; k < size && seen < std::size_t(ats); ++k) {
      seen += data[k] == '@';
      if (data[k] > ' ' && data[k] != '@' && data[k] < 0x80) std::abort();
    }
  if (r != text_hiba::jo) return 0;
  if (ats == 0 || v.textek < 1 || v.textek > text_max_szoveg || v.textek > ats) std::abort();
  if (v.i < 0 || v.i >= v.textek) std::abort();
  if (v.hossz < 0 || std::size_t(v.hossz) >= sizeof v.szoveg || v.szoveg[v.hossz] != 0)
    std::abort();
  // Drawn from console row 6, two rows a line: at most text_max_sor
  // characters a line, no line below the panel.
  int ty = 6, col = 0;
  for (int k = 0; k < v.hossz; ++k) {
    const char ch = v.szoveg[k];
    if (ch == '@' || ch == '\r' || ch == 0x1A) std::abort();
    if (ch == '\n') {
      ty += 2;
      col = 0;
      if (ty > text_max_veg_ty) std::abort();
    } else if (++col > text_max_sor || ty > text_max_ty) {
      std::abort();
    }
  }
  return 0;
}
