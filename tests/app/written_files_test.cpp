// SPDX-License-Identifier: GPL-3.0-or-later
// What the program writes and reads for the user, tried as an adversary
// would: a recording onto a full disk, a pipe, a device or a read-only
// folder; shots onto a pipe, out of their folder or without --shots; long
// scripts and their memory. Each is a whole run of the program, with its
// message on stderr and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/script.h"
#include "tests/support/headless_run.h"
#include "tests/support/processes.h"
#include "tests/support/small_fs.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err;
  long peak_kb = 0;  // the largest resident size the program reached
  double seconds = 0;
};

// The program started with `args` in `dir`, its stderr read as it comes.
// `display`: "" for SDL's invisible driver, else the X display to open.
// A run that hangs is ended after a minute, so that the test fails instead
// of waiting.
class Program {
 public:
  Program(const std::vector<std::string>& args, const std::string& dir = ".",
          const char* display = nullptr)
      : start_(std::chrono::steady_clock::now()) {
    int err[2];
    if (pipe(err) != 0) return;
    std::vector<std::string> all{std::string(ZUBO_BINARY_DIR) + "/zuborekal", "--data",
                                 ZUBO_DATA_DIR};
    all.insert(all.end(), args.begin(), args.end());
    SpawnOptions o;
    o.dir = dir;
    o.err_fd = err[1];
    o.no_stdio = true;
    if (display && !*display) o.env.push_back("SDL_VIDEODRIVER=dummy");
    if (display && *display) o.env.push_back(std::string("DISPLAY=") + display);
    pid_ = spawn(all, o);
    close(err[1]);
    err_ = err[0];
  }

  // Reads its stderr until it holds `text` (true) or it ends or hangs.
  bool said(const std::string& text) {
    while (out_.err.find(text) == std::string::npos)
      if (!read_some()) return false;
    return true;
  }

  // Whether its stderr holds `text` by now, without waiting.
  bool has_said(const std::string& text) {
    pollfd p{err_, POLLIN, 0};
    while (out_.err.find(text) == std::string::npos && poll(&p, 1, 0) > 0 && read_some()) {
    }
    return out_.err.find(text) != std::string::npos;
  }

  void signal(int sig) { kill(pid_, sig); }

  Outcome finish() {
    while (read_some()) {
    }
    close(err_);
    int status = 0;
    rusage use{};
    wait4(pid_, &status, 0, &use);
    out_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    out_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out_.peak_kb = use.ru_maxrss;
    return out_;
  }

 private:
  // False at the end of its stderr, or when it hung.
  bool read_some() {
    for (;;) {
      if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60)) {
        kill(pid_, SIGKILL);
        ADD_FAILURE() << "the program hung: " << out_.err;
        return false;
      }
      pollfd p{err_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = read(err_, buf, sizeof buf);
      if (n <= 0) return false;
      out_.err.append(buf, std::size_t(n));
      return true;
    }
  }

  std::chrono::steady_clock::time_point start_;
  pid_t pid_ = -1;
  int err_ = -1;
  Outcome out_;
};

// The program run to its end. A window run (`window`) is on SDL's invisible
// driver and, once `end_after` showed on its stderr, gets a SIGTERM, which
// SDL turns into the window's close.
Outcome run(const std::vector<std::string>& args, const std::string& dir = ".", bool window = false,
            const std::string& end_after = "") {
  Program p(args, dir, window ? "" : nullptr);
  if (!end_after.empty() && p.said(end_after)) p.signal(SIGTERM);
  return p.finish();
}

bool empty_folder(const std::string& dir) {
  return std::filesystem::is_empty(std::filesystem::path(dir));
}

// ---- the recording ----

// Lets the user see the game goes on: SIGTERM closes the window only once
// the line has been said.
constexpr const char* kStopped = "stopped at line";

TEST(Recording, OnAFullDiskItSaysSoAtOnceAndTheGameEndsWithFour) {
  SmallFs fs("record-full", 8);
  if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  fs.fill();
  const std::string rec = fs.path() + "/bug.txt";
  Outcome o = run({"--record", rec}, ".", true, kStopped);
  EXPECT_EQ(o.status, 4) << o.err;
  EXPECT_NE(o.err.find("zuborekal: the recording '" + rec +
                       "' stopped at line 1, 0 s into the game: No space left on device; the "
                       "game goes on\n"),
            std::string::npos)
      << o.err;
  // What is there is a script: here nothing, no line cut in half.
  std::vector<ScriptCommand> c;
  ScriptError e{};
  EXPECT_TRUE(parse_script(read_file(rec), c, e)) << e.message;
}

