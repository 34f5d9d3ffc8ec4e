// fuzz_seeds bmp|raw DIR: writes the hand-made seed files of one fuzz target.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixtures.h"

namespace {

bool put(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::ofstream f(dir + "/" + name, std::ios::binary);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f);
}

std::vector<std::pair<std::string, std::string>> bmp_seeds() {
  std::vector<std::pair<std::string, std::string>> v;
  v.push_back({"four_by_two.bmp", bmp_rows(4, {"1234", "6789"}).bytes()});
  v.push_back({"six_wide.bmp", bmp_rows(6, {"123456", "789ABC", "DEF012"}).bytes()});
  v.push_back({"odd_width.bmp", bmp_rows(5, {"12345E", "555550"}).bytes()});
  BmpFixture b = bmp_rows(6, {"123456", "789ABC"});
  b.image = 0;
  b.stride = 5;
  v.push_back({"image_size_zero.bmp", b.bytes()});
  b = bmp_rows(4, {"1234", "6789"});
  b.hsize = 124;
  b.off = 14 + 124 + 64;
  v.push_back({"long_header.bmp", b.bytes()});
  b = bmp_rows(8, {"12345678", "9ABCDEF0"});
  b.bits = 8;
  v.push_back({"eight_bit.bmp", b.bytes()});
  b.bits = 1;
  v.push_back({"one_bit.bmp", b.bytes()});
  b.bits = 4;
  b.compress = 2;
  v.push_back({"rle4.bmp", b.bytes()});
  b.compress = 0;
  b.height = std::uint32_t(-2);
  v.push_back({"top_down.bmp", b.bytes()});
  b = bmp_rows(16, std::vector<std::string>(16, "0123456789ABCDEF"));
  v.push_back({"sixteen.bmp", b.bytes()});
  v.push_back({"cut.bmp", b.bytes().substr(0, 150)});
  return v;
}

std::vector<std::pair<std::string, std::string>> raw_seeds() {
  std::vector<std::uint8_t> man(26 * 57, 0);
  for (std::size_t i = 0; i < man.size(); ++i) man[i] = std::uint8_t(i % 7 == 0 ? 14 : i % 5 == 0 ? 15 : i % 3 == 0 ? 7 : 0);
  return {
      {"column.dat", raw_picture(0, 5, {1, 2, 3, 4, 6})},
      {"empty_rows.dat", raw_picture(3, 0, {})},
      {"small.dat", raw_picture(2, 2, {0, 4, 0, 9, 0, 12})},
      {"man.dat", raw_picture(25, 57, man)},
      {"short.dat", raw_picture(2, 3, {1, 2, 3, 4})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "bmp" && std::string(argv[1]) != "raw")) {
    std::fprintf(stderr, "usage: fuzz_seeds bmp|raw DIR\n");
    return 2;
  }
  const bool is_bmp = std::string(argv[1]) == "bmp";
  for (auto& [name, bytes] : is_bmp ? bmp_seeds() : raw_seeds())
    if (!put(argv[2], name, bytes)) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", argv[2], name.c_str());
      return 1;
    }
  return 0;
}
