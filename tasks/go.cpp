// SPDX-License-Identifier: GPL-3.0-or-later
// The task of the hero's field: the field's kind chooses it.
#include "tasks/go.h"

ponty go(ember man) {
  switch (man.feladat) {
    case 0:
    case 3: return kepek(man);
    case 1: return megye();
    default: {
      const int p = text();
      if (p == text_nincs_szoveg) return ponty{0, 0};
      return ponty{std::int16_t(p), 3};
    }
  }
}
