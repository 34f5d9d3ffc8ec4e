// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small picture files for the tasks' tests, built in a temporary folder, so
// that the tests know every piece's exact shape; and the check that a solved
// picture task shows every piece exactly in its hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/szam.h"
#include "pictures/bmpbe.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "tasks/task_view.h"
#include "tests/support/headless_run.h"
#include "tools/common/bmp4.h"

// Figure n, and animal n: a block with a notch in its upper left corner (so
// that every turn looks different) inside a black margin of two pixels. The
// figures' widths run odd and even; an animal's width is even, because the
// loader paints a silhouette's padding column black.
inline Indexed fixture_piece(int n, bool animal) {
  static const int colours[12] = {1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14, 15};
  int w = 30 + 3 * (n % 5) + (animal ? 6 : 0), h = 20 + 2 * (n % 4);
  if (animal && w % 2) ++w;
  Indexed p(w + 4, h + 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!(x < 6 && y < 6)) p.at(x + 2, y + 2) = std::uint8_t(colours[n % 12]);
  if (animal) p.at(w / 2 + 2, h / 2 + 2) = 0;  // an eye: a hole that shows the panel
  return p;
}

// The animal's silhouette: its shape in black on magenta.
inline Indexed fixture_silhouette(int n) {
  Indexed a = fixture_piece(n, true);
  Indexed s(a.w, a.h, 5);
  for (int i = 0; i < a.w * a.h; ++i)
    if (a.px[std::size_t(i)] != 0) s.px[std::size_t(i)] = 0;
  return s;
}

inline void put_bmp(const std::string& dir, const std::string& name, const Indexed& pic) {
  write_bytes(dir + "/" + name, encode_bmp4(pic));
}

// Everything the tasks read, except text.txt. Counties are county_w x
// county_h blocks of colour 12 on a black map.
inline std::string task_fixture_dir(const std::string& name, int county_w = 100,
                                    int county_h = 60) {
  std::string dir = make_temp_dir(name);
  for (int n = 0; n < 16; ++n) put_bmp(dir, std::to_string(n) + ".bmp", fixture_piece(n, false));
  for (int n = 0; n < 20; ++n) {
    put_bmp(dir, "a" + std::to_string(n) + ".bmp", fixture_piece(n, true));
    put_bmp(dir, "a" + std::to_string(n) + "f.bmp", fixture_silhouette(n));
  }
  put_bmp(dir, "hungary1.bmp", Indexed(60, 40, 0));
  Indexed county(county_w, county_h, 12);
  for (int i = 1; i <= 19; ++i) put_bmp(dir, "m" + std::to_string(i) + ".bmp", county);
  Indexed oksa(40, 20, 10);
  put_bmp(dir, "oksa.bmp", oksa);
  return dir;
}

// Every hole shows exactly its piece: where the placed piece has colour the
// screen has the piece's colour, elsewhere the panel's; no black seam.
inline void expect_pieces_fit(const Framebuffer& solved, const PictureTaskView& v, bool animals) {
  int panel = solved.px[5][200];
  auto title = [](int x, int y) { return y >= 305 && x >= 380; };  // the title and its shadow
  int seam = 0;
  for (int y = 0; y <= 317; ++y)
    for (int x = 0; x <= 467; ++x)
      if (solved.px[y][x] == BLACK && !title(x, y)) ++seam;
  EXPECT_EQ(seam, 0) << "black left in the panel";
  for (int i = 0; i < v.kepszam; ++i) {
    const kiskep& k = v.k[i];
    cleardevice();
    const std::string name = numbered_file(animals ? "a" : "", k.mi_ez, ".bmp");
    bmpki(k.lyuk[0], k.lyuk[1], name.c_str(), k.allas);
    int bad = 0, bx = 0, by = 0;
    for (int y = k.lyuk[1]; y <= std::min(317, k.lyuk[1] + 146); ++y)
      for (int x = k.lyuk[0]; x <= std::min(467, k.lyuk[0] + 146); ++x) {
        int want = getpixel(x, y) != BLACK ? int(getpixel(x, y)) : panel;
        if (solved.px[y][x] != want && !title(x, y) && bad++ == 0) {
          bx = x - k.lyuk[0];
          by = y - k.lyuk[1];
        }
      }
    EXPECT_EQ(bad, 0) << "piece " << i << " (" << name << ", turn " << k.allas
                      << ") does not fill its hole exactly, first at +" << bx << ",+" << by;
  }
}

// What a whole game reads besides the tasks: a hero with his three colour
// rectangles, the bicycle, and the board's signs of the task kinds as the
// game has them.
inline void write_game_fixtures(const std::string& d) {
  Indexed man(26, 57, 0);
  for (int y = 0; y < 57; ++y)
    for (int x = 4; x < 22; ++x) man.at(x, y) = std::uint8_t(y < 12 ? 14 : y < 35 ? 15 : 7);
  write_bytes(d + "/man.dat", encode_raw(man));
  write_bytes(d + "/pirbicaj.dat", encode_raw(Indexed(65, 34, 4)));
  copy_board_signs(d);
}
