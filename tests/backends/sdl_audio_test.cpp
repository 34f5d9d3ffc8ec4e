// SPDX-License-Identifier: GPL-3.0-or-later
// The window's audio device: a sound reaches it at once and the device
// closes after a second of silence; without a device the game plays on
// silently, said once on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "backends/sdl/sdl_audio.h"
#include "platform/sound_file.h"
#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

// What the body wrote on stderr.
std::string stderr_of(const std::function<void()>& body) {
  testing::internal::CaptureStderr();
  body();
  return testing::internal::GetCapturedStderr();
}

const SoundClip kClip{"menu", false, std::vector<std::int16_t>(1600, 1000)};

TEST(SdlAudio, ASoundReachesTheDeviceAndTheDeviceClosesInSilence) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  const std::string said = stderr_of([&] { audio.play(kClip, 16000); });
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(said, "");
  ASSERT_TRUE(audio.device_open());
  EXPECT_TRUE(wait_until([&] {
    audio.tick();
    return !audio.device_open();
  })) << "still open after 20 s";
  const std::string r = audio.report();
  EXPECT_EQ(r.rfind("dummy at 16000 Hz: 1 sounds, 1600 samples mixed, opened 1 times", 0), 0u) << r;
}

TEST(SdlAudio, WithoutADeviceItIsSaidOnceAndNothingWaits) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  const std::string said = stderr_of([&] {
    for (int i = 0; i < 3; ++i) audio.play(kClip, 16000);
    audio.tick();
  });
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio.device_open());
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(said.rfind("zuborekal: no sound", 0), 0u) << said;
  EXPECT_EQ(audio.report(), "no audio device");
}

}  // namespace
