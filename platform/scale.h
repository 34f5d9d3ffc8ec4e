// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture at any size from 640 x 480 up, kept crisp: each game pixel
// becomes a block of whole output pixels, and only an output pixel that
// straddles two game pixels takes their mix by the area it covers of each
// (a whole-factor upscale followed by an area downscale, done in one pass).
// The window and the browser both draw through it, so the same frame at
// the same size gives the same bytes in both.
#include <cstdint>
#include <vector>

#include "platform/backend.h"

// Where the picture lies in an output area, in output pixels.
struct PictureFit {
  int w = SCREEN_W, h = SCREEN_H;
  int off_x = 0, off_y = 0;  // its top left corner; negative when the area is smaller
};

// How the picture grows: to the largest 4:3 size the area takes, or by the
// largest whole factor (square blocks of one size). Never below 640 x 480.
enum class FitMode { Fill, Whole };

PictureFit fit_picture(int area_w, int area_h, FitMode mode);

// A rectangle, both ends included.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
};

// The output pixels of a w x h picture that the game pixels of `r` reach,
// their blended edge with the neighbours included; clipped to the output.
PixelBox output_box(const PixelBox& r, int w, int h);
// Along one axis of `out` output pixels for `game` game pixels: the game
// pixel covering the middle of output pixel `o` (outside the output gives
// one outside the picture), and an output pixel whose middle lies in game
// pixel `g`.
int game_pixel(int o, int out, int game);
int output_pixel(int g, int out, int game);

// The 16 colours as the words of bytes R, G, B, A in memory (a canvas's
// and a PNG's order), opaque.
void palette_rgba(std::uint32_t out[16]);

class SharpScaler {
 public:
  // The tables for an output of w x h (each at least the picture's own).
  void set_size(int w, int h);
  int width() const { return out_w_; }
  int height() const { return out_h_; }

  PixelBox output_box(const PixelBox& r) const { return ::output_box(r, out_w_, out_h_); }

  // Paints output box `o` (within the output) of picture `px` into `out`,
  // whose first word is output pixel (o.x0, o.y0) and whose rows lie
  // `pitch` words apart. `mapped` gives the 16 colours as 32-bit words of
  // four 8-bit channels in any order; a mix is taken channel by channel.
  void paint(const std::uint8_t (*px)[SCREEN_W], const PixelBox& o, const std::uint32_t mapped[16],
             std::uint32_t* out, int pitch) const;

  int game_x(int o) const { return game_pixel(o, out_w_, SCREEN_W); }
  int game_y(int o) const { return game_pixel(o, out_h_, SCREEN_H); }
  int output_x(int g) const { return output_pixel(g, out_w_, SCREEN_W); }
  int output_y(int g) const { return output_pixel(g, out_h_, SCREEN_H); }

 private:
  // One output column or row: the game pixel it starts in, the next one
  // it reaches into (the same when it lies in one), that one's share of it
  // in 256ths, and (columns) where that share is in weights_.
  struct Tap {
    std::int16_t s0, s1;
    std::uint16_t w, k;
  };
  static void build(std::vector<Tap>& taps, int out, int in);
  void prepare(const std::uint32_t mapped[16]) const;
  void scale_row(const std::uint8_t* src, int x0, int x1, std::uint32_t* dst) const;

  int out_w_ = 0, out_h_ = 0;
  std::vector<Tap> tx_, ty_;
  std::vector<std::uint16_t> weights_;  // the columns' shares, 0 first
  // Every pair of colours mixed at every column weight, for these colours.
  mutable std::vector<std::uint32_t> pairs_;
  mutable std::uint32_t pairs_for_[16] = {};
  mutable std::vector<std::uint32_t> rows_[2];  // game rows scaled across, for the mixed rows
};
