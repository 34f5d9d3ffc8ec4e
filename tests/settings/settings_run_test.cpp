// SPDX-License-Identifier: GPL-3.0-or-later
// "--screen settings": the settings screen on the default hero, the record
// it returns printed on one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/valt.h"
#include "tests/settings/settings_support.h"

using namespace settings_test;

namespace {

// Finds the "settings" entry among the registered screens, runs it under a scripted player and
// compares the captured line of text and the status with what the clicks should give. The table is
// static and filled on the first call, so the returned pointer stays valid for later calls. The
// tests check for nullptr before they call through it.
const ScreenEntry* settings_entry() {
  static std::vector<ScreenEntry> v;
  if (v.empty()) settings_screens(v);
  for (const ScreenEntry& e : v)
    if (std::string(e.name) == "settings") return &e;
  return nullptr;
}

// Ends the player's script itself, so callers pass it unended. `status` is written inside the run
// and keeps the caller's value if the entry does not return.
std::string printed(Player& p, int& status) {
  testing::internal::CaptureStdout();
  p.end();
  RunResult r = run_player(
      as_input(p), [&] { status = settings_entry()->run(""); }, fixture_options());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(r.returned);
  return out;
}

TEST(SettingsEntry, PrintsTheRecordItReturns) {
  ASSERT_NE(settings_entry(), nullptr);
  reset_colours();
  Player p = name_colours_dice();
  int status = -1;
  EXPECT_EQ(printed(p, status), "nev=A_B haj=15 polo=1 naci=8 koci=1\n");
  EXPECT_EQ(status, 0);
}

TEST(SettingsEntry, PrintsTheDefaultsAndTheNamesOwnBytes) {
  ASSERT_NE(settings_entry(), nullptr);
  reset_colours();
  int status = -1;
  Player untouched;
  untouched.script(settings_ok());
  // The default name "Manó", its ó as the code page's 0xA2.
  EXPECT_EQ(printed(untouched, status), "nev=Man\xA2 haj=14 polo=15 naci=7 koci=3\n");
  Player accents;
  accents.script(open_name() + key(KEY_AA) + key(KEY_U_DOUBLE) + key(KEY_OK) + settings_ok());
  // No second reset is needed: neither script opens the clothes box, so the colours still stand at
  // 14, 15 and 7.
  EXPECT_EQ(printed(accents, status), "nev=\x8F\x96 haj=14 polo=15 naci=7 koci=3\n");
  EXPECT_EQ(status, 0);
}

TEST(SettingsEntry, TakesNoArguments) {
  ASSERT_NE(settings_entry(), nullptr);
  EXPECT_EQ(settings_entry()->run("3"), 2);
}

}  // namespace
