// SPDX-License-Identifier: GPL-3.0-or-later
// mkicon: draws the desktop icon from the game's own pictures: the hero
// beside his red bicycle on a green meadow under the smiling sun, on a tile
// with round corners. The pictures keep their pixels: the large icons are
// the tile enlarged by whole factors, the small ones the tile halved by
// averaging. Writes zuborekal-48.png, -64, -128 and -256, the same bytes on
// every run.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/common/bmp4.h"

namespace {

const char* const kUsage =
    "usage: mkicon DATA_DIR OUT_DIR\n"
    "  reads man.dat, pirbicaj.dat and sun.dat from DATA_DIR and writes\n"
    "  zuborekal-48.png, zuborekal-64.png, zuborekal-128.png and\n"
    "  zuborekal-256.png into OUT_DIR\n";

constexpr int kClear = -1;  // outside the tile

enum : int { GREEN = 2, LIGHTGREEN = 10, LIGHTCYAN = 11, WHITE = 15, DARKGRAY = 8 };

// A tile of palette indexes, or kClear.
struct Tile {
  int n = 0;
  std::vector<int> px;
  explicit Tile(int size) : n(size), px(std::size_t(size) * size, kClear) {}
  int& at(int x, int y) { return px[std::size_t(y) * n + x]; }
  void put(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < n && y < n && at(x, y) != kClear) at(x, y) = c;
  }
};

// A raw picture of the game: last column index, row count, a byte a pixel,
// 0 seen through.
struct Raw {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
};

bool load_raw(const std::string& path, Raw& r, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
  if (b.size() < 2 || b[1] == 0) {
    error = path + ": not a raw picture";
    return false;
  }
  r.w = b[0] + 1;
  r.h = b[1];
  if (b.size() < 2 + std::size_t(r.w) * r.h) {
    error = path + ": shorter than its " + std::to_string(r.w) + " x " + std::to_string(r.h) +
            " pixels";
    return false;
  }
  r.px.assign(b.begin() + 2, b.begin() + 2 + std::ptrdiff_t(r.w) * r.h);
  return true;
}

void draw(Tile& t, const Raw& r, int x0, int y0) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if (int c = r.px[std::size_t(y) * r.w + x]; c != 0) t.put(x0 + x, y0 + y, c & 15);
}

struct Pictures {
  Raw man, bike, sun;
};

// The scene at one pixel of the pictures to one pixel of the tile. At 96 the
// hero stands in front of the back wheel; at 128 beside the bicycle.
Tile scene(int n, const Pictures& p) {
  Tile t(n);
  const int r = n / 8;  // corner radius
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distance past the corner circle's centre, per axis.
      int dx = x < r ? r - x : x >= n - r ? x - (n - 1 - r) : 0;
      int dy = y < r ? r - y : y >= n - r ? y - (n - 1 - r) : 0;
      if (dx * dx + dy * dy <= r * r) t.at(x, y) = LIGHTCYAN;
    }
  // The meadow: a low hill, a light rim where the sun catches it.
  const int ground = n - n / 5;
  for (int x = 0; x < n; ++x) {
    int d = x - n / 3;
    int top = ground - 6 + d * d * 8 / (n * n / 4 + 1);
    for (int y = top; y < n; ++y) t.put(x, y, y < top + 2 ? LIGHTGREEN : GREEN);
  }
  draw(t, p.sun, n - p.sun.w + n / 12, -p.sun.h / 5);
  const int feet = ground + 3;
  const int bike_x = n - p.bike.w - (n >= 128 ? n / 14 : 2);
  draw(t, p.bike, bike_x, feet - p.bike.h + 1);
  const int man_x = n >= 128 ? bike_x - p.man.w - n / 20 : 4;
  draw(t, p.man, man_x, feet - p.man.h + 1);
  // A thin dark edge keeps the tile apart from a light desktop.
  Tile edged = t;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (t.at(x, y) == kClear) continue;
      bool rim = x == 0 || y == 0 || x == n - 1 || y == n - 1 || t.at(x - 1, y) == kClear ||
                 t.at(x + 1, y) == kClear || t.at(x, y - 1) == kClear || t.at(x, y + 1) == kClear;
      if (rim) edged.at(x, y) = DARKGRAY;
    }
  return edged;
}

struct Rgba {
  int n = 0;
  std::vector<std::uint8_t> px;  // n * n * 4
};

Rgba colours(const Tile& t) {
  Rgba o{t.n, std::vector<std::uint8_t>(std::size_t(t.n) * t.n * 4, 0)};
  for (std::size_t i = 0; i < t.px.size(); ++i) {
    if (t.px[i] == kClear) continue;
    std::uint32_t c = kBmpPalette[t.px[i]];
    o.px[i * 4 + 0] = std::uint8_t(c >> 16);
    o.px[i * 4 + 1] = std::uint8_t(c >> 8);
    o.px[i * 4 + 2] = std::uint8_t(c);
    o.px[i * 4 + 3] = 255;
  }
  return o;
}

Rgba enlarged(const Rgba& a, int f) {
  Rgba o{a.n * f, std::vector<std::uint8_t>(std::size_t(a.n * f) * a.n * f * 4)};
  for (int y = 0; y < o.n; ++y)
    for (int x = 0; x < o.n; ++x)
      for (int k = 0; k < 4; ++k)
        o.px[(std::size_t(y) * o.n + x) * 4 + k] = a.px[(std::size_t(y / f) * a.n + x / f) * 4 + k];
  return o;
}

// Each 2 x 2 block becomes one pixel: its colours weighted by their cover,
// rounded to the nearest.
Rgba halved(const Rgba& a) {
  Rgba o{a.n / 2, std::vector<std::uint8_t>(std::size_t(a.n / 2) * (a.n / 2) * 4)};
  for (int y = 0; y < o.n; ++y)
    for (int x = 0; x < o.n; ++x) {
      int sum[3] = {0, 0, 0}, alpha = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const std::uint8_t* s = &a.px[(std::size_t(2 * y + j) * a.n + 2 * x + i) * 4];
          for (int k = 0; k < 3; ++k) sum[k] += s[k] * s[3];
          alpha += s[3];
        }
      std::uint8_t* d = &o.px[(std::size_t(y) * o.n + x) * 4];
      for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(alpha ? (sum[k] + alpha / 2) / alpha : 0);
      d[3] = std::uint8_t((alpha + 2) / 4);
    }
  return o;
}

// Fixed compression and filters and no time stamp, so that the same tile
// gives the same file.
bool write_png(const std::string& path, const Rgba& img) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_IHDR(png, info, png_uint_32(img.n), png_uint_32(img.n), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < img.n; ++y)
    png_write_row(png, const_cast<png_bytep>(&img.px[std::size_t(y) * img.n * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string data = argv[1], out = argv[2];
  Pictures p;
  std::string error;
  if (!load_raw(data + "/man.dat", p.man, error) ||
      !load_raw(data + "/pirbicaj.dat", p.bike, error) ||
      !load_raw(data + "/sun.dat", p.sun, error)) {
    std::fprintf(stderr, "mkicon: %s\n", error.c_str());
    return 1;
  }
  const Rgba big = colours(scene(128, p));
  const Rgba small = colours(scene(96, p));
  const struct {
    int size;
    Rgba img;
  } icons[] = {{48, halved(small)}, {64, halved(big)}, {128, big}, {256, enlarged(big, 2)}};
  for (const auto& icon : icons) {
    std::string path = out + "/zuborekal-" + std::to_string(icon.size) + ".png";
    if (icon.img.n != icon.size || !write_png(path, icon.img)) {
      std::fprintf(stderr, "mkicon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
