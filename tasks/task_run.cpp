// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks run alone: --screen task:F[,HOL].
#include <cstdio>
#include <string>

#include "platform/number.h"
#include "tasks/go.h"

namespace {

// Checks the arguments, plays one task through go and prints its result to stdout; bad arguments
// give a message on stderr and 2. task_screens puts it in the caller's list.
int task_screen(const std::string& args) {
  ember man;
  int feladat = 0, hol = 0;
  if (!read_number_pair(args, 0, 3, feladat, 0, 49, hol, true)) {
    std::fprintf(stderr,
                 "zuborekal: task takes F[,HOL]: F 0 figures, 1 counties, 2 text or 3 animals, "
                 "HOL the field from 0 to 49; not '%s'\n",
                 args.c_str());
    return 2;
  }
  man.feladat = std::int16_t(feladat);
  man.hol = std::int16_t(hol);
  ponty r = go(man);
  std::printf("p=%d m=%d\n", r.p, r.m);
  // Flushed at once, so a reader on a pipe need not wait for exit.
  std::fflush(stdout);
  return 0;
}

}  // namespace

void task_screens(std::vector<ScreenEntry>& out) {
  out.push_back(
      {"task", task_screen, "task:F[,HOL]  (F 0 figures, 1 counties, 2 text, 3 animals)"});
}
