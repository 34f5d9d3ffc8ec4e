// The program's entry in the browser: the page's address gives what the
// command line gives (?seed=N, ?screen=NAME), then the game, then the
// page's closing picture.
#include <cstdio>
#include <string>
#include <vector>

#include "common/enter_graphics.h"
#include "frame/cli.h"
#include "frame/fo.h"
#include "frame/screens.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "web/backend.h"

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!parse_command_line(argc, argv, cl, error)) {
    std::fprintf(stderr, "zuborekal: %s\n", error.c_str());
    web_game_ended(2);
    return 2;
  }
  const ScreenEntry* screen = nullptr;
  std::string screen_args;
  std::vector<ScreenEntry> screens = all_screens();
  if (!cl.screen.empty()) {
    std::string name = cl.screen;
    std::size_t colon = name.find(':');
    if (colon != std::string::npos) {
      screen_args = name.substr(colon + 1);
      name.resize(colon);
    }
    for (const ScreenEntry& e : screens)
      if (name == e.name) screen = &e;
    if (!screen) {
      std::fprintf(stderr, "zuborekal: unknown screen '%s'\n", name.c_str());
      web_game_ended(2);
      return 2;
    }
  }

  WebOptions wo;
  wo.seed_given = cl.seed_given;
  wo.seed = cl.seed;
  PlatformOptions po;
  po.data_dir = "/data";  // where the page's file package puts them
  platform_start(make_web_backend(wo), po);
  int status = 0;
  try {
    if (screen) {
      enter_graphics();
      randomize();
      status = screen->run(screen_args);
      std::fflush(stdout);
    } else {
      fo_main();
    }
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  platform_stop();
  web_game_ended(status);
  return status;
}
