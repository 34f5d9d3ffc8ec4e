// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small file system of a test's own: a tmpfs mounted over a temporary
// folder, to be filled up or made read-only. Mounting needs root (or the
// right to mount); where it is refused the test skips with the reason.
#include <string>

class SmallFs {
 public:
  // `kb` kilobytes large (whole pages of 4 KB), read-only when asked.
  SmallFs(const std::string& name, int kb, bool read_only = false);
  ~SmallFs();
  SmallFs(const SmallFs&) = delete;
  SmallFs& operator=(const SmallFs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_; }
  const std::string& path() const { return path_; }
  // Writes a file until no byte more fits.
  void fill() const;

 private:
  std::string path_, why_;
  bool mounted_ = false;
};
