// SPDX-License-Identifier: GPL-3.0-or-later
// mkconv OUT_DIR [SOURCE_DIR]: a0.bmp..a19.bmp, a0f.bmp..a19f.bmp,
// hungary1.bmp and m1.bmp..m19.bmp from data/src/animals and data/src/map.
#include <cstdio>
#include <string>

#include "tools/mkconv/mkconv.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mkconv OUT_DIR [SOURCE_DIR]\n");
    return 2;
  }
  const std::string out_dir = argv[1];
  const std::string src_dir = argc == 3 ? argv[2] : MKCONV_SOURCE_DIR;
  bool ok = make_animals(src_dir + "/animals", out_dir);
  ok = make_hungary(src_dir + "/map", out_dir) && ok;
  return ok ? 0 : 1;
}
