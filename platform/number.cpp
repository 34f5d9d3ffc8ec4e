// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the numbers the user writes.
#include "platform/number.h"

bool read_number(std::string_view text, long lo, long hi, long& out) {
  std::size_t i = 0;
  // Where `lo` is zero or more a minus is no sign, and the digit loop refuses it.
  const bool negative = !text.empty() && text[0] == '-' && lo < 0;
  if (negative) i = 1;
  // Refuses both an empty text and a lone minus.
  if (i == text.size()) return false;
  // Counted towards the far end of the range, so that no run of digits,
  // however long, overflows.
  const long limit = negative ? -lo : hi;
  if (limit < 0) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int d = c - '0';
    // Tests v * 10 + d > limit without computing it: with limit 25 and v 2, a 5 passes (20 / 10 =
    // 2), a 6 does not (19 / 10 = 1).
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  if (negative) v = -v;
  // Still needed for the near end, and for a first digit above a one-digit limit: with limit 3, a
  // 5 gives -2 / 10 = 0 and passes the loop.
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool read_number(std::string_view text, int lo, int hi, int& out) {
  long v = 0;
  // The casts pick the long overload; without them this would call itself.
  if (!read_number(text, long(lo), long(hi), v)) return false;
  out = int(v);
  return true;
}

bool read_number_pair(std::string_view text, int lo_a, int hi_a, int& a, int lo_b, int hi_b, int& b,
                      bool b_optional) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return b_optional && read_number(text, lo_a, hi_a, a);
  // A second comma stays in B's text and is refused there; `a` is already set when B fails.
  return read_number(text.substr(0, comma), lo_a, hi_a, a) &&
         read_number(text.substr(comma + 1), lo_b, hi_b, b);
}

std::string number_refused(const std::string& what, std::string_view text, long lo, long hi) {
  return what + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
         ", not '" + std::string(text) + "'";
}
