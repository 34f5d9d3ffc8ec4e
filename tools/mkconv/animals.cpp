// SPDX-License-Identifier: GPL-3.0-or-later
// The animals: emoji pictures cut to their shape and painted in the 16
// colours, each with its silhouette for the hole.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/bmp4.h"
#include "tools/mkconv/mkconv.h"
#include "tools/mkconv/oklab.h"

namespace {

struct Rgba {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // 4 bytes a pixel, straight alpha
  const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
};

bool read_png(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    std::fprintf(stderr, "mkconv: %s: %s\n", path.c_str(), image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.w = int(image.width);
  out.h = int(image.height);
  out.px.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
    std::fprintf(stderr, "mkconv: %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

// Hue counts double against lightness: a pig must stay pink and a snail
// tan, even where a grey would be as near in plain distance.
std::int64_t distance(const Lab& x, const Lab& y) {
  const std::int64_t dl = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return dl * dl + 2 * (da * da + db * db);
}

// What a pixel can become: one colour, or two side by side in a
// checkerboard, which the eye mixes at the game's size. EGA has no orange,
// tan or beige, and half of yellow and red, or white and grey, comes close.
struct Choice {
  Lab lab;
  std::int64_t spread;  // how far apart the two colours are: harsh pairs look noisy
  std::uint8_t even, odd;
};

// The task lays the animals on a panel of blue, red, dark grey or light
// blue. A pixel of the panel's colour on the edge would melt into it, so
// there it takes a lighter colour of its kind: the outline stays.
std::uint8_t on_edge_colour(std::uint8_t c) {
  switch (c) {
    case 1: return 3;   // blue: cyan
    case 4: return 12;  // red: light red
    case 8: return 7;   // dark grey: light grey
    case 9: return 11;  // light blue: light cyan
    default: return c;
  }
}

std::vector<Choice> make_choices() {
  std::vector<Choice> c;
  Lab pal[16];
  for (int i = 0; i < 16; ++i) pal[i] = to_oklab(to_linear(kBmpPalette[i]));
  // Black would be transparent inside the animal; what is nearly black
  // (eyes, nostrils) becomes dark grey.
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t v = i == 0 ? 8 : std::uint8_t(i);
    c.push_back({pal[i], 0, v, v});
  }
  for (int i = 1; i < 16; ++i) {
    for (int j = i + 1; j < 16; ++j) {
      const Linear a = to_linear(kBmpPalette[i]), b = to_linear(kBmpPalette[j]);
      const Linear mix{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};  // mixed in linear light
      c.push_back({to_oklab(mix), distance(pal[i], pal[j]), std::uint8_t(i), std::uint8_t(j)});
    }
  }
  return c;
}

// `mix`: the larger, the more readily far-apart colours are mixed.
const Choice& choose(const std::vector<Choice>& choices, int mix, const std::uint8_t* rgb,
                     std::map<std::uint32_t, int>& memo) {
  const std::uint32_t key = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
  auto it = memo.find(key);
  if (it != memo.end()) return choices[std::size_t(it->second)];
  const Lab want = to_oklab(to_linear(rgb[0], rgb[1], rgb[2]));
  int best = 0;
  std::int64_t best_cost = -1;
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const std::int64_t cost = distance(want, choices[k].lab) + choices[k].spread / mix;
    if (best_cost < 0 || cost < best_cost) {
      best_cost = cost;
      best = int(k);
    }
  }
  memo[key] = best;
  return choices[std::size_t(best)];
}

// The animal's shape: pixels at least half opaque, and the few nearly
// clear pixels that lie enclosed within it (a line between ear and head);
// left out, they would let the panel show through as a speck.
std::vector<bool> shape_of(const Rgba& src) {
  const std::size_t n = std::size_t(src.w) * src.h;
  std::vector<bool> solid(n);
  for (std::size_t i = 0; i < n; ++i) solid[i] = src.px[i * 4 + 3] >= 128;
  std::vector<bool> seen(n, false);
  for (std::size_t start = 0; start < n; ++start) {
    if (solid[start] || seen[start]) continue;
    std::vector<std::size_t> patch{start}, todo{start};
    seen[start] = true;
    bool edge = false;
    while (!todo.empty()) {
      const std::size_t p = todo.back();
      todo.pop_back();
      const int x = int(p % std::size_t(src.w)), y = int(p / std::size_t(src.w));
      edge = edge || x == 0 || y == 0 || x == src.w - 1 || y == src.h - 1;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& e : d) {
        const int u = x + e[0], v = y + e[1];
        if (u < 0 || v < 0 || u >= src.w || v >= src.h) continue;
        const std::size_t q = std::size_t(v) * std::size_t(src.w) + std::size_t(u);
        if (solid[q] || seen[q]) continue;
        seen[q] = true;
        patch.push_back(q);
        todo.push_back(q);
      }
    }
    if (!edge && patch.size() < 12) {
      for (std::size_t p : patch) solid[p] = true;
    }
  }
  return solid;
}

// Changes to an emoji before it is cut out, from the options of its line.
struct Edit {
  enum Kind { kMirror, kLean } kind;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, dx = 0, dy = 0;
};

// lean=X0,Y0,X1,Y1,DX,DY: the part of the emoji in the rectangle (both
// corners included) bends so that its top row moves by DX, DY; its bottom
// row stays, the rows between go part of the way.
bool parse_lean(const std::string& args, Edit& e) {
  std::vector<int> v;
  std::istringstream in(args);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || n < -1000 || n > 1000) return false;
    v.push_back(int(n));
  }
  if (v.size() != 6) return false;
  e = {Edit::kLean, v[0], v[1], v[2], v[3], v[4], v[5]};
  return e.x0 <= e.x1 && e.y0 <= e.y1 && e.dy < e.y1 - e.y0;
}