TEST(Recording, WhereNoRegularFileCanBeWrittenItIsRefusedAtOnce) {
  const std::string dir = make_temp_dir("record-refused");
  const std::string fifo = dir + "/pipe.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::string path;
    const char* says;
  };
  std::vector<Case> cases = {
      {"a named pipe", fifo, "': not a regular file"},
      {"a device that is always full", "/dev/full", "cannot write '/dev/full': not a regular file"},
      {"a directory", dir, "': Is a directory"},
  };
  SmallFs ro("record-read-only", 8, true);
  if (ro.mounted())
    cases.push_back({"a read-only folder", ro.path() + "/bug.txt", "': Read-only file system"});
  else if (geteuid() != 0) {
    const std::string locked = make_temp_dir("record-locked");
    chmod(locked.c_str(), 0555);
    cases.push_back({"a read-only folder", locked + "/bug.txt", "': Permission denied"});
  }
  for (const Case& c : cases) {
    Outcome o = run({"--record", c.path}, ".", true);
    EXPECT_EQ(o.status, 2) << c.what << ": " << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.what << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.what << ": " << o.err;
  }
  // Nor the sound log.
  Outcome log = run({"--headless", "--sound-log", fifo});
  EXPECT_EQ(log.status, 2) << log.err;
  EXPECT_NE(log.err.find("': not a regular file"), std::string::npos) << log.err;
  // A reader at the pipe does not make it a file either.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Outcome o = run({"--record", fifo}, ".", true);
  EXPECT_EQ(o.status, 2) << o.err;
  close(reader);
  if (!ro.mounted() && geteuid() == 0) GTEST_SKIP() << "no read-only folder: " << ro.why_not();
}

// ---- the window on an X server of its own ----

// The game's window, once it is there.
std::string game_window(const OwnDisplay& x) {
  std::string id;
  xdotool(x.name(), "search --sync --name 'ZUBO REKAL'", &id);
  return id.substr(0, id.find('\n'));
}

constexpr const char* kNoDisplay = "Xvfb and xdotool are needed (Debian: xvfb, xdotool)";

TEST(Window, DestroyedByAnotherProgramItEndsAsItsCloseButtonDoes) {
  if (!have_program("Xvfb") || !have_program("xdotool")) GTEST_SKIP() << kNoDisplay;
  OwnDisplay x(1024, 768);
  if (!x.up()) GTEST_SKIP() << x.why_not();
  Program game({"--windowed", "--scale", "1"}, ".", x.name().c_str());
  const std::string w = game_window(x);
  ASSERT_FALSE(w.empty());
  xdotool(x.name(), "windowclose " + w);
  Outcome o = game.finish();
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "") << "no X error";
}

// A disk that fills up while the child plays: the line on stderr at once,
// the game going on until the window is closed, whole lines kept.
TEST(Recording, ADiskThatFillsUpWhileThePlayerPlaysKeepsWholeLines) {
  if (!have_program("Xvfb") || !have_program("xdotool")) GTEST_SKIP() << kNoDisplay;
  OwnDisplay x(1024, 768);
  if (!x.up()) GTEST_SKIP() << x.why_not();
  SmallFs fs("record-filling", 8);
  if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  const std::string rec = fs.path() + "/bug.txt";
  Program game({"--windowed", "--scale", "1", "--record", rec}, ".", x.name().c_str());
  const std::string w = game_window(x);
  ASSERT_FALSE(w.empty());
  // Moves over the title, fifty at a time, until the disk is full: some
  // four hundred of them fill its two pages.
  std::string moves;
  for (int i = 0; i < 50; ++i)
    moves += " mousemove --window " + w + " " + std::to_string(100 + 3 * i) + " " +
             std::to_string(100 + (i % 2) * 7) + " sleep 0.002";
  for (int batch = 0; batch < 40 && !game.has_said("No space left"); ++batch)
    xdotool(x.name(), moves.substr(1));
  EXPECT_TRUE(game.said("No space left on device"));
  // Still playing: the title takes the moves and the close.
  xdotool(x.name(), moves.substr(1));
  xdotool(x.name(), "windowclose " + w);
  Outcome o = game.finish();
  EXPECT_EQ(o.status, 4) << o.err;
  EXPECT_NE(o.err.find("zuborekal: the recording '" + rec + "' stopped at line "),
            std::string::npos)
      << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  const std::string kept = read_file(rec);
  EXPECT_GT(kept.size(), 4096u) << "it recorded until the disk was full";
  EXPECT_LE(kept.size(), 8192u);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), '\n') << "the last line is whole";
  std::vector<ScriptCommand> c;
  ScriptError e{};
  EXPECT_TRUE(parse_script(kept, c, e)) << "line " << e.line << ": " << e.message;
  EXPECT_GT(std::count(kept.begin(), kept.end(), '\n'), 200);
}

// ---- shots ----

