// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs game code on a fresh headless platform inside a test.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/backend.h"

struct RunOptions {
  std::uint32_t seed_seconds = 1;        // the virtual clock's start, so the random seed
  std::string data_dir = ZUBO_DATA_DIR;  // the game's data files
  std::string player_dir;                // the player's own folder; none by default
  bool graphics = true;                  // enter graphics mode and register the font first
};

struct RunResult {
  bool returned = false;  // the body returned by itself
  int exit_status = 0;    // when it did not: the ProgramExit status (3: the script ran out)
  std::vector<std::pair<std::string, Framebuffer>> shots;  // "shot NAME" lines, in order
  std::uint32_t end_ms = 0;                                // the virtual clock at the end
};

// Runs `body` with input from the script text (see backends/headless/headless.h).
RunResult run_script(const std::string& script, const std::function<void()>& body,
                     const RunOptions& options = {});
// Runs `body` with input from a player function.
RunResult run_player(FunctionInput::Fn player, const std::function<void()>& body,
                     const RunOptions& options = {});

// A small fixture directory under the test's temporary folder; returns its path.
std::string make_temp_dir(const std::string& name);
void write_file(const std::string& path, const std::string& bytes);
// The whole file's bytes; empty when it cannot be read.
std::string read_file(const std::string& path);

// The board's signs of the task kinds (jel0.bmp to jel3n.bmp), copied from
// the game's own data into `dir`.
void copy_board_signs(const std::string& dir);
