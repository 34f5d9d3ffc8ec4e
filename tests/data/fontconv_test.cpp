// SPDX-License-Identifier: GPL-3.0-or-later
// The font tables in platform/fonts are what fontconv makes of the sources
// in data/src/fonts, byte for byte. After changing a source or the tool:
//   build/tools/fontconv platform/fonts
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

// The result is the raw status from std::system, not the tool's exit code: on Linux an exit with 1
// comes back as 256, so the tests compare it with 0 and nothing else.
int run_fontconv(const std::string& args) {
  const std::string cmd = std::string(ZUBO_BINARY_DIR) + "/tools/fontconv " + args + " 2>/dev/null";
  return std::system(cmd.c_str());
}

fs::path fresh_dir(const char* name) {
  const fs::path d = fs::path(testing::TempDir()) / name;
  // Emptied first, since a table left by an earlier run could pass for one the tool has just
  // written.
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(Fontconv, MakesTheCommittedTablesExactly) {
  const fs::path out = fresh_dir("fontconv_out");
  ASSERT_EQ(run_fontconv(out.string()), 0);
  for (const char* name : {"triplex.inc", "font8x8.inc", "font8x16.inc"}) {
    SCOPED_TRACE(name);
    const std::string committed = read_file(fs::path(ZUBO_SOURCE_DIR) / "platform/fonts" / name);
    ASSERT_FALSE(committed.empty());
    // Compared inside EXPECT_TRUE so that a difference prints the hint and not two whole tables.
    EXPECT_TRUE(read_file(out / name) == committed) << "run build/tools/fontconv platform/fonts";
  }
}

TEST(Fontconv, RefusesACutShortSource) {
  const fs::path src = fresh_dir("fontconv_src"), out = fresh_dir("fontconv_bad");
  const fs::path real = fs::path(ZUBO_SOURCE_DIR) / "data/src/fonts";
  for (const char* name : {"rowmant.jhf", "Lat2-VGA8.psf", "Lat2-VGA16.psf"})
    fs::copy_file(real / name, src / name);
  const std::string psf = read_file(real / "Lat2-VGA16.psf");
  // The temporary stream closes at the end of this statement, so the 3000 bytes are on disk before
  // the tool starts.
  std::ofstream(src / "Lat2-VGA16.psf", std::ios::binary | std::ios::trunc) << psf.substr(0, 3000);

  EXPECT_NE(run_fontconv(out.string() + " " + src.string()), 0);
  // A refusal must also leave no table behind that a build could pick up.
  EXPECT_FALSE(fs::exists(out / "font8x16.inc"));
}

}  // namespace