// a / b to the nearest whole number, b > 0.
int rounded(int a, int b) { return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b)); }

void apply(const Edit& e, Rgba& img) {
  auto pixel = [&](int x, int y) { return &img.px[(std::size_t(y) * img.w + x) * 4]; };
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < img.w && y < img.h; };
  if (e.kind == Edit::kMirror) {
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w / 2; ++x)
        std::swap_ranges(pixel(x, y), pixel(x, y) + 4, pixel(img.w - 1 - x, y));
    return;
  }
  const Rgba before = img;
  for (int y = e.y0; y <= e.y1; ++y)
    for (int x = e.x0; x <= e.x1; ++x)
      if (inside(x, y)) std::fill_n(pixel(x, y), 4, std::uint8_t(0));
  // Each row of the result looks up the row it comes from; only solid
  // pixels are put, so the bent part covers nothing with clear ones.
  const int h = e.y1 - e.y0;
  for (int v = e.y0 + e.dy; v <= e.y1; ++v) {
    const int y = rounded(v * h - e.dy * e.y1, h - e.dy);
    if (y < e.y0 || y > e.y1) continue;
    const int shift = rounded(e.dx * (e.y1 - y), h);
    for (int x = e.x0; x <= e.x1; ++x) {
      if (!inside(x, y) || !inside(x + shift, v) || before.at(x, y)[3] < 128) continue;
      std::copy_n(before.at(x, y), 4, pixel(x + shift, v));
    }
  }
}

bool make_animal(const Rgba& src, const std::vector<Choice>& choices, int mix, Indexed& pic,
                 Indexed& hole) {
  const std::vector<bool> shape = shape_of(src);
  auto solid = [&](int x, int y) {
    return bool(shape[std::size_t(y) * std::size_t(src.w) + std::size_t(x)]);
  };
  int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
  for (int y = 0; y < src.h; ++y) {
    for (int x = 0; x < src.w; ++x) {
      if (!solid(x, y)) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return false;
  // An even width: the loader draws a row's last byte whole, and a padding
  // pixel of 0 would show black beside the silhouette.
  if ((x1 - x0 + 1) % 2 != 0) {
    if (x1 + 1 < src.w)
      ++x1;
    else
      --x0;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (x0 < 0 || w > 145 || h > 145) return false;
  pic = Indexed(w, h, 0);
  hole = Indexed(w, h, 5);
  // A pixel beside the outside, even only at a corner, is on the edge.
  auto on_edge = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u < 0 || v < 0 || u >= src.w || v >= src.h || !solid(u, v)) return true;
      }
    }
    return false;
  };
  std::map<std::uint32_t, int> memo;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!solid(x0 + x, y0 + y)) continue;
      const Choice& c = choose(choices, mix, src.at(x0 + x, y0 + y), memo);
      const std::uint8_t v = (x + y) % 2 == 0 ? c.even : c.odd;
      pic.at(x, y) = on_edge(x0 + x, y0 + y) ? on_edge_colour(v) : v;
      hole.at(x, y) = 0;
    }
  }
  return true;
}

}  // namespace

bool make_animals(const std::string& src_dir, const std::string& out_dir) {
  std::ifstream list(src_dir + "/animals.txt");
  if (!list) {
    std::fprintf(stderr, "mkconv: cannot read %s/animals.txt\n", src_dir.c_str());
    return false;
  }
  const std::vector<Choice> choices = make_choices();
  std::string line;
  int count = 0;
  bool ok = true;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int n = -1;
    std::string file, english, hungarian, option;
    int mix = 20;
    std::vector<Edit> edits;
    fields >> n >> file >> english >> hungarian;
    while (fields >> option) {
      Edit e{};
      if (option.rfind("mix=", 0) == 0) {
        mix = std::max(1, std::atoi(option.c_str() + 4));
      } else if (option == "mirror") {
        edits.push_back({Edit::kMirror});
      } else if (option.rfind("lean=", 0) == 0 && parse_lean(option.substr(5), e)) {
        edits.push_back(e);
      } else {
        std::fprintf(stderr, "mkconv: bad option %s for animal %d\n", option.c_str(), n);
        ok = false;
      }
    }
    Rgba src;
    Indexed pic, hole;
    if (n < 0 || n > 19 || !read_png(src_dir + "/" + file, src)) {
      std::fprintf(stderr, "mkconv: bad animal line: %s\n", line.c_str());
      ok = false;
      continue;
    }
    for (const Edit& e : edits) apply(e, src);
    if (!make_animal(src, choices, mix, pic, hole)) {
      std::fprintf(stderr, "mkconv: %s: empty or larger than 145 x 145\n", file.c_str());
      ok = false;
      continue;
    }
    const std::string name = out_dir + "/a" + std::to_string(n);
    if (!write_bytes(name + ".bmp", encode_bmp4(pic)) ||
        !write_bytes(name + "f.bmp", encode_bmp4(hole))) {
      std::fprintf(stderr, "mkconv: cannot write %s.bmp\n", name.c_str());
      ok = false;
    }
    ++count;
  }
  if (count != 20) {
    std::fprintf(stderr, "mkconv: %d animals listed, 20 wanted\n", count);
    ok = false;
  }
  return ok;
}
