// SPDX-License-Identifier: GPL-3.0-or-later
// The script format reads back what it writes, is read as it is played,
// and a recording that cannot be written keeps whole lines.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "platform/script.h"

namespace {

ScriptCommand read_one(const std::string& line) {
  std::vector<ScriptCommand> c;
  ScriptError e{};
  EXPECT_TRUE(parse_script(line + "\n", c, e)) << line << ": " << e.message;
  EXPECT_EQ(c.size(), 1u) << line;
  return c.empty() ? ScriptCommand{ScriptCommand::Quit} : c[0];
}

// Every key the window can hand on: each key alone and with Shift, its
// scan code alone (Alt), Ctrl with a letter, a Hungarian letter on a key.
std::vector<int> keys_the_window_gives() {
  std::vector<int> v;
  for (int scan = 0; scan < 0x80; ++scan) {
    const PcKey* k = pc_key(scan);
    if (!k) continue;
    v.insert(v.end(), {k->normal, k->shifted, scan * 256});
    if (std::isalpha(k->normal & 0xFF)) v.push_back(scan * 256 + (k->normal & 0x1F));
    v.push_back(scan * 256 + 0xA0);
  }
  return v;
}

TEST(ScriptFormat, EveryKeyTheWindowGivesReadsBackTheSame) {
  for (int code : keys_the_window_gives()) {
    const std::string line = script_key(code);
    const ScriptCommand c = read_one(line);
    EXPECT_EQ(c.kind, ScriptCommand::Key) << line;
    EXPECT_EQ(c.a, code) << line;
  }
}

TEST(ScriptFormat, KeysAreWrittenByNameOrLetterWhereTheyCanBe) {
  struct Case {
    int code;
    const char* line;
  };
  const Case cases[] =
      {
          {KEY_ESC, "key esc"},   {KEY_ENTER, "key enter"}, {KEY_SPACE, "key space"},
          {0x1E61, "key a"},      {0x1E41, "key A"},        {0x0B30, "key 0"},
          {0x0C2D, "key 0x0C2D"},  // the minus key: "key -" would read back without its scan code
          {0x0078, "key 0x0078"},  // an x on no key
          {0x2B5C, "key 0x2B5C"},  // a backslash
      };
  for (const Case& c : cases) EXPECT_EQ(script_key(c.code), c.line) << std::hex << c.code;
}

TEST(ScriptFormat, MovesAndButtonsReadBack) {
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {-30, 700}}) {
    const ScriptCommand c = read_one(script_move(x, y));
    EXPECT_EQ(c.kind, ScriptCommand::Move);
    EXPECT_EQ(c.a, x);
    EXPECT_EQ(c.b, y);
  }
  for (int b : {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE})
    for (bool down : {true, false}) {
      const ScriptCommand c = read_one(script_button(b, down));
      EXPECT_EQ(c.kind, down ? ScriptCommand::Press : ScriptCommand::Release);
      EXPECT_EQ(c.a, b);
    }
}

TEST(ScriptFormat, SourcesReadBackAndBadTolerancesAreRefused) {
  const struct {
    int source, tolerance;
    const char* line;
  } cases[] = {
      {SOURCE_MOUSE, 16, "mouse"},
      {SOURCE_FINGER, 16, "finger 16"},
      {SOURCE_FINGER, 27, "finger 27"},
      {SOURCE_FINGER_DRAG, 9, "finger-drag 9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script_source(c.source, c.tolerance), c.line);
    const ScriptCommand r = read_one(c.line);
    EXPECT_EQ(r.kind, ScriptCommand::Source) << c.line;
    EXPECT_EQ(r.a, c.source) << c.line;
    EXPECT_EQ(r.b, c.tolerance) << c.line;
  }
  EXPECT_EQ(read_one("finger").b, kScriptFingerTolerance);
  for (const char* bad : {"finger 8", "finger 201", "finger x", "finger 10 10", "mouse 16"}) {
    std::vector<ScriptCommand> c;
    ScriptError e{};
    EXPECT_FALSE(parse_script(std::string(bad) + "\n", c, e)) << bad;
    EXPECT_EQ(e.line, 1) << bad;
  }
}

TEST(ScriptFormat, ARecordingWaitsBetweenInputsAndLeavesTheGameItsEnd) {
  std::ostringstream out;
  ScriptRecorder r(out);
  r.begin(1234567, "recorded by a test");
  r.input(0, "move 1 2");
  r.input(40, "press left");
  r.input(40, "release left");
  r.input(75, "key esc");
  r.end();
  EXPECT_EQ(out.str(),
            "# recorded by a test\nseed 1234567\nmove 1 2\nwait 40\npress left\nrelease left\n"
            "wait 35\nkey esc\nwait 500\n");
  std::vector<ScriptCommand> c;
  ScriptError e{};
  ASSERT_TRUE(parse_script(out.str(), c, e)) << e.message;
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Seed);
  EXPECT_EQ(c[0].a, 1234567);
}