TEST(Shots, OnlyWhereTheyWereAskedFor) {
  const std::string script_dir = make_temp_dir("shots-scripts");
  auto script = [&](const std::string& name, const std::string& text) {
    write_file(script_dir + "/" + name, text);
    return script_dir + "/" + name;
  };
  const std::string two_shots = script("two.txt", "wait 500\nshot logo\nshot a\nwait 10\n");

  // Without --shots: nothing is written, not even into the folder it runs in.
  const std::string here = make_temp_dir("shots-none");
  Outcome o = run({"--headless", "--script", two_shots}, here);
  EXPECT_EQ(o.status, 3) << o.err;
  EXPECT_NE(o.err.find("zuborekal: the script's 2 shot lines are skipped: --shots DIR writes them"),
            std::string::npos)
      << o.err;
  EXPECT_TRUE(empty_folder(here));

  // With it, into that folder; a file of the name is replaced by the picture.
  const std::string out = make_temp_dir("shots-out");
  write_file(out + "/logo.png", "an old file");
  o = run({"--headless", "--shots", out, "--script", two_shots});
  EXPECT_EQ(o.status, 3) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(read_file(out + "/logo.png").substr(0, 4), "\x89PNG");
  EXPECT_EQ(read_file(out + "/a.png").substr(0, 4), "\x89PNG");

  // A name that would lead out of the folder is refused before anything.
  for (const char* name : {"../a", "a/b", "..", "/tmp/x"}) {
    o = run({"--headless", "--shots", out, "--script",
             script("bad.txt", std::string("wait 10\nshot ") + name + "\n")});
    EXPECT_EQ(o.status, 2) << name << ": " << o.err;
    EXPECT_NE(o.err.find("bad.txt:2: a shot name is letters, digits, - and _"), std::string::npos)
        << name << ": " << o.err;
  }
}

TEST(Shots, APipeOrAFullDiskByTheShotsNameEndsTheRunWithTwo) {
  const std::string script_dir = make_temp_dir("shots-bad-scripts");
  const std::string shot_a = script_dir + "/a.txt";
  write_file(shot_a, "wait 10\nshot a\nwait 10000\n");
  const std::string out = make_temp_dir("shots-pipe");
  ASSERT_EQ(mkfifo((out + "/a.png").c_str(), 0644), 0);
  Outcome o = run({"--headless", "--shots", out, "--script", shot_a});
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.err, "zuborekal: cannot write the shot '" + out + "/a.png': not a regular file\n");

  SmallFs fs("shots-full", 8);
  if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  fs.fill();
  o = run({"--headless", "--shots", fs.path(), "--script", shot_a});
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.err.find("a.png': No space left on device"), std::string::npos) << o.err;
  EXPECT_FALSE(std::filesystem::exists(fs.path() + "/a.png")) << "half a picture is left";
}

// ---- scripts ----

// A script as long as may be costs about its size, whatever its lines are.
TEST(Scripts, ALongScriptCostsAboutItsSize) {
  const std::string dir = make_temp_dir("long-scripts");
  constexpr std::size_t kSize = 60 << 20;
  for (const std::string line : {"click 320 240\n", "move 320 240\n", "# a line of comment\n"}) {
    const std::string path = dir + "/long.txt";
    {
      std::ofstream f(path, std::ios::binary);
      f << "wait 3000\n";
      for (std::size_t n = 0; n < kSize; n += line.size()) f << line;
    }
    // The help page ends at the first click; without one the script runs out.
    Outcome o = run({"--headless", "--screen", "info", "--script", path});
    std::filesystem::remove(path);
    EXPECT_TRUE(o.status == 0 || o.status == 3) << line << o.err;
    // Twice its size and room for the game and a sanitizer's own memory:
    // holding the script as commands took ten to thirty times its size.
    EXPECT_LT(o.peak_kb, long(2 * kSize + (200 << 20)) / 1024) << line;
    std::printf("a script of 60 MB of \"%.*s\" lines: peak %ld KB in %.1f s\n", int(line.find(' ')),
                line.c_str(), o.peak_kb, o.seconds);
  }
}

TEST(Scripts, AByteOrderMarkIsPassedOverAndAWaitOverADayRefused) {
  const std::string dir = make_temp_dir("script-forms");
  write_file(dir + "/bom.txt", "\xEF\xBB\xBFwait 10\n");
  Outcome o = run({"--headless", "--script", dir + "/bom.txt"});
  EXPECT_EQ(o.status, 3) << o.err;
  write_file(dir + "/day.txt", "wait 10\nwait 86400001\n");
  o = run({"--headless", "--script", dir + "/day.txt"});
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.err, "zuborekal: " + dir +
                       "/day.txt:2: wait takes milliseconds from 0 to 86400000 (a day), not "
                       "'86400001'\n");
}

}  // namespace
