// A recorded session replays frame for frame.
#include <gtest/gtest.h>

#include <sstream>

#include "common/ember.h"
#include "frame/fo.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/headless_run.h"

namespace {

// Remembers a fingerprint of every frame shown.
class FrameLog : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  // One hash for each present() call, in the order shown. play() copies the list out before the
  // platform stops.
  std::vector<std::uint64_t> frames;
  void present(const Framebuffer& fb, const DirtyRect& d, const CursorState& c) override {
    // Each pixel is xored in and the result multiplied, so the hash depends on the order of the
    // pixels: the same colours at other places give another value. The cursor is mixed in last,
    // because it is not part of the framebuffer.
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) h = (h ^ fb.px[y][x]) * 1099511628211ull;
    h ^= std::uint64_t(c.visible) << 1 ^ std::uint64_t(c.x) << 8 ^ std::uint64_t(c.y) << 20;
    frames.push_back(h);
    HeadlessBackend::present(fb, d, c);
  }
};

struct Session {
  std::vector<std::uint64_t> frames;
  std::string recorded;
  std::uint32_t end_ms = 0;
  int status = -1;
};

// Runs the whole game once on a script and returns what it showed, together with a new script
// recorded on the way. That script can be passed back in as the next run's input.
Session play(const std::string& script, const std::string& data_dir) {
  std::vector<ScriptCommand> commands;
  ScriptError error;
  EXPECT_TRUE(parse_script(script, commands, error)) << error.message;
  // A script without a seed line gets 77. The recording opens with one, so the replay takes its
  // seed from there.
  unsigned seed = commands.empty() || commands[0].kind != ScriptCommand::Seed ? 77 : commands[0].a;
  auto backend = std::make_unique<FrameLog>(std::make_unique<ScriptInput>(commands, nullptr), seed);
  // The backend is moved away below, so this pointer is the way back to the frames.
  FrameLog* log = backend.get();
  PlatformOptions po;
  po.data_dir = data_dir;
  platform_start(std::move(backend), po);
  Session s;
  std::ostringstream rec;
  rec << "seed " << platform_wall_start() << "\n";
  std::uint32_t last = 0;
  // The callback holds references to locals of play(), so it must not be called after play()
  // returns.
  platform_record([&rec, &last](std::uint32_t t, const char* line) {
    // Times become differences: events at 1234 and 1251 write "wait 1234" and "wait 17". Events at
    // the same time get no wait between them.
    if (t > last) rec << "wait " << (t - last) << "\n";
    last = t;
    rec << line << "\n";
  });
  // The game may return or leave through ProgramExit. Both set the status, so -1 never stands for
  // a normal return.
  try {
    fo_main();
    s.status = 0;
  } catch (const ProgramExit& e) {
    s.status = e.status;
  }
  s.frames = log->frames;
  rec << "wait 500\n";  // the game's own end follows the last input
  s.recorded = rec.str();
  s.end_ms = platform_now();
  platform_stop();
  return s;
}

TEST(Replay, ARecordedSessionGivesTheSameFrames) {
  std::string dir = make_temp_dir("replay");
  write_file(dir + "/sun.dat", std::string("\x01\x01\x0e\x0c", 4));
  write_file(dir + "/man.dat", std::string("\x01\x02\x0e\x0f\x07\x04", 6));
  // Odd times on purpose: the game draws while the input arrives.
  const std::string script =
      "wait 1234\nmove 300 260\nwait 17\nmove 120 305\nwait 333\nclick 120 305\n"
      "wait 777\nclick 300 200 right\nwait 501\nmove 110 430\nkey esc\nwait 49\nclick 125 445\nwait 200\n";
  Session first = play(script, dir);
  ASSERT_EQ(first.status, 0);  // the program ended by itself, through "Elég volt"
  // Guards against an empty comparison: two runs that drew next to nothing would agree as well.
  ASSERT_GT(first.frames.size(), 50u);
  Session again = play(first.recorded, dir);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.end_ms, first.end_ms);
  // Has to stop the test on a difference, since the loop below indexes both lists by the first
  // one's length.
  ASSERT_EQ(again.frames.size(), first.frames.size());
  for (std::size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(again.frames[i], first.frames[i]) << "frame " << i;
  // Recording the replay must give the same text again, seed and waits included.
  EXPECT_EQ(again.recorded, first.recorded);
}

}  // namespace
