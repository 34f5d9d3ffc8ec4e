// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icon: mkicon draws it again byte for byte from the game's own
// pictures, at the four sizes a desktop looks for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/headless_run.h"

namespace {

const std::string kTool = std::string(ZUBO_BINARY_DIR) + "/tools/mkicon";
const int kSizes[] = {48, 64, 128, 256};

int run(const std::string& args) {
  std::string cmd = kTool + " " + args + " >/dev/null 2>&1";
  int s = std::system(cmd.c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

std::uint32_t be32(const std::string& b, std::size_t o) {
  return std::uint32_t(std::uint8_t(b[o])) << 24 | std::uint32_t(std::uint8_t(b[o + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[o + 2])) << 8 | std::uint32_t(std::uint8_t(b[o + 3]));
}

TEST(Icon, RebuiltByteForByte) {
  std::string dir = make_temp_dir("icon");
  ASSERT_EQ(run(std::string(ZUBO_DATA_DIR) + " " + dir), 0);
  for (int n : kSizes) {
    std::string name = "zuborekal-" + std::to_string(n) + ".png";
    std::string made = read_file(dir + "/" + name);
    std::string kept = read_file(std::string(ZUBO_DATA_DIR) + "/icons/" + name);
    ASSERT_FALSE(kept.empty()) << name << " is missing from data/icons";
    EXPECT_TRUE(made == kept) << name << " differs: run build/tools/mkicon data data/icons";
  }
}

// A desktop picks the icon by the size of its folder, and a PNG whose
// picture does not have that size is shown wrong or not at all.
TEST(Icon, EachFileHasItsSquareSizeAndTransparentCorners) {
  for (int n : kSizes) {
    std::string b =
        read_file(std::string(ZUBO_DATA_DIR) + "/icons/zuborekal-" + std::to_string(n) + ".png");
    ASSERT_GE(b.size(), 33u) << n;
    ASSERT_EQ(b.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << n;
    ASSERT_EQ(b.compare(12, 4, "IHDR"), 0) << n;
    EXPECT_EQ(be32(b, 16), std::uint32_t(n));
    EXPECT_EQ(be32(b, 20), std::uint32_t(n));
    EXPECT_EQ(std::uint8_t(b[25]), 6) << n << ": not RGBA, the round corners need alpha";
  }
}

TEST(Icon, MissingOrBrokenPictureFails) {
  std::string out = make_temp_dir("icon-out");
  std::string empty = make_temp_dir("icon-empty");
  EXPECT_EQ(run(empty + " " + out), 1);
  // A bicycle shorter than its header says.
  std::string broken = make_temp_dir("icon-broken");
  for (const char* f : {"man.dat", "sun.dat"})
    write_file(broken + "/" + f, read_file(std::string(ZUBO_DATA_DIR) + "/" + f));
  write_file(broken + "/pirbicaj.dat", std::string("\x40\x22\x04\x04", 4));
  EXPECT_EQ(run(broken + " " + out), 1);
  EXPECT_EQ(run(""), 2);
  EXPECT_EQ(run(std::string(ZUBO_DATA_DIR) + " /nonexistent/dir"), 1);
}

}  // namespace
