// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry in the browser: the page's address gives what the
// command line gives (?seed=N, ?screen=NAME), then the game, then the
// page's closing picture.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/fo.h"
#include "app/screens.h"
#include "backends/web/web_backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/voice.h"

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!parse_command_line(argc, argv, cl, error)) {
    std::fprintf(stderr, "zuborekal: %s\n", error.c_str());
    web_game_ended(2);
    return 2;
  }
  std::vector<ScreenEntry> screens = all_screens();
  ScreenChoice screen;
  if (!cl.screen.empty()) {
    screen = choose_screen(screens, cl.screen);
    if (!screen.entry) {
      std::fprintf(stderr, "zuborekal: unknown screen '%s'\n", screen.name.c_str());
      web_game_ended(2);
      return 2;
    }
  }

  WebOptions wo;
  wo.seed_given = cl.seed_given;
  wo.seed = cl.seed;
  PlatformOptions po;
  po.data_dir = "/data";  // where the page's file package puts them
  po.muted = cl.mute;
  platform_start(make_web_backend(wo), po);
  platform_set_voice(make_web_voice());
  const int status = run_program(screen.entry, screen.args);
  platform_stop();
  web_game_ended(status);
  return status;
}
