// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken prompts: how often a prompt is said, F1's repeat, and the
// words file's reader refusing bad lines by their number.
#include "platform/speech.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/voice.h"
#include "tests/support/ear.h"
#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

enum Call { SAY, SAY_AGAIN };

struct Step {
  std::uint32_t at;  // the game's clock
  Call call;
  Prompt prompt;
  bool said;
  const char* why;
};

// A screen drawn again at once does not repeat its prompt; a phase that
// comes back is told again only after ten seconds; another prompt between
// lets a phase's start be told at once.
const Step kSteps[] = {
    {0, SAY, "menu", true, "the first prompt"},
    {100, SAY, "menu", false, "the same screen drawn again at once"},
    {9999, SAY, "menu", false, "still within ten seconds"},
    {10000, SAY, "menu", true, "ten seconds on: told again"},
    {10100, SAY, "dice", true, "another phase"},
    {10200, SAY, "menu", true, "a new start of the menu, with the dice between"},
    {10300, SAY, "choose", true, "a task's first choice"},
    {10400, SAY, "carry", true, "its carrying"},
    {13000, SAY_AGAIN, "choose", false, "the next choice, soon after"},
    {13100, SAY_AGAIN, "carry", false, "the next carrying, soon after"},
    {20300, SAY_AGAIN, "choose", true, "a choice ten seconds after the last told"},
    {20400, SAY_AGAIN, "carry", true, "... and its carrying"},
    {20500, SAY_AGAIN, "carry", false, "never twice in a row"},
};

TEST(Speech, APromptIsSaidWhenItsPhaseBeginsAndNotTooOften) {
  std::vector<Said> heard;
  std::vector<std::size_t> after;
  RunResult r = run_player([](std::uint32_t, InputSink&) { return UINT32_MAX; },
                           [&] {
                             platform_set_voice(std::make_unique<Ear>(heard));
                             for (const Step& s : kSteps) {
                               delay(s.at - millis());
                               if (s.call == SAY)
                                 say(s.prompt);
                               else
                                 say_again(s.prompt);
                               after.push_back(heard.size());
                             }
                           });
  ASSERT_TRUE(r.returned);
  std::size_t before = 0;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& s = kSteps[i];
    EXPECT_EQ(after[i] - before, s.said ? 1u : 0u) << s.why;
    if (s.said && after[i] > before) {
      EXPECT_EQ(heard[after[i] - 1].id, kSpeechWords[s.prompt.index()].id) << s.why;
      EXPECT_EQ(heard[after[i] - 1].t, s.at) << s.why;
    }
    before = after[i];
  }
}

// F1 says the last prompt again, whatever the rules, and no screen sees
// the key.
TEST(Speech, F1RepeatsTheLastPromptAndIsNoKeyOfTheGame) {
  std::vector<Said> heard;
  bool key_seen = true;
  RunResult r = run_script("wait 300\nkey 0x3b00\nwait 300\nkey 0x3b00\nwait 2000\n", [&] {
    platform_set_voice(std::make_unique<Ear>(heard));
    say("menu");
    say("dice");
    delay(1000);
    key_seen = bioskey(1) != 0;
  });
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[2].id, "dice");
  EXPECT_EQ(heard[3].id, "dice");
  EXPECT_GE(heard[2].t, 300u);
  EXPECT_FALSE(key_seen);
}

// The sound's switch silences the voice: Ctrl+M stops what is said, and
// nothing more is said or repeated until it is turned back.
TEST(Speech, MutedSoundSilencesTheVoice) {
  std::vector<Said> heard;
  std::vector<bool> switched;
  struct Switch : Ear {
    Switch(std::vector<Said>& h, std::vector<bool>& s) : Ear(h), s_(s) {}
    void sound_switched(bool muted) override { s_.push_back(muted); }
    std::vector<bool>& s_;
  };
  RunResult r = run_script(
      "wait 300\nkey 0x320d\nwait 300\nkey 0x3b00\nwait 300\nkey 0x320d\nwait 2000\n", [&] {
        platform_set_voice(std::make_unique<Switch>(heard, switched));
        say("menu");
        delay(400);
        say("dice");  // muted
        delay(400);   // F1 while muted
        delay(400);   // turned back
        say("choose");
      });
  ASSERT_TRUE(r.returned);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].id, "menu");
  EXPECT_EQ(heard[1].id, "choose");
  EXPECT_EQ(switched, (std::vector<bool>{false, true, false}));
}

