// SPDX-License-Identifier: GPL-3.0-or-later
// Entries in the data folder that are not files the game can read: each is
// treated as missing, at once, by the picture loaders and the text reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/support/headless_run.h"

namespace {

// What the three readers did with "x.bmp", "x.dat" and "x.txt".
struct Observed {
  bool returned = false;
  const char* fault = nullptr;
  std::uint32_t bmp_done = 0, raw_done = 0;
  int handle = 0;
  Framebuffer bmp_message{}, raw_message{};
};

Observed observe(const std::string& dir) {
  Observed o;
  RunOptions opt;
  opt.data_dir = dir;
  RunResult r = run_script(
      "wait 200\nshot bmp\nkey enter\nwait 200\nshot raw\nkey enter\nwait 100\n",
      [&] {
        bmpki(10, 10, "x.bmp", 0);
        o.fault = bmp_fault;
        o.bmp_done = platform_now();
        rajz(10, 10, "x.dat", 1);
        o.raw_done = platform_now();
        o.handle = dos_open("x.txt");
      },
      opt);
  o.returned = r.returned;
  if (r.shots.size() == 2) {
    o.bmp_message = r.shots[0].second;
    o.raw_message = r.shots[1].second;
  }
  return o;
}

// The same message, the same key awaited, nothing more.
bool same(const Observed& a, const Observed& b) {
  return a.returned && b.returned && a.fault && b.fault && std::strcmp(a.fault, b.fault) == 0 &&
         a.bmp_done == b.bmp_done && a.raw_done == b.raw_done && a.handle == -1 && b.handle == -1 &&
         std::memcmp(&a.bmp_message, &b.bmp_message, sizeof a.bmp_message) == 0 &&
         std::memcmp(&a.raw_message, &b.raw_message, sizeof a.raw_message) == 0;
}

const Observed& missing() {
  static const Observed o = observe(make_temp_dir("odd-none"));
  return o;
}

struct OddEntry {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool needs_ordinary_user = false;  // root reads any file whatever its mode
};

void PrintTo(const OddEntry& e, std::ostream* os) { *os << e.name; }

void unreadable(const std::string& p) {
  write_file(p, "not for us");
  chmod(p.c_str(), 0);
}

std::vector<OddEntry> odd_entries() {
  return {
      {"NamedPipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"Directory", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
      {"LinkToDevZero",
       [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
      {"DanglingLink",
       [](const std::string& p) { ASSERT_EQ(symlink("nowhere/at/all", p.c_str()), 0); }},
      {"UnreadableFile", unreadable, true},
      // Bigger than any picture or text the game could use; sparse, so cheap.
      {"Over16Megabytes",
       [](const std::string& p) {
         write_file(p, "BM");
         ASSERT_EQ(truncate(p.c_str(), (16 << 20) + 1), 0);
       }},
  };
}

// Runs `fn` in a child process that has given up root, so that file modes
// count; true when it returned true.
bool as_ordinary_user(const std::function<bool()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class OddEntries : public ::testing::TestWithParam<OddEntry> {};

TEST_P(OddEntries, AreMissingFilesAtOnce) {
  const OddEntry& e = GetParam();
  const Observed& want = missing();
  ASSERT_TRUE(want.returned);
  ASSERT_STREQ(want.fault, "cannot be opened");
  // Each message waits for its key and no longer.
  EXPECT_GE(want.bmp_done, 200u);
  EXPECT_LT(want.raw_done, 1000u);

  std::string dir = make_temp_dir(std::string("odd-") + e.name);
  for (const char* f : {"/x.bmp", "/x.dat", "/x.txt"}) e.make(dir + f);
  if (e.needs_ordinary_user) {
    chmod(dir.c_str(), 0755);
    EXPECT_TRUE(as_ordinary_user([&] { return same(observe(dir), want); }));
  } else {
    Observed got = observe(dir);
    ASSERT_TRUE(got.returned);
    EXPECT_STREQ(got.fault, want.fault);
    EXPECT_EQ(got.bmp_done, want.bmp_done);
    EXPECT_EQ(got.raw_done, want.raw_done);
    EXPECT_EQ(got.handle, -1);
    EXPECT_TRUE(same(got, want)) << "the screens differ from a missing file's";
  }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, OddEntries, ::testing::ValuesIn(odd_entries()),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
