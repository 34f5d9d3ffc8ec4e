// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen run alone: --screen settings.
#include <cstdio>
#include <cstring>

#include "settings/valt.h"

namespace {

// The default hero through the settings screen; the record that comes back
// on one line, the name as its own bytes.
int run_settings(const std::string& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "zuborekal: the settings screen takes no arguments\n");
    return 2;
  }
  const ember man = valtoztat(default_hero());
  std::fputs("nev=", stdout);
  if (man.nev) std::fwrite(man.nev, 1, std::strlen(man.nev), stdout);
  std::printf(" haj=%d polo=%d naci=%d koci=%d\n", man.haj, man.polo, man.naci, man.koci);
  std::fflush(stdout);
  return 0;
}

}  // namespace

void settings_screens(std::vector<ScreenEntry>& out) {
  out.push_back({"settings", run_settings, "settings"});
}
