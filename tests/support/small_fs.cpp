// SPDX-License-Identifier: GPL-3.0-or-later
// A tmpfs of a test's own.
#include "tests/support/small_fs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/headless_run.h"

// Mounts over a temporary folder; kb = 64 gives "size=64k". A refusal leaves mounted_ false and
// the reason in why_.
SmallFs::SmallFs(const std::string& name, int kb, bool read_only) : path_(make_temp_dir(name)) {
  const std::string options = "size=" + std::to_string(kb) + "k";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", read_only ? MS_RDONLY : 0, options.c_str()) == 0)
    mounted_ = true;
  else
    why_ = "cannot mount a tmpfs (" + std::string(std::strerror(errno)) + "): it needs root";
}

SmallFs::~SmallFs() {
  // MNT_DETACH lets the unmount succeed even while files in it are still open.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

void SmallFs::fill() const {
  const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const char block[4096] = {};
  // The last write may be cut short; the next one then fails and ends the loop.
  while (::write(fd, block, sizeof block) > 0) {
  }
  ::close(fd);
}
