// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one reader of numbers the user writes: on the command line, in the
// arguments of --screen and in scripts. Plain decimal digits and nothing
// else, so that "+3", " 3", "0x3" or "3e0" are refused the same everywhere
// instead of each reader guessing differently.
#include <string>
#include <string_view>

// `text` as a whole number from `lo` to `hi`: decimal digits only, a minus
// before them only where `lo` is below zero. False when it is no such
// number or lies outside the range; `out` is then left alone.
bool read_number(std::string_view text, long lo, long hi, long& out);

// The same into an int (the range must fit one).
bool read_number(std::string_view text, int lo, int hi, int& out);

// "A,B": two such numbers, each in its own range. With `b_optional` a
// text without a comma is A alone, and `b` is left as it was.
bool read_number_pair(std::string_view text, int lo_a, int hi_a, int& a, int lo_b, int hi_b, int& b,
                      bool b_optional = false);

// "WHAT takes a whole number from LO to HI, not 'TEXT'": the one message
// for a refused number, WHAT naming the option, argument or command.
std::string number_refused(const std::string& what, std::string_view text, long lo, long hi);
