#include "frame/screens.h"

std::vector<ScreenEntry> all_screens() {
  std::vector<ScreenEntry> v;
  title_screens(v);
  board_screens(v);
  task_screens(v);
  result_screens(v);
  settings_screens(v);
  return v;
}
