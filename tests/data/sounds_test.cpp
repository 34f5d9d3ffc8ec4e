// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds we synthesize: rebuilt byte for byte by mksound, each soft
// (no clicks, nothing loud), all about as loud as each other, all of them
// small; a fault in sounds.txt stops the build naming its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sound.h"
#include "platform/sound_file.h"
#include "tests/support/headless_run.h"

namespace {

const std::string kData = ZUBO_DATA_DIR;
const std::string kSources = std::string(ZUBO_SOURCE_DIR) + "/data/src/sounds.txt";
const std::string kTool = std::string(ZUBO_BINARY_DIR) + "/tools/mksound";

// Runs the tool; its status and what it said on stderr.
int run_tool(const std::string& src, const std::string& out, std::string* said = nullptr) {
  const std::string err = out + ".err";
  const std::string cmd =
      "\"" + kTool + "\" \"" + src + "\" \"" + out + "\" >/dev/null 2>\"" + err + "\"";
  const int s = std::system(cmd.c_str());
  if (said) *said = read_file(err);
  return s;
}

SoundBank shipped() {
  SoundBank b;
  std::string why;
  EXPECT_TRUE(read_sound_file(read_file(kData + "/" + kSoundFileName), b, why)) << why;
  return b;
}

double db(double v) { return v > 0 ? 20 * std::log10(v) : -200; }

double peak_dbfs(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
  return db(p / 32768.0);
}

// Loudness: the RMS of the loudest 50 ms, so that a short tap and a long
// tune are measured alike.
double loudness_dbfs(const std::vector<std::int16_t>& s, int rate) {
  const std::size_t win = std::size_t(rate / 20);
  double best = 0;
  for (std::size_t at = 0; at < std::max<std::size_t>(s.size(), 1); at += win / 10) {
    double sum = 0;
    for (std::size_t i = at; i < at + win && i < s.size(); ++i) sum += double(s[i]) * s[i];
    best = std::max(best, std::sqrt(sum / double(win)) / 32768);
    if (at + win >= s.size()) break;
  }
  return db(best);
}

TEST(Sounds, TheSourcesGiveTheSameBytes) {
  const std::string dir = make_temp_dir("mksound");
  ASSERT_EQ(run_tool(kSources, dir + "/a.dat"), 0);
  ASSERT_EQ(run_tool(kSources, dir + "/b.dat"), 0);
  const std::string a = read_file(dir + "/a.dat");
  EXPECT_EQ(a, read_file(dir + "/b.dat"));
  EXPECT_TRUE(a == read_file(kData + "/" + kSoundFileName))
      << "data/sounds.dat is not what data/src/sounds.txt gives: run tools/scripts/make-data.sh";
}

// How long each sound may last: events that come quickly (a step every
// 300 ms, keys, turns) get short sounds, so they never pile up.
struct Expected {
  Sound sound;
  int min_ms, max_ms;
  bool loops;
};
const Expected kExpected[] = {
    {SOUND_RATTLE, 150, 400, true},      {SOUND_DICE_STOP, 80, 300, false},
    {SOUND_STEP, 40, 250, false},        {SOUND_TASK_BOX, 150, 600, false},
    {SOUND_TAKE, 40, 200, false},        {SOUND_TURN, 40, 200, false},
    {SOUND_DROP, 80, 400, false},        {SOUND_MISS, 80, 400, false},
    {SOUND_TICK, 150, 1400, false},      {SOUND_MENU, 40, 300, false},
    {SOUND_KEY, 20, 120, false},         {SOUND_BELL, 200, 1000, false},
    {SOUND_VERDICT_0, 250, 1400, false}, {SOUND_VERDICT_1, 250, 1400, false},
    {SOUND_VERDICT_2, 250, 1400, false}, {SOUND_VERDICT_3, 250, 1400, false},
    {SOUND_VERDICT_4, 250, 1400, false},
};
static_assert(std::size(kExpected) == SOUND_COUNT, "every sound of the game has its row");

TEST(Sounds, EachIsThereSoftAndOfItsLength) {
  const SoundBank b = shipped();
  for (const Expected& e : kExpected) {
    const char* name = sound_name(e.sound);
    const SoundClip* c = b.find(name);
    ASSERT_NE(c, nullptr) << name;
    const double ms = 1000.0 * double(c->samples.size()) / b.rate;
    EXPECT_GE(ms, e.min_ms) << name;
    EXPECT_LE(ms, e.max_ms) << name;
    EXPECT_EQ(c->loop, e.loops) << name;
    EXPECT_LE(peak_dbfs(c->samples), -6.0) << name;
    // Soft edges: a sound starts and ends in silence and takes more than
    // a millisecond to rise to half its peak or to fall from it, so that
    // neither its start nor its end (nor a loop's seam) clicks.
    const std::size_t ms1 = std::size_t(b.rate / 1000);
    ASSERT_GT(c->samples.size(), 2 * ms1) << name;
    EXPECT_LT(std::abs(int(c->samples.front())), 100) << name << " starts with a click";
    EXPECT_LT(std::abs(int(c->samples.back())), 100) << name << " ends with a click";
    int peak = 0, head = 0, tail = 0;
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
      const int v = std::abs(int(c->samples[i]));
      peak = std::max(peak, v);
      if (i < ms1) head = std::max(head, v);
      if (i >= c->samples.size() - ms1) tail = std::max(tail, v);
    }
    EXPECT_LE(2 * head, peak) << name << " starts too hard";
    EXPECT_LE(2 * tail, peak) << name << " stops too hard";
  }
}

