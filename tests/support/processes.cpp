// SPDX-License-Identifier: GPL-3.0-or-later
// Other programs started by a test, and an X server of its own.
#include "tests/support/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// The child applies the options in order and then becomes the program; the parent returns at once
// with the child's pid, or -1 when fork fails.
pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& o) {
  pid_t pid = fork();
  if (pid == 0) {
    // Gone with the test, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!o.dir.empty() && chdir(o.dir.c_str()) != 0) _exit(126);
    if (o.quiet || o.no_stdio) {
      const int null = open("/dev/null", O_RDWR);
      if (o.no_stdio) {
        dup2(null, 0);
        dup2(null, 1);
      }
      if (o.quiet) dup2(null, 2);
    }
    // Comes after the quiet redirect, so err_fd wins when both are set, and before the loop below,
    // which closes the original descriptor.
    if (o.err_fd >= 0) dup2(o.err_fd, 2);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != o.keep_fd) close(fd);
    // putenv keeps the pointer and makes no copy; the strings live on in the child's memory until
    // execvp replaces it.
    for (const std::string& e : o.env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execvp(a[0], a.data());
    // Reached only when execvp fails; _exit skips the exit handlers and the unflushed output the
    // child inherited from the test.
    _exit(127);
  }
  return pid;
}

void end_process(pid_t& pid) {
  // kill with 0 or -1 would reach many processes at once, and a failed fork leaves -1 here.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = 0;
}

std::string output_of(const std::string& command, int* status) {
  std::string out;
  int s = -1;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    s = pclose(p);
  }
  // A command that exits with 3 gives 3; one killed by a signal, or a failed popen or pclose,
  // gives -1.
  if (status) *status = s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return out;
}

bool xdotool(const std::string& display, const std::string& args, std::string* out) {
  int status = -1;
  const std::string said =
      output_of("DISPLAY=" + display + " timeout 30 xdotool " + args + " 2>/dev/null", &status);
  if (out) *out = said;
  return status == 0;
}

bool have_program(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    usleep(10000);
  }
  // Asked once more after the deadline, so that even a limit of 0 checks once.
  return done();
}

OwnDisplay::OwnDisplay(int w, int h, const std::vector<std::string>& extra) {
  if (!have_program("Xvfb")) {
    why_ = "Xvfb is not installed (Debian: xvfb)";
    return;
  }
  int p[2];
  if (pipe(p) != 0) {
    why_ = "no pipe for Xvfb";
    return;
  }
  std::vector<std::string> argv{
      "Xvfb",      "-displayfd", std::to_string(p[1]),
      "-screen",   "0",          std::to_string(w) + "x" + std::to_string(h) + "x24",
      "-nolisten", "tcp"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  // Its notes on the display numbers it tried are no test's output.
  SpawnOptions o;
  o.keep_fd = p[1];
  o.quiet = true;
  pid_ = spawn(argv, o);
  // With the test's own write end closed, the read below ends when Xvfb dies early; otherwise it
  // would block forever.
  close(p[1]);
  // The server writes its number, then a line end, once it is up; the
  // pipe stays open until both came, or the second write would kill it.
  std::string number;
  char c;
  while (read(p[0], &c, 1) == 1 && c != '\n') number += c;
  close(p[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start";
    end_process(pid_);
    return;
  }
  name_ = ":" + number;
}

OwnDisplay::~OwnDisplay() { stop(); }

void OwnDisplay::make_default() {
  // A second call would save Xvfb's own name as the old DISPLAY.
  if (!up() || set_display_) return;
  const char* old = std::getenv("DISPLAY");
  had_display_ = old != nullptr;
  old_display_ = old ? old : "";
  setenv("DISPLAY", name_.c_str(), 1);
  set_display_ = true;
}

void OwnDisplay::stop() {
  // Leaves pid_ at 0, and set_display_ is cleared below, so the destructor can run this again
  // after an explicit stop.
  end_process(pid_);
  if (!set_display_) return;
  if (had_display_)
    setenv("DISPLAY", old_display_.c_str(), 1);
  else
    unsetenv("DISPLAY");
  set_display_ = false;
}
