// SPDX-License-Identifier: GPL-3.0-or-later
// The sound call, its switch and its log, and the sound file's reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/platform.h"
#include "platform/sound_file.h"
#include "tests/support/headless_run.h"

namespace {

// One entry of the log: the clock value the callback was given and a copy of the name, so a test
// can read both after the run has ended.
struct Logged {
  std::uint32_t t;
  std::string name;
};

// Runs `body` with a log of the sounds heard.
std::vector<Logged> logged(const std::string& script, const std::function<void()>& body) {
  std::vector<Logged> log;
  // The log is hooked up inside the run and ahead of the body, so the body's first sound is
  // already caught.
  RunResult r = run_script(script, [&] {
    platform_sound_log([&log](std::uint32_t t, const char* n) { log.push_back({t, n}); });
    body();
  });
  // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(r.returned);
  return log;
}

std::string names(const std::vector<Logged>& log) {
  std::string s;
  // Names are joined by single spaces and an empty log gives "", so one comparison checks order,
  // number and names together.
  for (const Logged& l : log) s += (s.empty() ? "" : " ") + l.name;
  return s;
}

TEST(Sound, EachIsLoggedWithTheGamesClock) {
  auto log = logged("wait 2000", [] {
    delay(100);
    sound(SOUND_STEP);
    delay(300);
    sound(SOUND_STEP);
    sound(SOUND_TASK_BOX);
    sound(SOUND_RATTLE);
    nosound();
  });
  // ASSERT, because the lines below index the log up to entry 2.
  ASSERT_EQ(names(log), "step step task_box rattle nosound");
  // Only differences are compared: the 300 is the delay between the two steps, whatever the clock
  // read at the first.
  EXPECT_EQ(log[1].t - log[0].t, 300u);
  // A sound takes no game time, so one that follows at once has the same clock value.
  EXPECT_EQ(log[2].t, log[1].t);
}

TEST(Sound, MutedNothingIsLoggedAndUnmutedItIsAgain) {
  auto log = logged("wait 2000", [] {
    set_sound_muted(true);
    EXPECT_TRUE(sound_muted());
    sound(SOUND_TICK);
    nosound();
    set_sound_muted(false);
    sound(SOUND_BELL);
  });
  EXPECT_EQ(names(log), "bell");
}

TEST(Sound, CtrlMTogglesItAndNeverReachesTheGame) {
  // Ctrl+M, then M alone: the letter stays a letter for the name editor.
  auto log = logged("key 0x320D\nkey m\nwait 100\nkey 0x320D\nwait 1000", [] {
    // The script waits only after its first two keys, so by 50 ms both the toggle and the plain m
    // have arrived.
    delay(50);
    EXPECT_TRUE(sound_muted());
    sound(SOUND_KEY);
    ASSERT_TRUE(bioskey(1));
    // Scan code 0x32 with the letter 0x6D. Ctrl+M shares the scan code but carries 0x6D & 0x1F =
    // 0x0D; had it been queued, it would be read here first.
    EXPECT_EQ(bioskey(0), 0x326D);
    EXPECT_FALSE(bioskey(1));
    // From 50 to 150 ms, past the second toggle at 100.
    delay(100);
    EXPECT_FALSE(sound_muted());
    EXPECT_FALSE(bioskey(1));
    sound(SOUND_KEY);
  });
  EXPECT_EQ(names(log), "key");
}

TEST(Sound, EverySoundHasItsOwnName) {
  std::set<std::string> seen;
  // The set drops duplicates, so its size matches the count only if no two sounds share a name.
  for (int s = 0; s < SOUND_COUNT; ++s) seen.insert(sound_name(Sound(s)));
  EXPECT_EQ(seen.size(), std::size_t(SOUND_COUNT));
  EXPECT_EQ(seen.count("?"), 0u);
}

// A sound file that is not one: one line on stderr, at once (a pipe would
// otherwise hold the start for ever), and the game goes on as before, its
// sounds logged but silent.
TEST(Sound, WhatIsNoSoundFileIsSaidOnceAndTheGamePlaysOn) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* said;
  } cases[] = {
      {"a damaged file", [](const std::string& p) { write_file(p, "ZSND\1\0"); },
       "cut short or too long"},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "a pipe or a device, not a file"},
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
       "a folder, not a file"},
      {"a link to /dev/zero",
       [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
       "a pipe or a device, not a file"},
      {"over 8 MB",
       [](const std::string& p) {
         // The file starts with the right four letters and is stretched to 8388609 bytes, one over
         // the limit.
         write_file(p, "ZSND");
         ASSERT_EQ(truncate(p.c_str(), (8 << 20) + 1), 0);
       },
       "larger than 8 MB"},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = make_temp_dir("odd-sounds-" + std::to_string(k++));
    c.make(dir + "/" + kSoundFileName);
    RunOptions o;
    o.data_dir = dir;
    o.graphics = false;
    std::vector<std::string> log;
    // Capturing starts before the run because the message is written while the program starts.
    testing::internal::CaptureStderr();
    RunResult r = run_script(
        "wait 100",
        [&] {
          platform_sound_log([&log](std::uint32_t, const char* n) { log.push_back(n); });
          sound(SOUND_BELL);
        },
        o);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(log, std::vector<std::string>{"bell"});
    EXPECT_NE(said.find(std::string("sounds.dat: ") + c.said + "; playing without sound\n"),
              std::string::npos)
        << said;
    // The first line break is also the last character, so exactly one line was written. Empty text
    // would pass too, as npos equals size() - 1; the search above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

SoundBank two_clips() {
  SoundBank b;
  b.rate = 16000;
  // The samples include both ends of the 16-bit range, and the two clips differ in their loop
  // flag.
  b.clips.push_back({"rattle", true, {0, 1000, -1000, 32767, -32768}});
  b.clips.push_back({"bell", false, {5, -5}});
  return b;
}

TEST(SoundFile, ReadsBackWhatWasWritten) {
  SoundBank back;
  std::string why;
  ASSERT_TRUE(read_sound_file(write_sound_file(two_clips()), back, why)) << why;
  EXPECT_EQ(back.rate, 16000);
  ASSERT_EQ(back.clips.size(), 2u);
  EXPECT_TRUE(back.clips[0].loop);
  EXPECT_FALSE(back.clips[1].loop);
  EXPECT_EQ(back.clips[0].samples, two_clips().clips[0].samples);
  ASSERT_NE(back.find("bell"), nullptr);
  EXPECT_EQ(back.find("bell")->samples, (std::vector<std::int16_t>{5, -5}));
  EXPECT_EQ(back.find("drop"), nullptr);
}

TEST(SoundFile, RefusesWhatIsNotAWholeFile) {
  const std::string good = write_sound_file(two_clips());
  std::string bad_rate = good;
  // 16000 is 0x3E80, with neither byte zero, so both must be cleared to give a rate of 0.
  bad_rate[6] = 0, bad_rate[7] = 0;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another format", "RIFF" + good.substr(4)},
      {"cut in the samples", good.substr(0, good.size() - 1)},
      {"cut in the table", good.substr(0, 20)},
      {"a byte too many", good + "x"},
      {"version 2", good.substr(0, 4) + '\2' + good.substr(5)},
      {"a rate of 0", bad_rate},
  };
  for (const auto& c : cases) {
    SoundBank b;
    std::string why;
    EXPECT_FALSE(read_sound_file(c.bytes, b, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // A refused file leaves no clips behind, even when the cut comes only at the last sample.
    EXPECT_TRUE(b.clips.empty()) << c.what;
  }
}

}  // namespace
