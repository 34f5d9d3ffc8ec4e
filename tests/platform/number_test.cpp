// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the numbers the user writes: decimal digits in a range and
// nothing else, never overflowing.
#include "platform/number.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ReadNumber, DigitsInTheRangeAndNothingElse) {
  const struct {
    const char* text;
    long lo, hi;
    bool taken;
    long value;
  } cases[] = {
      {"3", 1, 16, true, 3},
      {"03", 1, 16, true, 3},
      {"1", 1, 16, true, 1},
      {"16", 1, 16, true, 16},
      {"0", 1, 16, false, 0},
      {"17", 1, 16, false, 0},
      {"", 0, 9, false, 0},
      {"+3", 0, 9, false, 0},
      {" 3", 0, 9, false, 0},
      {"3 ", 0, 9, false, 0},
      {"0x3", 0, 9, false, 0},
      {"3e0", 0, 9, false, 0},
      {"3.0", 0, 9, false, 0},
      {"-3", 0, 9, false, 0},
      {"-3", -10, 10, true, -3},
      {"-0", -10, 10, true, 0},
      {"-", -10, 10, false, 0},
      {"--3", -10, 10, false, 0},
      {"-11", -10, 10, false, 0},
      {"2000000000", 0, 2000000000, true, 2000000000},
      {"2000000001", 0, 2000000000, false, 0},
      {"99999999999999999999999999", 0, LONG_MAX, false, 0},
      {"000000000000000000000000007", 0, 9, true, 7},
  };
  for (const auto& c : cases) {
    long v = -99;
    EXPECT_EQ(read_number(c.text, c.lo, c.hi, v), c.taken) << "'" << c.text << "'";
    EXPECT_EQ(v, c.taken ? c.value : -99) << "'" << c.text << "'";
  }
}

// "A,B" with A from 0 to 3 and B from 1 to 49; B may be left out where
// it is optional, and keeps its value then.
TEST(ReadNumberPair, TwoNumbersAtTheFirstComma) {
  const struct {
    const char* text;
    bool b_optional, taken;
    int a, b;
  } cases[] = {
      {"2,17", false, true, 2, 17}, {"2,17", true, true, 2, 17},   {"2", true, true, 2, -1},
      {"2", false, false, 0, 0},    {"2,", true, false, 0, 0},     {",17", false, false, 0, 0},
      {"4,17", false, false, 0, 0}, {"2,50", false, false, 0, 0},  {"2,1,7", false, false, 0, 0},
      {"", true, false, 0, 0},      {"2, 17", false, false, 0, 0},
  };
  for (const auto& c : cases) {
    int a = -1, b = -1;
    EXPECT_EQ(read_number_pair(c.text, 0, 3, a, 1, 49, b, c.b_optional), c.taken)
        << "'" << c.text << "'";
    if (c.taken) {
      EXPECT_EQ(a, c.a) << c.text;
      EXPECT_EQ(b, c.b) << c.text;
    }
  }
}

}  // namespace
