// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writers for the game's two picture formats, shared by the data tools.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A picture of palette indexes 0..15, row 0 at the top.
struct Indexed {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // w * h
  Indexed() = default;
  Indexed(int aw, int ah, std::uint8_t fill = 0) : w(aw), h(ah), px(std::size_t(aw) * ah, fill) {}
  std::uint8_t& at(int x, int y) { return px[std::size_t(y) * w + x]; }
  std::uint8_t at(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

// The standard 16 colours, written into the file's palette (the game
// ignores it; other programs show the picture right with it).
inline const std::uint32_t kBmpPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A plain 4-bit BMP: 14 + 40 byte headers, 16-entry palette, pixel data at
// offset 118, rows bottom-up, each padded to four bytes.
inline std::vector<std::uint8_t> encode_bmp4(const Indexed& pic) {
  const std::uint32_t row = ((std::uint32_t(pic.w) + 7) / 8) * 4;  // bytes, padded to 4
  const std::uint32_t image = row * std::uint32_t(pic.h);
  const std::uint32_t size = 118 + image;
  std::vector<std::uint8_t> b;
  auto u16 = [&](std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  b.push_back('B');
  b.push_back('M');
  u32(size);
  u16(0);
  u16(0);
  u32(118);
  u32(40);
  u32(pic.w);
  u32(pic.h);
  u16(1);
  u16(4);
  u32(0);
  u32(image);
  u32(2835);
  u32(2835);
  u32(16);
  u32(16);
  for (std::uint32_t c : kBmpPalette) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
    b.push_back(0);
  }
  for (int y = pic.h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> r(row, 0);
    for (int x = 0; x < pic.w; ++x) {
      std::uint8_t v = pic.at(x, y) & 0x0F;
      r[x / 2] |= (x % 2 == 0) ? std::uint8_t(v << 4) : v;
    }
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// The raw format: last column index, row count, then one byte a pixel.
inline std::vector<std::uint8_t> encode_raw(const Indexed& pic) {
  std::vector<std::uint8_t> b;
  b.push_back(std::uint8_t(pic.w - 1));
  b.push_back(std::uint8_t(pic.h));
  b.insert(b.end(), pic.px.begin(), pic.px.end());
  return b;
}

inline bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}
