// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Other programs started by a test, gone with it, and an X server of its
// own (Xvfb) for the tests of a real window.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// How spawn starts a program, besides its arguments.
struct SpawnOptions {
  std::vector<std::string> env;  // "NAME=value", added to its environment
  std::string dir;               // its working folder; the test's when empty
  int keep_fd = -1;              // the one open file of the test it keeps
  int err_fd = -1;               // its stderr, when not the test's
  bool quiet = false;            // its stderr to /dev/null
  bool no_stdio = false;         // its stdin and stdout on /dev/null
};

// Starts argv[0] from the PATH (or by its path). It gets SIGTERM when the
// test ends, even when the test is killed, and none of the test's open
// files but those the options name.
pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// SIGTERM, then waits for it; `pid` is 0 afterwards. Nothing for 0.
void end_process(pid_t& pid);

// What the shell command wrote on stdout, read to its end; its exit status
// (-1 when it did not exit) in `*status` when given.
std::string output_of(const std::string& command, int* status = nullptr);

// xdotool with `args` on the X display (":N"), ended after 30 s; whether
// it succeeded, and what it printed in `*out` when given.
bool xdotool(const std::string& display, const std::string& args, std::string* out = nullptr);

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
