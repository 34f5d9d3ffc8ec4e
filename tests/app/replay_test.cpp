// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded session replays frame for frame.
#include <gtest/gtest.h>

#include <sstream>

#include "app/fo.h"
#include "backends/headless/headless.h"
#include "common/ember.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "tests/support/headless_run.h"

namespace {

std::uint64_t fingerprint(const Framebuffer& fb, const CursorState& c) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) h = (h ^ fb.px[y][x]) * 1099511628211ull;
  return h ^ std::uint64_t(c.visible) << 1 ^ std::uint64_t(c.x) << 8 ^ std::uint64_t(c.y) << 20;
}

// Remembers a fingerprint of every frame shown.
class FrameLog : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::vector<std::uint64_t> frames;
  void present(const Framebuffer& fb, const DirtyRect& d, const CursorState& c) override {
    frames.push_back(fingerprint(fb, c));
    HeadlessBackend::present(fb, d, c);
  }
};

// A clock of microseconds, as a window's is: input arrives in the middle of
// a wait, and the clock may still show the millisecond in which that wait
// began, which a script's whole milliseconds never do.
class MidWaitBackend : public Backend {
 public:
  struct Input {
    std::uint64_t at_us;
    int button;  // 0: a move to x, y
    bool down;
    int x, y;
  };
  static constexpr std::uint32_t kSeed = 77;
  explicit MidWaitBackend(std::vector<Input> input) : input_(std::move(input)) {}
  std::vector<std::uint64_t> frames;

  void present(const Framebuffer& fb, const DirtyRect&, const CursorState& c) override {
    frames.push_back(fingerprint(fb, c));
  }
  void pump(InputSink& sink, std::uint32_t until_ms) override {
    if (next_ < input_.size() && input_[next_].at_us <= now_us_) return deliver(sink);
    const std::uint64_t until_us = std::uint64_t(until_ms) * 1000;
    if (until_us <= now_us_) return;
    if (next_ < input_.size() && input_[next_].at_us < until_us) {
      now_us_ = input_[next_].at_us;
      return deliver(sink);
    }
    now_us_ = until_us;
    if (next_ == input_.size() && now_us_ > input_.back().at_us + 5000000) sink.script_ended();
  }
  std::uint32_t now_ms() override { return std::uint32_t(now_us_ / 1000); }
  std::uint32_t wall_seconds() override { return kSeed + now_ms() / 1000; }
  void warp_pointer(int, int) override {}

 private:
  void deliver(InputSink& sink) {
    for (; next_ < input_.size() && input_[next_].at_us <= now_us_; ++next_) {
      const Input& in = input_[next_];
      if (in.button)
        sink.button_changed(in.button, in.down);
      else
        sink.pointer_moved(in.x, in.y);
    }
  }
  std::vector<Input> input_;
  std::size_t next_ = 0;
  std::uint64_t now_us_ = 0;
};

struct Session {
  std::vector<std::uint64_t> frames;
  std::string recorded;
  std::string sounds;  // the sound log
  std::uint32_t end_ms = 0;
  int status = -1;
};

// The whole program on `backend`, whose frames are `frames`, recorded as
// --record does.
Session play_on(std::unique_ptr<Backend> backend, const std::vector<std::uint64_t>& frames,
                const std::string& data_dir) {
  PlatformOptions po;
  po.data_dir = data_dir;
  platform_start(std::move(backend), po);
  Session s;
  std::ostringstream rec;
  ScriptRecorder recorder(rec);
  recorder.begin(platform_wall_start());
  platform_record([&recorder](std::uint32_t t, const char* line) { recorder.input(t, line); });
  platform_sound_log([&s](std::uint32_t t, const char* name) {
    s.sounds += std::to_string(t) + " " + name + "\n";
  });
  try {
    fo_main();
    s.status = 0;
  } catch (const ProgramExit& e) {
    s.status = e.status;
  }
  s.frames = frames;
  recorder.end();
  s.recorded = rec.str();
  s.end_ms = platform_now();
  platform_stop();
  return s;
}

Session play(const std::string& script, const std::string& data_dir) {
  std::vector<ScriptCommand> commands;
  ScriptError error;
  EXPECT_TRUE(parse_script(script, commands, error)) << error.message;
  unsigned seed = commands.empty() || commands[0].kind != ScriptCommand::Seed ? 77 : commands[0].a;
  auto backend = std::make_unique<FrameLog>(std::make_unique<ScriptInput>(commands, nullptr), seed);
  const std::vector<std::uint64_t>& frames = backend->frames;
  return play_on(std::move(backend), frames, data_dir);
}

std::string replay_fixture() {
  std::string dir = make_temp_dir("replay");
  write_file(dir + "/sun.dat", std::string("\x01\x01\x0e\x0c", 4));
  write_file(dir + "/man.dat", std::string("\x01\x02\x0e\x0f\x07\x04", 6));
  return dir;
}

TEST(Replay, ARecordedSessionGivesTheSameFrames) {
  const std::string dir = replay_fixture();
  // Odd times on purpose: the game draws while the input arrives.
  const std::string script =
      "wait 1234\nmove 300 260\nwait 17\nmove 120 305\nwait 333\nclick 120 305\n"
      "wait 777\nclick 300 200 right\nwait 501\nmove 110 430\nkey esc\nwait 49\nclick 125 "
      "445\nwait 200\n";
  Session first = play(script, dir);
  ASSERT_EQ(first.status, 0);  // the program ended by itself, through "Elég volt"
  ASSERT_GT(first.frames.size(), 50u);
  Session again = play(first.recorded, dir);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.end_ms, first.end_ms);
  ASSERT_EQ(again.frames.size(), first.frames.size());
  for (std::size_t i = 0; i < first.frames.size(); ++i)
    ASSERT_EQ(again.frames[i], first.frames[i]) << "frame " << i;
  EXPECT_EQ(again.recorded, first.recorded);
  EXPECT_NE(first.sounds, "");  // the menu's choices
  EXPECT_EQ(again.sounds, first.sounds);
}

// A press on "Elég volt" at every point of two frames of the title's wave,
// each half a millisecond into a millisecond. One that comes in the very
// millisecond a wait began is taken a millisecond later, so that the replay,
// whose input comes on whole milliseconds, meets it in that same wait and
// not at the end of the wait before.
TEST(Replay, InputInTheMiddleOfAWaitIsMetInTheSameWait) {
  const std::string dir = replay_fixture();
  for (std::uint64_t ms = 1000; ms < 1034; ++ms) {
    SCOPED_TRACE(ms);
    const std::uint64_t press = ms * 1000 + 500;
    auto backend = std::make_unique<MidWaitBackend>(
        std::vector<MidWaitBackend::Input>{{600500, 0, false, 125, 440},
                                           {press, BUTTON_LEFT, true, 0, 0},
                                           {press + 30000, BUTTON_LEFT, false, 0, 0}});
    const std::vector<std::uint64_t>& frames = backend->frames;
    Session live = play_on(std::move(backend), frames, dir);
    ASSERT_EQ(live.status, 0);  // ended through "Elég volt"
    Session again = play(live.recorded, dir);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.end_ms, live.end_ms);
    EXPECT_EQ(again.frames, live.frames);
    EXPECT_NE(live.sounds, "");  // "Elég volt" chosen
    EXPECT_EQ(again.sounds, live.sounds);
  }
}

}  // namespace