TEST(Sounds, AllAreWithinSixDecibelsOfEachOtherAndSmall) {
  const SoundBank b = shipped();
  double lo = 0, hi = -200;
  for (const SoundClip& c : b.clips) {
    const double l = loudness_dbfs(c.samples, b.rate);
    lo = std::min(lo, l);
    hi = std::max(hi, l);
    EXPECT_GT(l, -40) << c.name << " is hardly heard";
  }
  EXPECT_LE(hi - lo, 6.0) << "from " << lo << " to " << hi << " dBFS";
  EXPECT_LT(read_file(kData + "/" + kSoundFileName).size(), 200u * 1000);
}

TEST(Sounds, AFaultInTheSourcesStopsTheBuildNamingItsLine) {
  const std::string good = "rate 16000\nsound a\n  sine 440 0 100\nend\n";
  const std::string dir = make_temp_dir("mksound-bad");
  ASSERT_EQ(run_tool((write_file(dir + "/good.txt", good), dir + "/good.txt"), dir + "/good.dat"),
            0);
  const struct {
    const char* text;
    const char* line;  // where the fault is said to be
  } cases[] = {
      {"sound a\n  sine 440 0 100\nend\nsound b\n  saw 440 0 100\nend\n", ":5:"},
      {"sound a\n  sine 440 0\nend\n", ":2:"},
      {"sound a\n  sine 99999 0 100\nend\n", ":2:"},
      {"sound a\n  sine 440 0 100 attack 0\nend\n", ":2:"},
      {"sound a\n  sine 440 0 100 wobble 3\nend\n", ":2:"},
      {"sound a\n  sine 440 0 100 attack 60 release 60\nend\n", ":2:"},
      {"sound a loop 100\n  noise 50 80\nend\n", ":2:"},
      {"\nsound a\n  sine 440 0 100\n", ":2:"},
      {"sound a\n  sine 440 0 100\nend\nsound a\n  sine 440 0 100\nend\n", ":4:"},
      {"sound A\n  sine 440 0 100\nend\n", ":1:"},
      {"rate fast\n", ":1:"},
      {"sine 440 0 100\n", ":1:"},
      {"sound a\nend\n", ":2:"},
  };
  for (const auto& c : cases) {
    const std::string src = dir + "/bad.txt", out = dir + "/bad.dat";
    std::remove(out.c_str());
    write_file(src, c.text);
    std::string said;
    EXPECT_NE(run_tool(src, out, &said), 0) << c.text;
    EXPECT_NE(said.find(src + c.line), std::string::npos) << c.text << "said: " << said;
    EXPECT_FALSE(std::ifstream(out).good()) << c.text << "left a sound file";
  }
}

}  // namespace
