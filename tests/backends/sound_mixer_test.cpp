// SPDX-License-Identifier: GPL-3.0-or-later
// The window's mixer: voices summed, loops wrapping until stopped, the
// oldest plain voice giving way, nothing beyond full scale.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/sound_mixer.h"
#include "platform/sound_file.h"

namespace {

std::vector<std::int16_t> run(SoundMixer& m, std::size_t n) {
  std::vector<std::int16_t> out(n, 99);
  m.mix(out.data(), n);
  return out;
}

using S = std::vector<std::int16_t>;

TEST(SoundMixer, SumsItsVoicesAndFallsSilentAfterThem) {
  const SoundClip a{"a", false, {100, 200, 300}}, b{"b", false, {10, 20}};
  SoundMixer m;
  EXPECT_TRUE(m.idle());
  EXPECT_EQ(run(m, 2), (S{0, 0}));
  m.play(a);
  m.play(b);
  EXPECT_FALSE(m.idle());
  EXPECT_EQ(run(m, 5), (S{110, 220, 300, 0, 0}));
  EXPECT_TRUE(m.idle());
  EXPECT_EQ(m.mixed(), 5u);
  EXPECT_EQ(m.started(), 2u);
}

TEST(SoundMixer, ALoopWrapsUntilStoppedAndStoppingLoopsLetsTheOthersPlayOut) {
  const SoundClip loop{"rattle", true, {1, 2}}, once{"stop", false, {100, 100, 100}};
  SoundMixer m;
  m.play(loop);
  EXPECT_EQ(run(m, 5), (S{1, 2, 1, 2, 1}));
  m.play(once);
  m.stop(true);
  // The loop fades out, the other plays whole.
  const S out = run(m, 4);
  EXPECT_EQ(out[0], 100 + 2);
  EXPECT_EQ(out[2], 100 + 2 * (SoundMixer::kFade - 2) / SoundMixer::kFade);
  EXPECT_EQ(out[3], 1 * (SoundMixer::kFade - 3) / SoundMixer::kFade);
  run(m, SoundMixer::kFade);
  EXPECT_TRUE(m.idle());
}

// Cut off in the middle of a sound, the wave would jump to silence: a
// click. It fades out within a few milliseconds instead.
TEST(SoundMixer, AStoppedVoiceFadesOutInsteadOfStoppingDead) {
  const SoundClip loud{"rattle", true, std::vector<std::int16_t>(1000, 16000)};
  SoundMixer m;
  m.play(loud);
  run(m, 10);
  m.stop(false);
  const S out = run(m, SoundMixer::kFade + 10);
  EXPECT_EQ(out[0], 16000);
  for (std::size_t i = 1; i < out.size(); ++i) {
    EXPECT_LE(out[i], out[i - 1]) << i;
    EXPECT_LE(out[i - 1] - out[i], 16000 / SoundMixer::kFade + 1) << "a jump at " << i;
  }
  EXPECT_EQ(out.back(), 0);
  EXPECT_TRUE(m.idle());
}

TEST(SoundMixer, WithEveryVoiceBusyTheOldestPlainOneGivesWay) {
  const SoundClip loop{"rattle", true, std::vector<std::int16_t>(10, 1)};
  const SoundClip first{"first", false, std::vector<std::int16_t>(10, 1000)};
  const SoundClip later{"later", false, std::vector<std::int16_t>(10, 10)};
  const SoundClip last{"last", false, std::vector<std::int16_t>(10, 5)};
  SoundMixer m;
  m.play(loop);
  m.play(first);
  for (int i = 2; i < SoundMixer::kVoices; ++i) m.play(later);
  m.play(last);  // takes the place of "first", not of the loop
  const int sum = 1 + 10 * (SoundMixer::kVoices - 2) + 5;
  EXPECT_EQ(run(m, 1), (S{std::int16_t(sum)}));
}

TEST(SoundMixer, NeverGoesBeyondFullScale) {
  const SoundClip up{"up", false, {30000}}, down{"down", false, {-30000}};
  SoundMixer m;
  m.play(up), m.play(up);
  EXPECT_EQ(run(m, 1), (S{32767}));
  m.play(down), m.play(down);
  EXPECT_EQ(run(m, 1), (S{-32767}));
}

}  // namespace
