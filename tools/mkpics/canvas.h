// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a picture of palette indexes. Coordinates are pixel centres:
// the pixel (x, y) is the unit square around the point (x, y).
#include <vector>

#include "tools/common/bmp4.h"

struct Pt {
  double x, y;
};

void put(Indexed& pic, int x, int y, int c);  // ignores points off the picture
void fill_rect(Indexed& pic, int x0, int y0, int x1, int y1, int c);
void frame_rect(Indexed& pic, int x0, int y0, int x1, int y1, int t, int c);
void fill_round_rect(Indexed& pic, double x0, double y0, double x1, double y1, double r, int c);
void fill_ellipse(Indexed& pic, double cx, double cy, double rx, double ry, int c);
// The band between the ellipse and the one t pixels inside it; with a0 != a1
// only the part from angle a0 to a1 (degrees, counter-clockwise from the right).
void ellipse_band(Indexed& pic, double cx, double cy, double rx, double ry, double t, double a0,
                  double a1, int c);
void fill_sector(Indexed& pic, double cx, double cy, double rx, double ry, double a0, double a1,
                 int c);
void fill_polygon(Indexed& pic, const std::vector<Pt>& pts, int c);
// Round-ended stroke of width w; w of 1 or less gives a one-pixel line.
void thick_line(Indexed& pic, Pt a, Pt b, double w, int c);
// The 4-connected area of the colour found at (x, y) takes colour c.
void flood(Indexed& pic, int x, int y, int c);
void recolour(Indexed& pic, int x0, int y0, int x1, int y1, int from, int to);
// Every pixel of colour `from` (any non-zero colour when from < 0) inside the
// rectangle that lies within t pixels of a zero pixel or of the picture's
// border takes colour c: an outline just inside a shape.
void edge(Indexed& pic, int x0, int y0, int x1, int y1, int t, int from, int c);
