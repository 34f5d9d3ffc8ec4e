// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sound on an X server of its own (Xvfb) with SDL's dummy
// audio driver: a menu choice is mixed and handed to the device, and the
// information screen that follows still sleeps, its audio device closed.
// The test waits for what it needs to see, with a generous limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <dirent.h>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

// The process's threads, and their voluntary context switches: each is one
// wake-up from a sleep.
std::vector<std::string> threads(pid_t pid) {
  std::vector<std::string> t;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') t.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  return t;
}

long wakeups(pid_t pid) {
  long n = 0;
  for (const std::string& t : threads(pid)) {
    std::istringstream in(read_file(t + "/status"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) n += std::atol(line.c_str() + 24);
  }
  return n;
}

TEST(WindowSound, AMenuChoiceIsHeardAndTheInformationScreenStillSleeps) {
  if (!have_program("Xvfb") || !have_program("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed";
  OwnDisplay xvfb(1024, 768);
  ASSERT_TRUE(xvfb.up()) << xvfb.why_not();

  const std::string dir = make_temp_dir("window-sound");
  const std::string log = dir + "/sounds.txt";
  pid_t game = spawn({std::string(ZUBO_BINARY_DIR) + "/zuborekal", "--windowed", "--scale", "1",
                      "--data", ZUBO_DATA_DIR, "--sound-log", log},
                     {.env = {"DISPLAY=" + xvfb.name(), "SDL_AUDIODRIVER=dummy"}});
  const std::string window = "search --sync --onlyvisible --name 'ZUBO REKAL' ";
  ASSERT_TRUE(xdotool(xvfb.name(), window)) << "no window";
  const std::size_t before = threads(game).size();
  // "I": the information screen.
  ASSERT_TRUE(xdotool(xvfb.name(), window + "mousemove --window %1 125 320 click 1"));
  EXPECT_TRUE(wait_until([&] { return read_file(log).find(" menu\n") != std::string::npos; }))
      << read_file(log);
  // The audio device's thread comes with the sound and goes a while after.
  EXPECT_TRUE(wait_until([&] { return threads(game).size() <= before; }))
      << threads(game).size() << " threads, " << before << " before the sound";

  const long w0 = wakeups(game);
  const auto t0 = std::chrono::steady_clock::now();
  sleep(3);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double rate = double(wakeups(game) - w0) / secs;
  // About ten; an audio thread left running would add sixty more.
  EXPECT_LE(rate, 20.0) << "wake-ups a second";
  std::printf("the information screen after a sound: %.1f wake-ups a second\n", rate);

  end_process(game);
  xvfb.stop();
  const std::string said = read_file(log);
  EXPECT_NE(said.find("# audio: dummy at 16000 Hz: 1 sounds"), std::string::npos) << said;
  EXPECT_EQ(said.find(" 0 samples mixed"), std::string::npos) << said;
}

}  // namespace
