// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and outlining shapes on a picture of palette indexes.
#include "tools/mkpics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Draws shapes on a picture of palette indexes, mostly by walking a shape's bounding box and
// testing each pixel's centre. The shape routines write through put, which drops points off the
// picture, so a shape may hang over the border; flood, recolour and edge check or clamp their
// bounds themselves and write directly. Ellipses, sectors and bands share the same ellipse and
// angle tests. Nothing is blended, so later drawing replaces earlier pixels.
constexpr double kPi = 3.14159265358979323846;

bool inside(const Indexed& pic, int x, int y) { return x >= 0 && y >= 0 && x < pic.w && y < pic.h; }

// Angle of the pixel seen from the centre, degrees 0..360, y pointing up.
double angle_of(double dx, double dy) {
  // Rows grow downwards, hence -dy: the pixel straight above the centre has dx = 0, dy = -1 and
  // gives 90. atan2 answers in -180..180, so the lower half is moved up by a full turn.
  double a = std::atan2(-dy, dx) * 180.0 / kPi;
  return a < 0 ? a + 360.0 : a;
}

bool in_range(double a, double a0, double a1) {
  // Equal angles mean the whole turn, not an empty range; fill_ellipse relies on this when it
  // passes 0 and 0.
  if (a0 == a1) return true;
  // fmod keeps the sign of its argument, so a turn is added and the remainder taken again: -30
  // becomes 330, and 390 becomes 30.
  auto norm = [](double v) { return std::fmod(std::fmod(v, 360.0) + 360.0, 360.0); };
  a0 = norm(a0);
  a1 = norm(a1);
  // A range with a0 above a1 runs through 0: 330 to 30 takes in both 350 and 10.
  return a0 <= a1 ? (a >= a0 && a <= a1) : (a >= a0 || a <= a1);
}

bool in_ellipse(double dx, double dy, double rx, double ry) {
  // Keeps the division below from a zero radius. It also lets ellipse_band work with t as large as
  // a radius: the inner ellipse is then empty and the band fills the whole shape.
  if (rx <= 0 || ry <= 0) return false;
  // Strictly inside: a centre exactly on the curve would stick out as a
  // lone pixel at the ends of the axes.
  return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) < 1.0 - 1e-9;
}

}  // namespace

void put(Indexed& pic, int x, int y, int c) {
  if (inside(pic, x, y)) pic.at(x, y) = std::uint8_t(c);
}

void fill_rect(Indexed& pic, int x0, int y0, int x1, int y1, int c) {
  // Corners may come in either order, and both are part of the rectangle.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) put(pic, x, y, c);
}

void frame_rect(Indexed& pic, int x0, int y0, int x1, int y1, int t, int c) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // The frame grows inwards: from x0 = 0 to x1 = 9 with t = 2 it takes columns 0, 1, 8 and 9.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (x < x0 + t || x > x1 - t || y < y0 + t || y > y1 - t) put(pic, x, y, c);
}

void fill_round_rect(Indexed& pic, double x0, double y0, double x1, double y1, double r, int c) {
  for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x) {
      // The rounded-out loop bounds can reach centres beyond a fractional side; with x0 = 2.5 the
      // loop starts at 2, which is skipped here.
      if (x < x0 || x > x1 || y < y0 || y > y1) continue;
      // The nearest point of the rectangle shrunk by r on every side; pixels within r of it make
      // straight sides and round corners. r must be at most half the shorter side, since
      // std::clamp needs its lower bound not above the upper.
      double cx = std::clamp(double(x), x0 + r, x1 - r);
      double cy = std::clamp(double(y), y0 + r, y1 - r);
      double dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy <= r * r + 1e-9) put(pic, x, y, c);
    }
}

void fill_ellipse(Indexed& pic, double cx, double cy, double rx, double ry, int c) {
  fill_sector(pic, cx, cy, rx, ry, 0, 0, c);
}

void fill_sector(Indexed& pic, double cx, double cy, double rx, double ry, double a0, double a1,
                 int c) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      double dx = x - cx, dy = y - cy;
      if (in_ellipse(dx, dy, rx, ry) && in_range(angle_of(dx, dy), a0, a1)) put(pic, x, y, c);
    }
}

void ellipse_band(Indexed& pic, double cx, double cy, double rx, double ry, double t, double a0,
                  double a1, int c) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      double dx = x - cx, dy = y - cy;
      if (in_ellipse(dx, dy, rx, ry) && !in_ellipse(dx, dy, rx - t, ry - t) &&
          in_range(angle_of(dx, dy), a0, a1))
        put(pic, x, y, c);
    }
}

