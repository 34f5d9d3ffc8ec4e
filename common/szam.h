// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers as the screens print them and as the numbered picture files
// are named.
#include <string>

// 0..19: the dice and their sum, the digits of the counters.
inline constexpr const char* szam[20] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",
                                         "7",  "8",  "9",  "10", "11", "12", "13",
                                         "14", "15", "16", "17", "18", "19"};

// The picture file numbered n: "a7f.bmp" from ("a", 7, "f.bmp").
inline std::string numbered_file(const char* elotag, int n, const char* utotag) {
  return elotag + std::to_string(n) + utotag;
}
