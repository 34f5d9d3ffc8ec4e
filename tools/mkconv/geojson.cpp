// SPDX-License-Identifier: GPL-3.0-or-later
// A small reader for the GeoJSON polygons and our own point lists.
#include "tools/mkconv/geojson.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Reads polygon rings from text files into whole numbers of 1e-5 degrees, with no floating point
// on the way. The parsing helpers take the index by reference and move it past what they consume,
// so each caller goes on from there. The GeoJSON reader loads the whole file and follows its
// brackets; the point list is read line by line. Both append to the caller's container, and what
// was appended before a failure stays there.
bool slurp(const std::string& path, std::string& text) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  text = s.str();
  return true;
}

void skip_space(const std::string& s, std::size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
}

// A decimal with at most five places, read exactly as 1e-5 units.
bool parse_fixed5(const std::string& s, std::size_t& i, std::int64_t& out) {
  skip_space(s, i);
  bool neg = false;
  if (i < s.size() && s[i] == '-') {
    neg = true;
    ++i;
  }
  std::int64_t v = 0;
  int digits = 0, places = -1;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      // Places stays -1 until the point is seen, so whole digits are not counted. A sixth digit
      // after the point is refused, even a zero, rather than rounded.
      if (places >= 0 && ++places > 5) return false;
      v = v * 10 + (c - '0');
      ++digits;
    } else if (c == '.' && places < 0) {
      places = 0;
    } else {
      // The character that ends the number is left unread for the caller to check.
      break;
    }
  }
  if (digits == 0) return false;
  // Pads to five places: "-1.5" gives v = 15 and places = 1, four more tens make 150000, and the
  // sign follows.
  for (int p = places < 0 ? 0 : places; p < 5; ++p) v *= 10;
  out = neg ? -v : v;
  return true;
}

}  // namespace

bool read_geojson_rings(const std::string& path, std::vector<GeoRing>& rings) {
  std::string s;
  if (!slurp(path, s)) {
    std::fprintf(stderr, "mkconv: cannot read %s\n", path.c_str());
    return false;
  }
  std::size_t i = s.find("\"coordinates\"");
  if (i == std::string::npos || (i = s.find('[', i)) == std::string::npos) {
    std::fprintf(stderr, "mkconv: %s: no coordinates\n", path.c_str());
    return false;
  }
  int depth = 0;
  GeoRing ring;
  for (; i < s.size(); ++i) {
    if (s[i] == '[') {
      std::size_t j = i + 1;
      skip_space(s, j);
      if (j < s.size() && (s[j] == '-' || (s[j] >= '0' && s[j] <= '9'))) {
        GeoPoint p{};
        bool ok = parse_fixed5(s, j, p.lon);
        skip_space(s, j);
        ok = ok && j < s.size() && s[j++] == ',' && parse_fixed5(s, j, p.lat);
        skip_space(s, j);
        // A point has exactly two numbers; a third, such as a height, is refused.
        if (!ok || j >= s.size() || s[j] != ']') {
          std::fprintf(stderr, "mkconv: %s: bad point near byte %zu\n", path.c_str(), i);
          return false;
        }
        ring.push_back(p);
        // Stops on the point's own ']', which the loop then steps over, so the brackets of points
        // never count in depth.
        i = j;
      } else {
        ++depth;
      }
    } else if (s[i] == ']') {
      // Only a bracket that closes a ring finds points collected; the outer levels find the ring
      // empty and add nothing.
      if (!ring.empty()) rings.push_back(ring);
      ring.clear();
      if (--depth == 0) return true;
    }
  }
  std::fprintf(stderr, "mkconv: %s: coordinates not closed\n", path.c_str());
  return false;
}

bool read_point_list(const std::string& path, GeoRing& ring) {
  std::ifstream f(path);
  if (!f) {
    std::fprintf(stderr, "mkconv: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(f, line)) {
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::size_t i = 0;
    skip_space(line, i);
    if (i == line.size()) continue;
    GeoPoint p{};
    if (!parse_fixed5(line, i, p.lon) || !parse_fixed5(line, i, p.lat)) {
      std::fprintf(stderr, "mkconv: %s: bad line: %s\n", path.c_str(), line.c_str());
      return false;
    }
    ring.push_back(p);
  }
  // Fewer than three points enclose no area.
  return ring.size() >= 3;
}
