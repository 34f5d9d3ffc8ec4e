// SPDX-License-Identifier: GPL-3.0-or-later
// The menu entry: shown once, among the games, and clean for the desktop's
// own validator.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

// Looks up single keys of the menu entry by plain text search and hands the whole file to an
// external validator, each test reading it afresh from this path.
const std::string kEntry = std::string(ZUBO_DATA_DIR) + "/zuborekal.desktop";

std::string value_of(const std::string& key) {
  std::ifstream f(kEntry);
  std::string line;
  // The "=" in the prefix keeps "Keywords" from matching "Keywords[hu]=". The first match in the
  // file wins, whatever its group; a missing file or key gives "".
  while (std::getline(f, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream s(list);
  for (std::string item; std::getline(s, item, ';');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// A menu lists an entry under each of its main categories.
TEST(DesktopEntry, OneMainCategory) {
  static const char* const kMain[] = {
      "AudioVideo", "Audio",  "Video",   "Development", "Education", "Game",   "Graphics",
      "Network",    "Office", "Science", "Settings",    "System",    "Utility"};
  // Repeats are kept, so "Game;Game;" fails as well.
  std::vector<std::string> mains;
  for (const std::string& c : split(value_of("Categories")))
    for (const char* m : kMain)
      if (c == m) mains.push_back(c);
  EXPECT_EQ(mains, std::vector<std::string>{"Game"});
}

bool has_byte_above_127(const std::string& s) {
  // Where char is signed, 0xC3 would compare as -61 without the cast.
  for (char c : s)
    if (static_cast<unsigned char>(c) > 127) return true;
  return false;
}

TEST(DesktopEntry, HungarianKeywordsUnderTheirLanguage) {
  // A missing key passes here, but fails the next check.
  EXPECT_FALSE(has_byte_above_127(value_of("Keywords"))) << value_of("Keywords");
  EXPECT_TRUE(has_byte_above_127(value_of("Keywords[hu]")));
}

TEST(DesktopEntry, TheValidatorHasNothingToSay) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
  int status = -1;
  // With stderr folded in, a warning fails the test even if the exit status is 0.
  const std::string out = output_of("desktop-file-validate '" + kEntry + "' 2>&1", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "");
}

}  // namespace
