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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/script.h"
#include "tests/support/headless_run.h"
#include "tests/support/small_fs.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err;
  long peak_kb = 0;  // the largest resident size the program reached
  double seconds = 0;
};

// The program with `args` in `dir`. A window run (`window`) gets SDL's
// invisible driver and, once `end_after` showed on its stderr, a SIGTERM,
// which SDL turns into the window's close. A run that hangs is ended after
// a minute, so that the test fails instead of waiting.
Outcome run(const std::vector<std::string>& args, const std::string& dir = ".", bool window = false,
            const std::string& end_after = "") {
  int err[2];
  if (pipe(err) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err[1], 2);
    close(err[0]);
    if (window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> all{std::string(ZUBO_BINARY_DIR) + "/zuborekal", "--data",
                                 ZUBO_DATA_DIR};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  Outcome o;
  bool ended = false;
  for (;;) {
    pollfd p{err[0], POLLIN, 0};
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited > std::chrono::seconds(60)) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "the program hung: " << o.err;
      break;
    }
    if (poll(&p, 1, 100) > 0) {
      char buf[512];
      const ssize_t n = read(err[0], buf, sizeof buf);
      if (n <= 0) break;
      o.err.append(buf, std::size_t(n));
    }
    if (!end_after.empty() && !ended && o.err.find(end_after) != std::string::npos) {
      kill(pid, SIGTERM);
      ended = true;
    }
  }
  close(err[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.peak_kb = use.ru_maxrss;
  return o;
}

std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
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
  EXPECT_TRUE(parse_script(read_all(rec), c, e)) << e.message;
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
  // A reader at the pipe does not make it a file either.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Outcome o = run({"--record", fifo}, ".", true);
  EXPECT_EQ(o.status, 2) << o.err;
  close(reader);
  if (!ro.mounted() && geteuid() == 0) GTEST_SKIP() << "no read-only folder: " << ro.why_not();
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
  EXPECT_EQ(read_all(out + "/logo.png").substr(0, 4), "\x89PNG");
  EXPECT_EQ(read_all(out + "/a.png").substr(0, 4), "\x89PNG");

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
