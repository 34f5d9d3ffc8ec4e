// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small picture files built byte by byte, with every header field at hand so
// that damaged and hostile files are as easy to make as good ones.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"

struct BmpFixture {
  std::uint16_t type = 0x4D42;  // "BM"
  std::int64_t size = -1;       // bfSize; -1: the real length
  std::uint32_t off = 118;      // bfOffBits
  std::uint32_t hsize = 40;     // BMIHSize
  std::uint32_t width = 0;
  std::uint32_t height = 0;  // -1 etc. for top-down files
  std::uint16_t bits = 4;
  std::uint32_t compress = 0;
  std::int64_t image = -1;  // ImageSize; -1: stride * rows
  int stride = -1;          // bytes a row in the file; -1: padded to four
  std::uint8_t pad = 0xAB;  // what the padding bytes hold (never drawn)
  // Rows from the top, one hex digit a pixel; digits past the width fill the
  // last byte of an odd-width row, missing ones are 0.
  std::vector<std::string> rows;

  int row_stride() const { return stride >= 0 ? stride : int((width + 7) / 8 * 4); }

  std::string bytes() const {
    std::string pixels;
    const int pixel_bytes = int(width + 1) / 2;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      std::string row(static_cast<std::size_t>(row_stride()), static_cast<char>(pad));
      for (int b = 0; b < pixel_bytes && b < row_stride(); ++b) {
        auto nib = [&](std::size_t i) {
          return i < r->size() ? std::stoi(r->substr(i, 1), nullptr, 16) : 0;
        };
        row[std::size_t(b)] = char(nib(2 * std::size_t(b)) << 4 | nib(2 * std::size_t(b) + 1));
      }
      pixels += row;
    }
    std::string out;
    auto u16 = [&](std::uint32_t v) {
      out += char(v & 0xFF);
      out += char(v >> 8 & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    const std::uint32_t total = std::uint32_t(std::max<std::int64_t>(off, 54 + 64) + pixels.size());
    u16(type);
    u32(size >= 0 ? std::uint32_t(size) : total);
    u16(0);
    u16(0);
    u32(off);
    u32(hsize);
    u32(width);
    u32(height);
    u16(1);
    u16(bits);
    u32(compress);
    u32(image >= 0 ? std::uint32_t(image) : std::uint32_t(pixels.size()));
    u32(2835);
    u32(2835);
    u32(16);
    u32(16);
    // The standard colours, as our own files carry them.
    static const std::uint32_t pal[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0x555500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (std::uint32_t c : pal) {
      out += char(c & 0xFF);
      out += char(c >> 8 & 0xFF);
      out += char(c >> 16 & 0xFF);
      out += '\0';
    }
    if (off > out.size()) out.resize(off, '\0');
    return out + pixels;
  }
};

// A plain 16-colour file of these rows, `w` pixels wide.
inline BmpFixture bmp_rows(std::uint32_t w, std::vector<std::string> rows) {
  BmpFixture b;
  b.width = w;
  b.height = std::uint32_t(rows.size());
  b.rows = std::move(rows);
  return b;
}

// A raw picture: last column index, row count, one byte a pixel.
inline std::string raw_picture(int mennyx, int mennyy, const std::vector<std::uint8_t>& pixels) {
  std::string out;
  out += char(mennyx);
  out += char(mennyy);
  for (std::uint8_t p : pixels) out += char(p);
  return out;
}

inline void fill_screen(int colour) {
  setfillstyle(SOLID_FILL, colour);
  bar(0, 0, getmaxx(), getmaxy());
}

// The screen from (x, y) as rows of hex digits, '.' where it still shows bg.
inline std::vector<std::string> region(int x, int y, int w, int h, unsigned bg) {
  std::vector<std::string> out;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      unsigned v = getpixel(x + c, y + r);
      row += v == bg ? '.' : "0123456789ABCDEF"[v & 15];
    }
    out.push_back(row);
  }
  return out;
}
