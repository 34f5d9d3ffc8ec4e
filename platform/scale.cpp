// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp scaler: tables per output size, one pass over the changed
// rectangle, whole game rows scaled across once and mixed down where an
// output row straddles two.
#include "platform/scale.h"

#include <algorithm>
#include <cstring>

namespace {

int floor_div(long a, long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// a and b mixed channel by channel, b weighing w/256, rounded: two
// channels at a time, each in 16 bits where 255 * 256 + 128 still fits.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t lo = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8;
  const std::uint32_t hi =
      ((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u;
  return (lo & 0x00FF00FFu) | (hi & 0xFF00FF00u);
}

// Two scaled rows mixed as mix does, two pixels a time in 64-bit words
// (four 16-bit lanes each for the low and the high channels).
void mix_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, int n,
              std::uint32_t* out) {
  constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull, kHalf = 0x0080008000800080ull;
  const std::uint64_t wb = w, wa = 256 - w;
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    const std::uint64_t lo = (((x & kLanes) * wa + (y & kLanes) * wb + kHalf) >> 8) & kLanes;
    const std::uint64_t hi =
        (((x >> 8) & kLanes) * wa + ((y >> 8) & kLanes) * wb + kHalf) & ~kLanes;
    const std::uint64_t z = lo | hi;
    std::memcpy(out + i, &z, 8);
  }
  if (i < n) out[i] = mix(a[i], b[i], w);
}

}  // namespace

void palette_rgba(std::uint32_t out[16]) {
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t c = kPalette[i];
    out[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  }
}

PictureFit fit_picture(int area_w, int area_h, FitMode mode) {
  PictureFit f;
  if (mode == FitMode::Whole) {
    const int k = std::max(1, std::min(area_w / SCREEN_W, area_h / SCREEN_H));
    f.w = SCREEN_W * k;
    f.h = SCREEN_H * k;
  } else if (long(area_w) * SCREEN_H <= long(area_h) * SCREEN_W) {
    f.w = std::max(SCREEN_W, area_w);  // as wide as the area
    f.h = std::max(SCREEN_H, int(long(f.w) * SCREEN_H / SCREEN_W));
  } else {
    f.h = std::max(SCREEN_H, area_h);  // as tall as the area
    f.w = std::max(SCREEN_W, int(long(f.h) * SCREEN_W / SCREEN_H));
  }
  f.off_x = (area_w - f.w) / 2;
  f.off_y = (area_h - f.h) / 2;
  return f;
}

void SharpScaler::build(std::vector<Tap>& taps, int out, int in) {
  taps.resize(std::size_t(out));
  for (int i = 0; i < out; ++i) {
    // Output pixel i covers game pixels [i * in / out, (i + 1) * in / out),
    // less than one game pixel wide.
    const long start = long(i) * in, end = long(i + 1) * in;
    const int s0 = int(start / out);
    Tap t{std::int16_t(s0), std::int16_t(s0), 0, 0};
    const long over = end - long(s0 + 1) * out;  // the part in the next game pixel, times out
    if (over > 0) {
      const long w = (over * 256 + in / 2) / in;
      if (w >= 256)
        t.s0 = t.s1 = std::int16_t(s0 + 1);
      else if (w > 0)
        t = Tap{std::int16_t(s0), std::int16_t(s0 + 1), std::uint16_t(w), 0};
    }
    taps[std::size_t(i)] = t;
  }
}

void SharpScaler::set_size(int w, int h) {
  w = std::max(w, SCREEN_W);
  h = std::max(h, SCREEN_H);
  if (w == out_w_ && h == out_h_) return;
  out_w_ = w;
  out_h_ = h;
  build(tx_, w, SCREEN_W);
  build(ty_, h, SCREEN_H);
  // The columns' mixes, each weight once: a table of every pair of colours
  // per weight makes a column one look-up.
  weights_.assign(1, 0);
  for (Tap& t : tx_) {
    auto at = std::find(weights_.begin(), weights_.end(), t.w);
    if (at == weights_.end()) at = weights_.insert(weights_.end(), t.w);
    t.k = std::uint16_t(at - weights_.begin());
  }
  pairs_.clear();
}

