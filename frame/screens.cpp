/*
 * Gathers the separately runnable screens into a fresh list, in call order, "game" last.
 */
#include "frame/screens.h"

#include "board/jatek.h"

std::vector<ScreenEntry> all_screens() {
  std::vector<ScreenEntry> v;
  title_screens(v);
  board_screens(v);
  task_screens(v);
  result_screens(v);
  settings_screens(v);
  v.push_back({"game", game_screen, "game"});
  return v;
}
