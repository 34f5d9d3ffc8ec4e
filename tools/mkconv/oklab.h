// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour distances in OKLab, in integers so that every machine picks the
// same colours.
#include <cstdint>

// Linear light, 0..65535 per channel.
struct Linear {
  std::int64_t r, g, b;
};
// OKLab in units of 1/65536.
struct Lab {
  std::int64_t L, a, b;
};

Linear to_linear(int r, int g, int b);
Linear to_linear(std::uint32_t rgb);  // 0xRRGGBB
Lab to_oklab(const Linear& c);
std::int64_t dist2(const Lab& x, const Lab& y);
