// SPDX-License-Identifier: GPL-3.0-or-later
// The window's voice through a stand-in for speech-dispatcher's library:
// a Hungarian voice or none, a new prompt stopping the last, a machine
// without the library or the server.
#include "backends/sdl/speechd_voice.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct StandIn {
  void* lib = dlopen(ZUBO_STAND_IN_SPEECHD, RTLD_NOW | RTLD_LOCAL);
  // Call before making the voice: it empties the log and replaces the voice list and refusal left
  // by an earlier test.
  void setup(const char* languages, int refuse = 0) {
    reinterpret_cast<void (*)(const char*, int)>(dlsym(lib, "stand_in_setup"))(languages, refuse);
  }
  std::string log() { return reinterpret_cast<const char* (*)()>(dlsym(lib, "stand_in_log"))(); }
};

TEST(SpeechdVoice, TheHungarianVoiceSaysEachPromptStoppingTheLast) {
  StandIn s;
  ASSERT_NE(s.lib, nullptr) << dlerror();
  s.setup("en de hu-HU");
  std::string why;
  {
    // The inner block destroys the voice before the log is read; otherwise the closing call would
    // be missing from it.
    std::unique_ptr<Voice> v = make_speechd_voice(why, ZUBO_STAND_IN_SPEECHD);
    ASSERT_NE(v, nullptr) << why;
    v->speak(10, "dice", "Kattints!");
    v->speak(20, "choose", "Válassz!");
    v->sound_switched(true);
  }
  // A cancel precedes even the first prompt, and just one stands between the last prompt and
  // close.
  EXPECT_EQ(s.log(),
            "open zuborekal mode=0;language hu;voice hu-HU;"
            "cancel;say Kattints!;cancel;say Válassz!;cancel;close;");
}

struct Missing {
  const char* languages;
  int refuse;
  const char* why;
};

class SpeechdSilent : public ::testing::TestWithParam<Missing> {};

// No Hungarian voice, no server: no voice, one reason, nothing said.
TEST_P(SpeechdSilent, NoVoiceAndOneReason) {
  StandIn s;
  ASSERT_NE(s.lib, nullptr) << dlerror();
  s.setup(GetParam().languages, GetParam().refuse);
  std::string why;
  EXPECT_EQ(make_speechd_voice(why, ZUBO_STAND_IN_SPEECHD), nullptr);
  // The expected text need only be part of the reason, which must stay on one line.
  EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);
  EXPECT_EQ(s.log().find("say"), std::string::npos) << s.log();
}

// "hungarian" begins with "hu" yet must not match, so comparing prefixes alone would fail. The
// last case offers "hu", leaving the refused connection as the sole cause.
INSTANTIATE_TEST_SUITE_P(SpeechdVoice, SpeechdSilent,
                         ::testing::Values(Missing{"en en-GB", 0, "no Hungarian voice"},
                                           Missing{"", 0, "no Hungarian voice"},
                                           Missing{"hungarian", 0, "no Hungarian voice"},
                                           Missing{"hu", 1, "does not answer"}));

TEST(SpeechdVoice, AMachineWithoutTheLibraryHasNoVoice) {
  std::string why;
  EXPECT_EQ(make_speechd_voice(why, "libzubo-no-such-library.so.2"), nullptr);
  EXPECT_NE(why.find("libzubo-no-such-library.so.2 is not installed"), std::string::npos) << why;
}

}  // namespace
