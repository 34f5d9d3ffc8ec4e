// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input sink that writes what reaches it as words, for tests that
// compare a whole sequence at once.
#include <string>

#include "platform/backend.h"

// "m10,20" a move, "L+" "L-" "R+" "R-" "M+" "M-" the buttons, "key",
// "quit", "end"; with `sources`, also each source as it is given:
// "finger16" (a tap or a long press, with its tolerance), "drag16", "mouse".
class Words : public InputSink {
 public:
  explicit Words(bool sources = false) : sources_(sources) {}
  std::string text;
  void pointer_moved(int x, int y) override {
    add("m" + std::to_string(x) + "," + std::to_string(y));
  }
  void button_changed(int b, bool down) override {
    add(std::string(b == BUTTON_LEFT ? "L" : b == BUTTON_RIGHT ? "R" : "M") + (down ? "+" : "-"));
  }
  void key_pressed(int) override { add("key"); }
  void quit_requested() override { add("quit"); }
  void script_ended() override { add("end"); }
  void pointer_source(int source, int tolerance) override {
    if (!sources_) return;
    add(source == SOURCE_MOUSE    ? std::string("mouse")
        : source == SOURCE_FINGER ? "finger" + std::to_string(tolerance)
                                  : "drag" + std::to_string(tolerance));
  }
  void add(const std::string& w) { text += (text.empty() ? "" : " ") + w; }

 private:
  bool sources_;
};
