// SPDX-License-Identifier: GPL-3.0-or-later
// The map of Hungary and its 19 counties. The map shows the borders on
// black; each county picture is that county's black inside, in a colour of
// its own, so that put onto the map with XOR it fills exactly its place.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/bmp4.h"
#include "tools/mkconv/geojson.h"
#include "tools/mkconv/mkconv.h"

namespace {

struct County {
  const char* codes[3];  // the county with its cities of county rights
  int x, y;              // the picture's corner on the map: the county task's table
  std::uint8_t colour;   // never the colour of a neighbour
};

const County kCounties[19] = {
    {{"VA", "SH"}, 5, 128, 10},          // Vas
    {{"ZA", "NK", "ZE"}, 17, 173, 14},   // Zala
    {{"VE", "VM"}, 76, 117, 12},         // Veszprém
    {{"BA", "PS"}, 108, 241, 13},        // Baranya
    {{"PT", "BU", "ED"}, 193, 58, 11},   // Pest, with Budapest
    {{"FE", "SF", "DU"}, 144, 117, 14},  // Fejér
    {{"GS", "GY", "SN"}, 19, 60, 13},    // Győr-Moson-Sopron
    {{"SO", "KV"}, 58, 179, 11},         // Somogy
    {{"TO", "SS"}, 142, 198, 10},        // Tolna
    {{"KE", "TB"}, 128, 83, 10},         // Komárom-Esztergom
    {{"BK", "KM"}, 203, 163, 12},        // Bács-Kiskun
    {{"CS", "SD", "HV"}, 262, 201, 14},  // Csongrád
    {{"JN", "SK"}, 267, 104, 10},        // Jász-Nagykun-Szolnok
    {{"NO", "ST"}, 215, 37, 12},         // Nógrád
    {{"HE", "EG"}, 260, 51, 14},         // Heves
    {{"BE", "BC"}, 319, 150, 11},        // Békés
    {{"BZ", "MI"}, 291, 2, 13},          // Borsod-Abaúj-Zemplén
    {{"HB", "DE"}, 347, 68, 12},         // Hajdú-Bihar
    {{"SZ", "NY"}, 376, 21, 11},         // Szabolcs-Szatmár-Bereg
};

const std::uint8_t kOutline = 15;  // the country's edge
const std::uint8_t kBorder = 7;    // between counties
const std::uint8_t kLake = 9;

// Map pixels in units of 1/10000 pixel, so that the fill is exact in integers.
const std::int64_t kUnit = 10000;

std::int64_t div_round(std::int64_t a, std::int64_t b) {
  return (a >= 0 ? a + b / 2 : a - b / 2) / b;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

struct Pt {
  std::int64_t x, y;
};
using Ring = std::vector<Pt>;

// x = 74.502 lon - 1194.04, y = -112.314 lat + 5459.74, in pixels from the
// map's corner.
Pt project(const GeoPoint& g) {
  return {div_round(74502 * g.lon, 10000) - 11940400, 54597400 - div_round(112314 * g.lat, 10000)};
}

std::vector<Ring> project(const std::vector<GeoRing>& rings) {
  std::vector<Ring> out;
  for (const GeoRing& g : rings) {
    Ring r;
    for (const GeoPoint& p : g) r.push_back(project(p));
    out.push_back(r);
  }
  return out;
}

// Calls inside(col, row) for every pixel whose centre lies inside the rings
// (even-odd), for rows and columns 0..w-1, 0..h-1.
template <class F>
void fill(const std::vector<Ring>& rings, int w, int h, F inside) {
  std::vector<std::int64_t> xs;
  for (int row = 0; row < h; ++row) {
    const std::int64_t py = row * kUnit + kUnit / 2;
    xs.clear();
    for (const Ring& r : rings) {
      for (std::size_t i = 0; i < r.size(); ++i) {
        const Pt& a = r[i];
        const Pt& b = r[(i + 1) % r.size()];
        if ((a.y > py) == (b.y > py)) continue;
        std::int64_t num = (py - a.y) * (b.x - a.x), den = b.y - a.y;
        if (den < 0) {
          num = -num;
          den = -den;
        }
        xs.push_back(a.x + ceil_div(num, den));  // a centre left of the edge is left of this
      }
    }
    if (xs.empty()) continue;
    for (int col = 0; col < w; ++col) {
      const std::int64_t px = col * kUnit + kUnit / 2;
      int crossings = 0;
      for (std::int64_t x : xs) crossings += px < x;
      if (crossings % 2 == 1) inside(col, row);
    }
  }
}

struct Raster {
  int w = 0, h = 0;
  std::vector<int> label;  // county 1..19, 0 outside the country
  std::vector<bool> lake;
  int at(int c, int r) const {
    return c < 0 || r < 0 || c >= w || r >= h ? 0 : label[std::size_t(r) * w + c];
  }
  bool wet(int c, int r) const { return lake[std::size_t(r) * w + c]; }
  // Between two counties the border lies in the one with the higher number,
  // so that it is one pixel wide.
  bool border(int c, int r) const {
    const int l = at(c, r);
    return l > 0 && (at(c - 1, r) < l || at(c + 1, r) < l || at(c, r - 1) < l || at(c, r + 1) < l);
  }
  bool inside(int n, int c, int r) const { return at(c, r) == n && !border(c, r) && !wet(c, r); }
};

bool rasterise(const std::string& src_dir, Raster& m) {
  std::vector<std::vector<Ring>> shapes(20);
  for (int n = 1; n <= 19; ++n) {
    for (const char* code : kCounties[n - 1].codes) {
      if (code == nullptr) continue;
      std::vector<GeoRing> rings;
      if (!read_geojson_rings(src_dir + "/HU-" + code + ".json", rings)) return false;
      for (const Ring& r : project(rings)) shapes[std::size_t(n)].push_back(r);
    }
  }
  // The map ends one pixel after the country's last pixel centre.
  std::int64_t maxx = 0, maxy = 0;
  for (const auto& s : shapes) {
    for (const Ring& r : s) {
      for (const Pt& p : r) {
        if (p.x < 0 || p.y < 0) {
          std::fprintf(stderr, "mkconv: a county lies left of or above the map\n");
          return false;
        }
        maxx = std::max(maxx, p.x);
        maxy = std::max(maxy, p.y);
      }
    }
  }
  const int w = int((maxx + kUnit / 2) / kUnit), h = int((maxy + kUnit / 2) / kUnit);
  m.w = w;
  m.h = h;
  m.label.assign(std::size_t(w) * h, 0);
  m.lake.assign(std::size_t(w) * h, false);
  int overlaps = 0;
  for (int n = 1; n <= 19; ++n) {
    fill(shapes[std::size_t(n)], w, h, [&](int c, int r) {
      int& l = m.label[std::size_t(r) * w + c];
      if (l != 0)
        ++overlaps;
      else
        l = n;
    });
  }
  if (overlaps > 0)
    std::fprintf(stderr, "mkconv: %d map pixels in two counties, the first kept\n", overlaps);
  GeoRing balaton;
  if (!read_point_list(src_dir + "/balaton.txt", balaton)) return false;
  fill(project(std::vector<GeoRing>{balaton}), w, h, [&](int c, int r) {
    if (m.at(c, r) != 0) m.lake[std::size_t(r) * w + c] = true;
  });
  return true;
}

}  // namespace

bool make_hungary(const std::string& src_dir, const std::string& out_dir) {
  Raster m;
  if (!rasterise(src_dir, m)) return false;
  Indexed map(m.w, m.h, 0);
  for (int r = 0; r < m.h; ++r) {
    for (int c = 0; c < m.w; ++c) {
      if (m.at(c, r) == 0) continue;
      if (m.wet(c, r)) {
        map.at(c, r) = kLake;
      } else if (m.border(c, r)) {
        const bool edge = m.at(c - 1, r) == 0 || m.at(c + 1, r) == 0 || m.at(c, r - 1) == 0 ||
                          m.at(c, r + 1) == 0;
        map.at(c, r) = edge ? kOutline : kBorder;
      }
    }
  }
  bool ok = write_bytes(out_dir + "/hungary1.bmp", encode_bmp4(map));
  for (int n = 1; n <= 19; ++n) {
    const County& k = kCounties[n - 1];
    int c0 = m.w, r0 = m.h, c1 = -1, r1 = -1;
    for (int r = 0; r < m.h; ++r) {
      for (int c = 0; c < m.w; ++c) {
        if (!m.inside(n, c, r)) continue;
        c0 = std::min(c0, c);
        c1 = std::max(c1, c);
        r0 = std::min(r0, r);
        r1 = std::max(r1, r);
      }
    }
    // The picture's corner is the county's place in the task; the county
    // must not begin left of or above it.
    if (c1 < 0 || c0 < k.x || r0 < k.y) {
      std::fprintf(stderr, "mkconv: county %d does not fit its corner (%d, %d)\n", n, k.x, k.y);
      ok = false;
      continue;
    }
    Indexed pic(c1 - k.x + 1, r1 - k.y + 1, 0);
    for (int r = 0; r < pic.h; ++r) {
      for (int c = 0; c < pic.w; ++c) {
        if (m.inside(n, k.x + c, k.y + r)) pic.at(c, r) = k.colour;
      }
    }
    ok = write_bytes(out_dir + "/m" + std::to_string(n) + ".bmp", encode_bmp4(pic)) && ok;
  }
  if (!ok) std::fprintf(stderr, "mkconv: the map was not written whole\n");
  return ok;
}
