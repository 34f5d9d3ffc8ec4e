// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs picture code on the headless platform with fixture files of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/headless_run.h"

// Writes the fixture files into a directory of their own and runs body there.
inline RunResult with_files(const std::string& dir_name,
                            const std::vector<std::pair<std::string, std::string>>& files,
                            const std::function<void()>& body, const std::string& script = "") {
  RunOptions o;
  o.data_dir = make_temp_dir(dir_name);
  for (auto& [name, bytes] : files) write_file(o.data_dir + "/" + name, bytes);
  RunResult r = run_script(script, body, o);
  EXPECT_TRUE(r.returned) << "exit status " << r.exit_status;
  return r;
}
