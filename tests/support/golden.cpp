// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing the framebuffer with a golden PNG, or writing it anew.
#include "tests/support/golden.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "backends/headless/headless.h"

// Compares a screen with its stored PNG by palette index, not by colour. With the update variable
// set, the PNG is written and nothing is compared; otherwise a mismatch leaves the actual screen
// in the build folder.
bool read_png_indexes(const std::string& path, Framebuffer& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a damaged file met in any later call
  // also ends here and is cleaned up. Rows read before the jump stay in out.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // The size must match before any row is read, since rows go straight into out.px and a wider
  // image would overrun them.
  bool ok = png_get_image_width(png, info) == SCREEN_W &&
            png_get_image_height(png, info) == SCREEN_H &&
            png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  if (ok) {
    png_set_packing(png);  // one byte a pixel
    png_read_update_info(png, info);
    for (int y = 0; y < SCREEN_H; ++y) png_read_row(png, out.px[y], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

::testing::AssertionResult matches_golden(const Framebuffer& fb, const std::string& name) {
  std::string path = std::string(ZUBO_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const char* update = std::getenv("ZUBO_UPDATE_GOLDEN");
  if (update && *update == '1') {
    if (!write_png(path, fb)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  auto want = std::make_unique<Framebuffer>();
  if (!read_png_indexes(path, *want))
    return ::testing::AssertionFailure()
           << "no golden screen " << path << " (tools/scripts/update-golden.sh writes it)";
  int differ = 0, fx = -1, fy = -1;
  // Only the low four bits of fb count: 0x1F there matches a stored 15.
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x)
      if ((fb.px[y][x] & 15) != want->px[y][x]) {
        // differ is 0 only at the first mismatch, so fx and fy keep the first one in reading
        // order.
        if (!differ++) fx = x, fy = y;
      }
  if (!differ) return ::testing::AssertionSuccess();
  std::string got = std::string(ZUBO_BINARY_DIR) + "/golden-" + name + ".actual.png";
  write_png(got, fb);
  return ::testing::AssertionFailure() << differ << " pixels differ from " << path << ", first at ("
                                       << fx << ", " << fy << "); this run's screen: " << got;
}
