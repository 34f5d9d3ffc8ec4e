// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of every module, in the order --help and the tests list them.
#include "app/screens.h"

#include "board/jatek.h"
#include "screens/eredmeny.h"
#include "screens/kezdes.h"
#include "settings/valt.h"
#include "tasks/go.h"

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

ScreenChoice choose_screen(const std::vector<ScreenEntry>& screens, const std::string& wanted) {
  ScreenChoice c;
  c.name = wanted;
  const std::size_t colon = wanted.find(':');
  if (colon != std::string::npos) {
    c.args = wanted.substr(colon + 1);
    c.name.resize(colon);
  }
  for (const ScreenEntry& e : screens)
    if (c.name == e.name) c.entry = &e;
  return c;
}
