// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_seeds bmp|raw|text|script DIR: writes the hand-made seed files of one
// fuzz target.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixtures.h"

namespace {

// A stream that failed to open stays failed through write(), so the one test at the end also
// covers a missing folder. Binary mode keeps bytes such as "\r\n" and 0x1A as given.
bool put(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::ofstream f(dir + "/" + name, std::ios::binary);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f);
}

// The fixture b is changed step by step, and fields set for one seed stay set for the next unless
// b is built anew or they are put back. Mind this when adding or moving a seed.
std::vector<std::pair<std::string, std::string>> bmp_seeds() {
  std::vector<std::pair<std::string, std::string>> v;
  v.push_back({"four_by_two.bmp", bmp_rows(4, {"1234", "6789"}).bytes()});
  v.push_back({"six_wide.bmp", bmp_rows(6, {"123456", "789ABC", "DEF012"}).bytes()});
  v.push_back({"odd_width.bmp", bmp_rows(5, {"12345E", "555550"}).bytes()});
  BmpFixture b = bmp_rows(6, {"123456", "789ABC"});
  b.image = 0;
  // Six pixels at four bits need 3 bytes, so each row carries 2 spare ones. With the image size 0,
  // the row length has to come from elsewhere.
  b.stride = 5;
  v.push_back({"image_size_zero.bmp", b.bytes()});
  b = bmp_rows(4, {"1234", "6789"});
  b.hsize = 124;
  // The pixels start at 202: a 14-byte file header, the 124-byte header and 16 palette entries of
  // 4 bytes.
  b.off = 14 + 124 + 64;
  v.push_back({"long_header.bmp", b.bytes()});
  b = bmp_rows(8, {"12345678", "9ABCDEF0"});
  b.bits = 8;
  v.push_back({"eight_bit.bmp", b.bytes()});
  b.bits = 1;
  v.push_back({"one_bit.bmp", b.bytes()});
  // Back to four bits, so that the compression is the only thing unusual in this seed.
  b.bits = 4;
  b.compress = 2;
  v.push_back({"rle4.bmp", b.bytes()});
  b.compress = 0;
  // Stored as 0xFFFFFFFE, which is -2 when read as a signed height.
  b.height = std::uint32_t(-2);
  v.push_back({"top_down.bmp", b.bytes()});
  b = bmp_rows(16, std::vector<std::string>(16, "0123456789ABCDEF"));
  v.push_back({"sixteen.bmp", b.bytes()});
  // Headers and palette take 118 bytes and a row 8, so 32 bytes of pixels remain: four of the
  // sixteen rows.
  v.push_back({"cut.bmp", b.bytes().substr(0, 150)});
  return v;
}

std::vector<std::pair<std::string, std::string>> raw_seeds() {
  // 26 columns for the 25 passed to raw_picture below: its first argument is the last column's
  // number, not the width. The 3 by 2 picture in small.dat likewise passes 2.
  std::vector<std::uint8_t> man(26 * 57, 0);
  // The first match wins: 35 divides by both 7 and 5 and gives 14, 15 gives 15, 3 gives 7 and 1
  // gives 0.
  for (std::size_t i = 0; i < man.size(); ++i)
    man[i] = std::uint8_t(i % 7 == 0 ? 14 : i % 5 == 0 ? 15 : i % 3 == 0 ? 7 : 0);
  // short.dat announces 3 by 3 pixels but holds only 4, so a reader runs out of data in the second
  // row.
  return {
      {"column.dat", raw_picture(0, 5, {1, 2, 3, 4, 6})},
      {"empty_rows.dat", raw_picture(3, 0, {})},
      {"small.dat", raw_picture(2, 2, {0, 4, 0, 9, 0, 12})},
      {"man.dat", raw_picture(25, 57, man)},
      {"short.dat", raw_picture(2, 3, {1, 2, 3, 4})},
  };
}

std::vector<std::pair<std::string, std::string>> text_seeds() {
  std::string fifty;
  for (int k = 0; k < 50; ++k) fifty += "szo " + std::to_string(k) + "@\r\n";
  // In ctrl_z.txt the second text lies after the 0x1A byte, where the text target stops counting
  // "@" signs.
  return {
      {"empty.txt", ""},
      {"no_text.txt", "nincs itt kukac\n"},
      {"two.txt", "Elso sor\nmasodik sor@\r\nA masik szoveg.@"},
      {"ctrl_z.txt", "vege@\x1A@utana@"},
      {"long_line.txt", std::string(48, 'a') + "@"},
      {"six_lines.txt", "1\n2\n3\n4\n5\n6@"},
      {"fifty.txt", fifty},
  };
}

std::vector<std::pair<std::string, std::string>> script_seeds() {
  // The first two should play through; bad_line.txt goes wrong on its second line, to reach the
  // target's check of the reported line number.
  return {
      {"every_command.txt",
       "seed 1700000000\n# a comment\nwait 100\nmove 10 -20\nclick 300 200 right\n"
       "click 1 2\npress middle\nrelease middle\nkey esc\nkey enter\nkey space\nkey a\n"
       "key 0x011B\nshot a_b-1\nwait 0\nquit\n"},
      {"recorded.txt",
       "# recorded by zuborekal 1.0.0\nseed 42\nwait 1234\nmove 125 320\n"
       "wait 17\npress left\nwait 30\nrelease left\nwait 500\n"},
      {"bad_line.txt", "wait 10\nfly 1 2\n"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  // With a wrong number of arguments kind is empty and matches nothing, so argv[2] is used only
  // when it exists.
  const std::string kind = argc == 3 ? argv[1] : "";
  std::vector<std::pair<std::string, std::string>> seeds;
  if (kind == "bmp")
    seeds = bmp_seeds();
  else if (kind == "raw")
    seeds = raw_seeds();
  else if (kind == "text")
    seeds = text_seeds();
  else if (kind == "script")
    seeds = script_seeds();
  else {
    std::fprintf(stderr, "usage: fuzz_seeds bmp|raw|text|script DIR\n");
    return 2;
  }
  // Stops at the first file that cannot be written; those before it stay. Exit status 1 means
  // this, 2 a wrong call.
  for (auto& [name, bytes] : seeds)
    if (!put(argv[2], name, bytes)) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", argv[2], name.c_str());
      return 1;
    }
  return 0;
}
