// SPDX-License-Identifier: GPL-3.0-or-later
// zubo-scale: one of the game's 640 x 480 screens (a PNG of the 16 colours,
// as the headless shots and the golden pictures are) scaled to W x H by the
// game's own sharp scaler, as the window and the browser show it. For the
// browser's tests, which compare the canvas with it, and for pictures of
// the game at a screen's size.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/number.h"
#include "platform/scale.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "zubo-scale: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc != 5 || !read_number(argv[2], SCREEN_W, 16 * SCREEN_W, w) ||
      !read_number(argv[3], SCREEN_H, 16 * SCREEN_H, h)) {
    std::fprintf(stderr, "usage: zubo-scale SCREEN.png W H OUT.png  (W 640..10240, H 480..7680)\n");
    return 2;
  }
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, argv[1]))
    return fail(std::string(argv[1]) + ": " + in.message);
  in.format = PNG_FORMAT_RGB;
  if (in.width != SCREEN_W || in.height != SCREEN_H) {
    png_image_free(&in);
    return fail(std::string(argv[1]) + ": not 640 x 480");
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, rgb.data(), 0, nullptr))
    return fail(std::string(argv[1]) + ": " + in.message);
  auto fb = std::make_unique<Framebuffer>();
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) {
      const png_byte* p = &rgb[(std::size_t(y) * SCREEN_W + x) * 3];
      const std::uint32_t c = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
      int i = 0;
      while (i < 16 && kPalette[i] != c) ++i;
      if (i == 16) return fail(std::string(argv[1]) + ": a colour that is none of the game's 16");
      fb->px[y][x] = std::uint8_t(i);
    }
  std::uint32_t rgba[16];
  palette_rgba(rgba);
  SharpScaler scaler;
  scaler.set_size(w, h);
  std::vector<std::uint32_t> out(std::size_t(w) * h);
  scaler.paint(fb->px, scaler.output_box({0, 0, SCREEN_W - 1, SCREEN_H - 1}), rgba, out.data(), w);
  png_image o{};
  o.version = PNG_IMAGE_VERSION;
  o.width = png_uint_32(w);
  o.height = png_uint_32(h);
  o.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&o, argv[4], 0, out.data(), 0, nullptr))
    return fail(std::string(argv[4]) + ": " + o.message);
  return 0;
}
