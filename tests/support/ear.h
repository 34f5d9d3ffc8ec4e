// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A voice that only listens: what the game said, for the speech tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/voice.h"

struct Said {
  std::uint32_t t;
  std::string id, words;
};

class Ear : public Voice {
 public:
  explicit Ear(std::vector<Said>& out) : out_(out) {}
  void speak(std::uint32_t t, const std::string& id, const std::string& words) override {
    out_.push_back({t, id, words});
  }

 private:
  std::vector<Said>& out_;
};
