// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh headless platform for each run inside a test, and the temporary
// files the tests write.
#include "tests/support/headless_run.h"

#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/enter_graphics.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace {

RunResult run_with(std::unique_ptr<InputSource> input, const std::function<void()>& body,
                   const RunOptions& options) {
  RunResult r;
  PlatformOptions po;
  po.data_dir = options.data_dir;
  po.player_dir = options.player_dir;
  platform_start(std::make_unique<HeadlessBackend>(std::move(input), options.seed_seconds), po);
  try {
    if (options.graphics) {
      enter_graphics();
      randomize();
    }
    body();
    r.returned = true;
  } catch (const ProgramExit& e) {
    r.exit_status = e.status;
  }
  r.end_ms = platform_now();
  // The platform stays up until the next run so that the test can read
  // the screen with getpixel; it is replaced by the next platform_start.
  return r;
}

}  // namespace

RunResult run_script(const std::string& script, const std::function<void()>& body,
                     const RunOptions& options) {
  std::vector<ScriptCommand> commands;
  ScriptError error;
  if (!parse_script(script, commands, error)) {
    ADD_FAILURE() << "script line " << error.line << ": " << error.message;
    return RunResult{};
  }
  auto shots = std::make_shared<std::vector<std::pair<std::string, Framebuffer>>>();
  auto input = std::make_unique<ScriptInput>(std::move(commands), [shots](const std::string& n) {
    shots->emplace_back(n, platform_framebuffer());
  });
  RunResult r = run_with(std::move(input), body, options);
  r.shots = std::move(*shots);
  return r;
}

RunResult run_player(FunctionInput::Fn player, const std::function<void()>& body,
                     const RunOptions& options) {
  return run_with(std::make_unique<FunctionInput>(std::move(player)), body, options);
}

namespace {

// Each test program's own folder, new for every run: a folder left by an
// earlier program that had the same process id would hold the files a test
// is about to make (mkfifo then fails). Removed when the program ends,
// unless a test failed or ZUBO_KEEP_TEST_FILES is set (the browser's tests
// read the scripts the native tests write).
pid_t temp_owner = 0;
std::string temp_root_path;

int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

void remove_temp_root() {
  if (getpid() != temp_owner || temp_root_path.empty() || std::getenv("ZUBO_KEEP_TEST_FILES"))
    return;
  // A failed test's pictures stay for looking at.
  if (::testing::UnitTest::GetInstance()->failed_test_count() > 0) {
    std::fprintf(stderr, "the failed tests' files are kept in %s\n", temp_root_path.c_str());
    return;
  }
  nftw(temp_root_path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

const std::string& temp_root() {
  if (temp_owner != getpid()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zubo-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temporary folder " << pattern;
      return temp_root_path;
    }
    chmod(pattern.c_str(), 0755);  // tests read it as an ordinary user too
    if (temp_owner == 0) std::atexit(remove_temp_root);
    temp_owner = getpid();
    temp_root_path = pattern;
  }
  return temp_root_path;
}

}  // namespace

std::string make_temp_dir(const std::string& name) {
  std::string dir = temp_root() + "/" + name;
  mkdir(dir.c_str(), 0755);
  return dir;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void copy_board_signs(const std::string& dir) {
  for (int n = 0; n < 4; ++n)
    for (const char* size : {"", "n"}) {
      const std::string name = "jel" + std::to_string(n) + size + ".bmp";
      std::filesystem::copy_file(std::string(ZUBO_DATA_DIR) + "/" + name, dir + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
}