void fill_polygon(Indexed& pic, const std::vector<Pt>& pts, int c) {
  if (pts.size() < 3) return;
  double minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
  for (const Pt& p : pts) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
    for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
      // Even-odd rule, sampled a hair off the centre so that a vertex or an
      // edge through a pixel centre decides one way only.
      double px = x + 1e-7, py = y + 1e-7;
      bool in = false;
      for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Pt &a = pts[i], &b = pts[j];
        // An edge counts only when its ends lie on different sides of the row, so a horizontal
        // edge is skipped and the division below never meets a zero height.
        if ((a.y > py) != (b.y > py)) {
          double xc = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
          if (px < xc) in = !in;
        }
      }
      // Points on an edge count as inside, so shapes meet without gaps.
      if (!in) {
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Pt &a = pts[i], &b = pts[j];
          double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
          // The place along the edge nearest to the pixel, held to 0..1 so that distance is
          // measured to the edge and not to its endless line. A repeated point has no length and
          // is measured as a point.
          double t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0) : 0;
          double dx = a.x + t * vx - x, dy = a.y + t * vy - y;
          // 0.25 is half a pixel squared.
          if (dx * dx + dy * dy <= 0.25) {
            in = true;
            break;
          }
        }
      }
      if (in) put(pic, x, y, c);
    }
}

void thick_line(Indexed& pic, Pt a, Pt b, double w, int c) {
  if (w <= 1.0) {
    int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
    int x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's line, with dy kept negative so that one error term serves both axes. From (0, 0)
    // to (3, 1) err starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (;;) {
      put(pic, x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
    return;
  }
  double r = w / 2.0;
  double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  for (int y = int(std::floor(std::min(a.y, b.y) - r)); y <= int(std::ceil(std::max(a.y, b.y) + r));
       ++y)
    for (int x = int(std::floor(std::min(a.x, b.x) - r));
         x <= int(std::ceil(std::max(a.x, b.x) + r)); ++x) {
      // Holding t to 0..1 is what rounds the ends: past an end the distance is taken from the end
      // point itself. When a equals b the stroke is a disc.
      double t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0) : 0;
      double dx = a.x + t * vx - x, dy = a.y + t * vy - y;
      if (dx * dx + dy * dy <= r * r + 1e-9) put(pic, x, y, c);
    }
}

void flood(Indexed& pic, int x, int y, int c) {
  if (!inside(pic, x, y)) return;
  const int old = pic.at(x, y);
  // Without this the painted pixels would still match old and the loop would never end. c is
  // compared before it is cut to a byte, so it must lie in 0..255.
  if (old == c) return;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    // Neighbours are pushed unchecked; those off the picture, of another colour or already painted
    // are dropped here.
    if (!inside(pic, px, py) || pic.at(px, py) != old) continue;
    pic.at(px, py) = std::uint8_t(c);
    todo.push_back({px + 1, py});
    todo.push_back({px - 1, py});
    todo.push_back({px, py + 1});
    todo.push_back({px, py - 1});
  }
}

void recolour(Indexed& pic, int x0, int y0, int x1, int y1, int from, int to) {
  // The rectangle is clipped but its corners are not swapped, so reversed corners change nothing.
  for (int y = std::max(0, y0); y <= std::min(pic.h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(pic.w - 1, x1); ++x)
      if (pic.at(x, y) == from) pic.at(x, y) = std::uint8_t(to);
}

void edge(Indexed& pic, int x0, int y0, int x1, int y1, int t, int from, int c) {
  // Tests read this copy, so a pixel just painted with colour 0 cannot make its neighbours count
  // as near zero and let the outline creep inwards.
  const Indexed before = pic;
  // Distance is counted in steps along the axes, so t = 1 looks at the four direct neighbours and
  // not the diagonal ones.
  auto near_zero = [&](int x, int y) {
    for (int dy = -t; dy <= t; ++dy)
      for (int dx = -t; dx <= t; ++dx)
        if (std::abs(dx) + std::abs(dy) <= t &&
            (!inside(before, x + dx, y + dy) || before.at(x + dx, y + dy) == 0))
          return true;
    return false;
  };
  for (int y = std::max(0, y0); y <= std::min(pic.h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(pic.w - 1, x1); ++x) {
      int v = before.at(x, y);
      if (v != 0 && (from < 0 || v == from) && near_zero(x, y)) pic.at(x, y) = std::uint8_t(c);
    }
}