TEST(ScriptFormat, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  std::vector<ScriptCommand> c;
  ScriptError e{};
  ASSERT_TRUE(parse_script("\xEF\xBB\xBFwait 10\n", c, e)) << e.message;
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].a, 10);
  // Only there: further on it is no command.
  EXPECT_FALSE(parse_script("wait 10\n\xEF\xBB\xBFwait 10\n", c, e));
  EXPECT_EQ(e.line, 2);
}

TEST(ScriptFormat, AWaitIsAtMostADay) {
  std::vector<ScriptCommand> c;
  ScriptError e{};
  EXPECT_TRUE(parse_script("wait 86400000\n", c, e)) << e.message;
  EXPECT_FALSE(parse_script("# a day and a millisecond\nwait 86400001\n", c, e));
  EXPECT_EQ(e.line, 2);
  EXPECT_NE(e.message.find("86400001"), std::string::npos) << e.message;
}

// The reader played a command at a time gives what the whole script gives,
// with each click's five steps and the line each came from.
TEST(ScriptReader, PlaysTheSameCommandsAsTheWholeScript) {
  const std::string text =
      "seed 5\n# a comment\n\nclick 1 2 right\r\nmove -3 4  # there\nkey esc\nshot a\nwait 7";
  std::vector<ScriptCommand> whole;
  ScriptError e{};
  ASSERT_TRUE(parse_script(text, whole, e)) << e.message;
  ScriptReader r(text);
  ScriptSummary summary;
  ASSERT_TRUE(r.check(e, summary));
  EXPECT_TRUE(summary.seed_given);
  EXPECT_EQ(summary.seed, 5u);
  EXPECT_EQ(summary.shots, 1);
  std::vector<ScriptCommand> played;
  for (ScriptCommand c; r.next(c);) played.push_back(c);
  ASSERT_EQ(played.size(), 10u);
  ASSERT_EQ(played.size(), whole.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].kind, whole[i].kind) << i;
    EXPECT_EQ(played[i].a, whole[i].a) << i;
    EXPECT_EQ(played[i].b, whole[i].b) << i;
    EXPECT_EQ(played[i].line, whole[i].line) << i;
  }
  EXPECT_EQ(played[1].kind, ScriptCommand::Move);
  EXPECT_EQ(played[1].line, 4);
  EXPECT_EQ(played[6].b, 4);
  EXPECT_EQ(played[8].name, "a");
}

// A disk that fills up in the middle of a line: the recorder stops at the
// first line that could not be written, and what was kept reads back.
TEST(ScriptRecorder, StopsAtTheFirstLineThatCannotBeWritten) {
  std::string kept;
  int refused = 0;
  ScriptRecorder r([&](const std::string& line) {
    if (kept.size() + line.size() > 40) {
      ++refused;
      return false;
    }
    kept += line;
    return true;
  });
  r.begin(1234567);
  for (std::uint32_t t = 10; t <= 100; t += 10) r.input(t, "move 100 200");
  r.end();
  EXPECT_FALSE(r.whole());
  EXPECT_EQ(refused, 1);  // nothing more was tried after the first
  EXPECT_EQ(kept, "seed 1234567\nwait 10\nmove 100 200\n");
  EXPECT_EQ(r.lines(), 3);
  std::vector<ScriptCommand> c;
  ScriptError e{};
  EXPECT_TRUE(parse_script(kept, c, e)) << e.message;
}

}  // namespace