PixelBox output_box(const PixelBox& r, int w, int h) {
  PixelBox c{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, SCREEN_W - 1),
             std::min(r.y1, SCREEN_H - 1)};
  if (c.empty() || w <= 0 || h <= 0) return {};
  // From the output pixel holding the box's first edge to the one holding
  // its last: those two may be mixed with the neighbours outside.
  return PixelBox{int(long(c.x0) * w / SCREEN_W), int(long(c.y0) * h / SCREEN_H),
                  int((long(c.x1 + 1) * w + SCREEN_W - 1) / SCREEN_W) - 1,
                  int((long(c.y1 + 1) * h + SCREEN_H - 1) / SCREEN_H) - 1};
}

int game_pixel(int o, int out, int game) {
  return floor_div((2L * o + 1) * game, 2L * std::max(out, 1));
}
int output_pixel(int g, int out, int game) { return floor_div((2L * g + 1) * out, 2L * game); }

void SharpScaler::prepare(const std::uint32_t mapped[16]) const {
  if (!pairs_.empty() && std::memcmp(mapped, pairs_for_, sizeof pairs_for_) == 0) return;
  std::memcpy(pairs_for_, mapped, sizeof pairs_for_);
  pairs_.resize(weights_.size() * 256);
  for (std::size_t k = 0; k < weights_.size(); ++k)
    for (int a = 0; a < 16; ++a)
      for (int b = 0; b < 16; ++b)
        pairs_[k * 256 + std::size_t(a * 16 + b)] = mix(mapped[a], mapped[b], weights_[k]);
}

void SharpScaler::scale_row(const std::uint8_t* src, int x0, int x1, std::uint32_t* dst) const {
  const Tap* t = tx_.data();
  const std::uint32_t* pairs = pairs_.data();
  for (int x = x0; x <= x1; ++x)
    *dst++ = pairs[t[x].k * 256u + (src[t[x].s0] & 15u) * 16u + (src[t[x].s1] & 15u)];
}

void SharpScaler::paint(const std::uint8_t (*px)[SCREEN_W], const PixelBox& o,
                        const std::uint32_t mapped[16], std::uint32_t* out, int pitch) const {
  if (o.empty() || o.x0 < 0 || o.y0 < 0 || o.x1 >= out_w_ || o.y1 >= out_h_) return;
  const int n = o.x1 - o.x0 + 1;
  prepare(mapped);
  // The last two game rows scaled across: in an output row already painted
  // or in a buffer of their own.
  struct Cached {
    int row = -1;
    const std::uint32_t* at = nullptr;
  } cache[2];
  auto older = [&]() -> int { return cache[0].row <= cache[1].row ? 0 : 1; };
  auto across = [&](int row) -> const std::uint32_t* {
    for (const Cached& c : cache)
      if (c.row == row) return c.at;
    const int i = older();
    rows_[i].resize(std::size_t(n));
    scale_row(px[row], o.x0, o.x1, rows_[i].data());
    cache[i] = Cached{row, rows_[i].data()};
    return cache[i].at;
  };
  for (int y = o.y0; y <= o.y1; ++y, out += pitch) {
    const Tap t = ty_[std::size_t(y)];
    if (t.w == 0) {
      const std::uint32_t* done = nullptr;
      for (const Cached& c : cache)
        if (c.row == t.s0) done = c.at;
      if (done) {
        std::memcpy(out, done, std::size_t(n) * 4);
      } else {
        scale_row(px[t.s0], o.x0, o.x1, out);
        cache[older()] = Cached{t.s0, out};
      }
      continue;
    }
    mix_rows(across(t.s0), across(t.s1), t.w, n, out);
  }
}
