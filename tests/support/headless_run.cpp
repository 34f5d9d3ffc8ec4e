// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh headless platform for each run inside a test, and the temporary
// files the tests write.
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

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

std::string make_temp_dir(const std::string& name) {
  const char* base = std::getenv("TMPDIR");
  std::string root =
      std::string(base && *base ? base : "/tmp") + "/zubo-test-" + std::to_string(getpid());
  mkdir(root.c_str(), 0755);
  std::string dir = root + "/" + name;
  mkdir(dir.c_str(), 0755);
  return dir;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}
