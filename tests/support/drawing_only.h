// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless platform for code that only draws: no input ever comes, the
// data are read from `dir`, graphics mode is on. For the benchmarks and the
// fuzz targets, which run without the test runner.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"

inline void start_drawing_only(const std::string& dir) {
  PlatformOptions po;
  po.data_dir = dir;
  platform_start(
      std::make_unique<HeadlessBackend>(
          std::make_unique<FunctionInput>([](std::uint32_t, InputSink&) { return UINT32_MAX; }), 1),
      po);
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "");
}
