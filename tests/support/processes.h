// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Other programs started by a test, gone with it, and an X server of its
// own (Xvfb) for the tests of a real window.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Starts argv[0] from the PATH with `env` ("NAME=value") added to the
// environment. It gets SIGTERM when the test ends, even when the test is
// killed, and none of the test's open files but `keep_fd`. Its stderr
// goes to /dev/null when `quiet`.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
            int keep_fd = -1, bool quiet = false);

// SIGTERM, then waits for it; `pid` is 0 afterwards. Nothing for 0.
void end_process(pid_t& pid);

// Whether the program is on the PATH.
bool have_program(const std::string& name);

// Until `done` holds or `limit` has passed; whether it held.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

// Xvfb on a display number it chooses itself, of w x h at 24 bits, with
// `extra` arguments after the usual ones; stopped by the destructor.
class OwnDisplay {
 public:
  OwnDisplay(int w, int h, const std::vector<std::string>& extra = {});
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  bool up() const { return why_.empty(); }
  const std::string& why_not() const { return why_; }
  const std::string& name() const { return name_; }  // ":N"

  // DISPLAY set to it for this process, as it was again once it stops.
  void make_default();
  void stop();

 private:
  pid_t pid_ = 0;
  std::string name_, why_;
  bool set_display_ = false, had_display_ = false;
  std::string old_display_;
};
