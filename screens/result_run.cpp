// SPDX-License-Identifier: GPL-3.0-or-later
// The result screen and the help page run alone: --screen result:LEPES,MIN
// and --screen info.
#include <cstdio>

#include "platform/number.h"
#include "screens/eredmeny.h"
#include "screens/info.h"

namespace {

int run_result(const std::string& args) {
  int lepes = 0, min = 0;
  // Refused input returns 2 before anything is drawn. A MIN above LEPES, as in 5,9, passes: the
  // minimum shown never exceeds the clicks used.
  if (!read_number_pair(args, 0, 32767, lepes, 0, 32767, min)) {
    std::fprintf(stderr,
                 "zuborekal: result takes LEPES,MIN (two counts from 0 to 32767), not '%s'\n",
                 args.c_str());
    return 2;
  }
  eredmeny(lepes, min);
  return 0;
}

int run_info(const std::string& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "zuborekal: the information screen takes no arguments\n");
    return 2;
  }
  // The page draws a hero in its corner, so the default one is passed; info comes back only once
  // mouse() reports a button down.
  info(default_hero());
  return 0;
}

}  // namespace

void result_screens(std::vector<ScreenEntry>& out) {
  out.push_back({"result", run_result, "result:LEPES,MIN"});
  out.push_back({"info", run_info, "info"});
}
