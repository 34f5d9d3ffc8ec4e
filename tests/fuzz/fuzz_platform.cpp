// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' platform: started once, every input's files handed
// over in memory, the screen checked after each.
#include "tests/fuzz/fuzz_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "backends/headless/headless.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/drawing_only.h"

const std::string& fuzz_start() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char tmpl[] = "/tmp/zubo-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  dir = tmpl;
  // Every input's files are in memory: the folder stays empty, and goes.
  std::atexit([] { ::rmdir(dir.c_str()); });
  start_drawing_only(dir);
  return dir;
}

void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size) {
  fuzz_start();
  platform_memory_file(name, data, size);
}

void fuzz_clear_screen() {
  fuzz_start();
  const DirtyRect t = platform_touched();
  Framebuffer& fb = platform_framebuffer();
  for (int y = t.y0; y <= t.y1; ++y) std::memset(&fb.px[y][t.x0], 0, std::size_t(t.x1 - t.x0 + 1));
  platform_touched_reset();
}

void fuzz_check_screen() {
  const DirtyRect t = platform_touched();
  if (t.empty()) return;
  if (t.x0 < 0 || t.y0 < 0 || t.x1 >= SCREEN_W || t.y1 >= SCREEN_H) std::abort();
  const Framebuffer& fb = platform_framebuffer();
  for (int y = t.y0; y <= t.y1; ++y) {
    unsigned char all = 0;
    for (int x = t.x0; x <= t.x1; ++x) all |= fb.px[y][x];
    if (all & 0xF0) std::abort();
  }
}

bool fuzz_screen_blank() { return platform_touched().empty(); }
