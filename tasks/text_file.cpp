// SPDX-License-Identifier: GPL-3.0-or-later
// Reading "text.txt".
#include "tasks/text_file.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos.h"

namespace {

// Where the text cursor would go, to see whether a text fits.
struct Helye {
  int ty = 6;
  int oszlop = 0;  // characters in the current line
  bool jo = true;
  void ir(unsigned char ch) {
    if (ch == '\n') {
      ty += 2;
      oszlop = 0;
      if (ty > text_max_veg_ty) jo = false;
    } else if (++oszlop > text_max_sor || ty > text_max_ty) {
      jo = false;
    }
  }
};

text_hiba olvas(int handle, text_valasztas& v) {
  long textkezdet[text_max_szoveg + 1] = {0};
  int textek = 0;
  long hany = 0;
  unsigned char ch;
  int n = 0;
  Utf8 proba;
  while (textek < text_max_szoveg && (n = dos_read(handle, &ch, 1)) == 1) {
    ++hany;
    proba.tesz(ch);
    if (ch == '@') textkezdet[++textek] = hany;
  }
  if (textek < text_max_szoveg && n < 0) return text_hiba::olvashatatlan;
  if (textek == 0) return text_hiba::ures;
  // A code page 437 file with its accented letters is almost never valid
  // UTF-8, and a plain ASCII one reads the same either way.
  const bool utf8 = proba.jo && proba.kell == 0 && proba.szeles;
  v.textek = textek;
  v.i = random(textek);

  if (dos_lseek(handle, 0, SEEK_SET) != 0) return text_hiba::olvashatatlan;
  for (long k = 0; k < textkezdet[v.i]; ++k)
    if (dos_read(handle, &ch, 1) != 1) return text_hiba::olvashatatlan;
  Helye h;
  Utf8 betu;
  for (;;) {
    n = dos_read(handle, &ch, 1);
    if (n < 0) return text_hiba::olvashatatlan;
    if (n == 0 || ch == '@') break;
    if (utf8) {
      if (!betu.tesz(ch)) continue;
      if (betu.cp == 0xFEFF) continue;  // the mark some editors put first
      const int b = unicode_to_game(betu.cp);
      if (b < 0) {
        v.sor = (h.ty - 6) / 2 + 1;
        return text_hiba::idegen_betu;
      }
      ch = static_cast<unsigned char>(b);
    }
    h.ir(ch);
    if (!h.jo) return text_hiba::nem_fer;
    v.szoveg[v.hossz++] = static_cast<char>(ch);
  }
  v.szoveg[v.hossz] = 0;
  return text_hiba::jo;
}

}  // namespace

text_hiba text_valaszt(text_valasztas& v) {
  int handle = dos_open("text.txt");
  if (handle < 0) return text_hiba::nincs;
  text_hiba r = olvas(handle, v);
  dos_close(handle);
  return r;
}
