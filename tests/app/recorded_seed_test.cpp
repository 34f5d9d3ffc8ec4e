// SPDX-License-Identifier: GPL-3.0-or-later
// A session recorded in the window starts with the wall clock's seconds as
// its seed, a ten-digit number these days; its replay must accept it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "tests/support/headless_run.h"

namespace {

TEST(RecordedSeed, TheWallClocksSecondsAreASeed) {
  struct Case {
    const char* script;
    bool ok;
    // Compared only when ok is true; the refused rows carry 0 as a filler. 2000000001 still fits a
    // 32-bit int, so its refusal tests the parser's own limit, one past the accepted 2000000000,
    // and not an overflow.
    int seed;
  } cases[] = {{"seed 1797951058\nwait 10\n", true, 1797951058},
               {"seed 2000000000\n", true, 2000000000},
               {"seed 2000000001\n", false, 0},
               {"seed 99999999999\n", false, 0},
               {"seed -1\n", false, 0}};
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    ScriptError e{};
    ASSERT_EQ(parse_script(c.script, out, e), c.ok) << c.script;
    if (c.ok) {
      // Stops the test here on an empty list, since out[0] is read next.
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out[0].kind, ScriptCommand::Seed);
      EXPECT_EQ(out[0].a, c.seed);
    }
  }
}

TEST(RecordedSeed, ARecordingOfTodayReplays) {
  std::string dir = make_temp_dir("recorded-seed");
  std::string script = dir + "/rec.txt";
  // The click falls on "Elég volt", which ends the game before the script runs out.
  write_file(script,
             "# recorded by zuborekal\nseed 1797951058\nwait 3000\nclick 120 440\nwait 500\n");
  std::string cmd = std::string(ZUBO_BINARY_DIR) + "/zuborekal --headless --data " + ZUBO_DATA_DIR +
                    " --script " + script + " >/dev/null 2>&1";
  int s = std::system(cmd.c_str());
  // system() gives a wait status, whose exit code means something only after a normal exit. A
  // refused script would give 2, one that ran out 3.
  ASSERT_TRUE(WIFEXITED(s));
  EXPECT_EQ(WEXITSTATUS(s), 0);
}

}  // namespace
