// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a 16-colour BMP back as stored, for the tests of the data files:
// its header's numbers, and its pixels with an odd width's padding nibble.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Bmp4Header {
  bool bm = false;  // starts with "BM"
  int bits = 0;     // a pixel's
  std::uint32_t compression = 0, offset = 0;
  int w = 0, h = 0;
  int stride = 0;         // pixels a row, even
  std::size_t row = 0;    // bytes a row, padded to four
  std::size_t whole = 0;  // the file's length with all its rows
};

// All zero for a file too short for a header.
inline Bmp4Header bmp4_header(const std::string& b) {
  Bmp4Header h;
  if (b.size() < 54) return h;
  auto u32 = [&](std::size_t o) {
    return std::uint32_t(std::uint8_t(b[o])) | std::uint32_t(std::uint8_t(b[o + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[o + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[o + 3])) << 24;
  };
  h.bm = b[0] == 'B' && b[1] == 'M';
  h.bits = std::uint8_t(b[28]) | std::uint8_t(b[29]) << 8;
  h.compression = u32(30);
  h.offset = u32(10);
  h.w = int(u32(18));
  h.h = int(u32(22));
  h.stride = (h.w + 1) / 2 * 2;
  h.row = std::size_t((h.w + 7) / 8 * 4);
  h.whole = h.offset + h.row * std::size_t(h.h);
  return h;
}

// Palette indexes, row 0 at the top, `stride` a row; the file must be whole.
inline std::vector<int> bmp4_pixels(const std::string& b, const Bmp4Header& h) {
  std::vector<int> px;
  px.reserve(std::size_t(h.stride) * std::size_t(h.h));
  for (int y = 0; y < h.h; ++y)
    for (int x = 0; x < h.stride; ++x) {
      const std::uint8_t byte =
          std::uint8_t(b[h.offset + h.row * std::size_t(h.h - 1 - y) + std::size_t(x / 2)]);
      px.push_back(x % 2 == 0 ? byte >> 4 : byte & 15);
    }
  return px;
}
