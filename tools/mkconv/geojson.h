// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Polygon rings from GeoJSON features and from our own point lists.
#include <cstdint>
#include <string>
#include <vector>

// Longitude and latitude in units of 1e-5 degrees.
struct GeoPoint {
  std::int64_t lon, lat;
};
using GeoRing = std::vector<GeoPoint>;

// Every ring of the feature's "coordinates" (outer rings, holes and the
// parts of a multipolygon alike: they are filled even-odd).
bool read_geojson_rings(const std::string& path, std::vector<GeoRing>& rings);
// A ring given as "longitude latitude" lines; '#' starts a comment.
bool read_point_list(const std::string& path, GeoRing& ring);
