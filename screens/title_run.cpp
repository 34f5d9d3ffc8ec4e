// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen run alone: --screen title.
#include <cstdio>

#include "screens/kezdes.h"

namespace {
int run_title(const std::string& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "zuborekal: the title screen takes no arguments\n");
    return 2;
  }
  std::printf("item=%d\n", kezdet());
  return 0;
}
}  // namespace

void title_screens(std::vector<ScreenEntry>& out) { out.push_back({"title", run_title, "title"}); }