// Without a voice a prompt and F1 are nothing: the run goes on, and F1
// is still no key of the game.
TEST(Speech, NoVoiceIsSilence) {
  bool key_seen = true;
  RunResult r = run_script("wait 100\nkey 0x3b00\nwait 2000\n", [&] {
    say("menu");
    delay(500);
    key_seen = bioskey(1) != 0;
  });
  EXPECT_TRUE(r.returned);
  EXPECT_FALSE(key_seen);
}

// Every prompt has words for the mouse, and every finger's words say
// what to do without a mouse's button.
TEST(SpeechWords, EveryPromptHasWordsAndTheFingersNeedNoButton) {
  ASSERT_GT(kSpeechCount, 0);
  for (const SpeechWords& w : kSpeechWords) {
    EXPECT_NE(std::string(w.mouse), "") << w.id;
    if (!w.finger) continue;
    const std::string f = w.finger;
    for (const char* mouse_only : {"attint", "bal gomb", "jobb gomb", "egér"})
      EXPECT_EQ(f.find(mouse_only), std::string::npos) << w.id << ": " << f;
  }
}

struct BadLine {
  const char* text;
  int line;
  const char* says;
};

// Each bad words file stops the build, naming its line.
const BadLine kBadLines[] = {
    {"# note\nmenu Szia!\n", 2, "no '='"},
    {"menu = Szia!\nMenu = Szia!\n", 2, "is no id"},
    {"menu = Szia!\ndice.fingers = Koppints!\n", 2, "is no id"},
    {"menu = Szia!\n\ndice =   \n", 3, "has no words"},
    {"menu = Szia!\nmenu = Hello!\n", 2, "given twice"},
    {"menu = Szia!\ndice.finger = Koppints!\n", 2, "has no 'dice'"},
    {"verdict = {n} kattintás\nverdict.finger = Ügyes!\n", 2, "differ in the number"},
    {"verdict = {m} kattintás\n", 1, "a brace other than"},
    {"menu = Szia!\ndice = Kattints\\!\n", 2, "backslash"},
    {"# only notes\n\n", 3, "holds no prompt"},
};

TEST(SpeechWords, ABadLineStopsTheBuildNamingIt) {
  std::string dir = make_temp_dir("speech-words");
  int n = 0;
  for (const BadLine& b : kBadLines) {
    std::string in = dir + "/bad" + std::to_string(++n) + ".txt";
    write_file(in, b.text);
    std::string cmd = std::string(ZUBO_CMAKE) + " -DSPEECH_TXT=" + in + " -DSPEECH_OUT=" + dir +
                      "/out.h -P " + ZUBO_SOURCE_DIR + "/cmake/speech.cmake 2>&1";
    int status = 0;
    const std::string out = output_of(cmd, &status);
    EXPECT_NE(status, 0) << b.text;
    // CMake wraps its message's lines: read them as one.
    std::string flat;
    for (char ch : out)
      if (!std::isspace(static_cast<unsigned char>(ch)) || (!flat.empty() && flat.back() != ' '))
        flat += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
    const std::string where = in + ":" + std::to_string(b.line) + ": ";
    EXPECT_NE(flat.find(where), std::string::npos) << b.text << "\n" << out;
    EXPECT_NE(flat.find(b.says), std::string::npos) << b.text << "\n" << out;
  }
}

// The words may hold what a C++ string would take for its own end.
TEST(SpeechWords, QuotesAndSemicolonsReachTheTableAsWritten) {
  std::string dir = make_temp_dir("speech-words-good");
  write_file(dir + "/good.txt", "a = Mondd: \"alma\"; aztán körte.\r\na.finger = Egy; kettő.\n");
  std::string cmd = std::string(ZUBO_CMAKE) + " -DSPEECH_TXT=" + dir +
                    "/good.txt -DSPEECH_OUT=" + dir + "/good.h -P " + ZUBO_SOURCE_DIR +
                    "/cmake/speech.cmake";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string made = read_file(dir + "/good.h");
  EXPECT_NE(made.find(R"({"a", "Mondd: \"alma\"; aztán körte.", "Egy; kettő."})"),
            std::string::npos)
      << made;
}

}  // namespace
