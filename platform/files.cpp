// SPDX-License-Identifier: GPL-3.0-or-later
// Data files: byte streams and low-level handles in text mode.
#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/platform_state.h"
#include "platform/testing.h"

using namespace platform_internal;

namespace {
// A plain name in `dir`; empty for a name with a directory part.
std::string in_folder(const std::string& dir, const char* name) {
  if (!name || !*name) return "";
  std::string n(name);
  if (n == "." || n == ".." || n.find('/') != std::string::npos ||
      n.find('\\') != std::string::npos)
    return "";
  // A symbolic link in the folder may still lead out of it: the player chose
  // the folder and may link its files from anywhere he can read.
  return dir.empty() ? n : dir + "/" + n;
}
}  // namespace

std::string platform_data_path(const char* name) {
  return in_folder(g ? g->options.data_dir : std::string("."), name);
}

std::string platform_player_path(const char* name) {
  if (!g || g->options.player_dir.empty()) return "";
  return in_folder(g->options.player_dir, name);
}

namespace {
// The largest picture the game could draw, 4096 x 4096 in 16 colours, is
// 8 MB; anything bigger is not one of its files.
constexpr off_t kLargestDataFile = 16 << 20;

std::map<std::string, std::vector<unsigned char>> memory_files;
}  // namespace

void platform_memory_file(const char* name, const void* bytes, std::size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  memory_files[name].assign(b, b + size);
}

namespace {
std::FILE* open_memory(const char* name) {
  auto mem = memory_files.find(name);
  if (mem == memory_files.end()) return nullptr;
  static unsigned char none;
  std::vector<unsigned char>& b = mem->second;
  return ::fmemopen(b.empty() ? &none : b.data(), b.size(), "rb");
}

// `why`, when given, says why a file that is there cannot be read; it stays
// empty for a file that is simply missing.
std::FILE* open_regular(const std::string& path, std::string* why = nullptr,
                        off_t largest = kLargestDataFile) {
  if (path.empty()) return nullptr;
  // Without blocking: a named pipe put in the folder would wait for a writer
  // for ever. Only a regular file is read; a pipe, a device or a directory
  // is as good as missing.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why && errno != ENOENT) *why = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  const char* wrong = nullptr;
  if (::fstat(fd, &st) != 0)
    wrong = "it cannot be examined";
  else if (S_ISDIR(st.st_mode))
    wrong = "a folder, not a file";
  else if (!S_ISREG(st.st_mode))
    wrong = "a pipe or a device, not a file";
  else if (st.st_size > largest)
    wrong = "too large for a file of texts";
  if (wrong) {
    if (why) *why = wrong;
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}
}  // namespace

std::FILE* data_fopen(const char* name, const char* mode) {
  if (!mode || mode[0] != 'r') return nullptr;  // read only
  const std::string path = platform_data_path(name);
  if (path.empty()) return nullptr;
  if (std::FILE* m = open_memory(name)) return m;
  return open_regular(path);
}

bool read_data_file(const char* name, std::size_t limit, std::string& bytes, std::string& why) {
  bytes.clear();
  why.clear();
  const std::string path = platform_data_path(name);
  if (path.empty()) return false;
  std::FILE* f = open_memory(name);
  if (!f) f = open_regular(path, &why, std::numeric_limits<off_t>::max());
  if (!f) return false;
  char block[1 << 16];
  std::size_t n;
  while (bytes.size() <= limit && (n = std::fread(block, 1, sizeof block, f)) > 0)
    bytes.append(block, n);
  if (bytes.size() > limit)
    why = "larger than " + std::to_string(limit >> 20) + " MB";
  else if (std::ferror(f))
    why = "it cannot be read";
  std::fclose(f);
  return why.empty();
}

namespace {
// A text file is read whole when opened, cut at Ctrl-Z, its line ends made
// line feeds: CR LF as DOS writes them, a lone CR as old Macs did. 49 texts
// of five lines are a few kilobytes; a megabyte is no file of texts.
constexpr std::size_t kTextMax = 1 << 20;

struct TextHandle {
  std::vector<unsigned char> bytes;
  std::size_t pos = 0;
  std::string path;
  bool players = false;
};

std::map<std::string, bool> told;  // what platform_once was asked since the start
std::map<int, TextHandle> handles;
int next_handle = 5;  // after the standard ones
}  // namespace

namespace {
bool read_text(std::FILE* f, TextHandle& h) {
  int c;
  while (h.bytes.size() < kTextMax && (c = std::getc(f)) != EOF) {
    if (c == 0x1A) break;
    if (c == '\r') {
      const int next = std::getc(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
      c = '\n';
    }
    h.bytes.push_back(static_cast<unsigned char>(c));
  }
  bool failed = std::ferror(f);
  std::fclose(f);
  return !failed;
}

int keep(TextHandle&& h) {
  int id = next_handle++;
  handles[id] = std::move(h);
  return id;
}

int open_shipped(const char* name) {
  TextHandle h;
  std::FILE* f = data_fopen(name, "rb");
  if (!f || !read_text(f, h)) return -1;
  h.path = memory_files.count(name) ? name : platform_data_path(name);
  return keep(std::move(h));
}
}  // namespace

int dos_open(const char* name) {
  // The player's own copy first; one that cannot be read is as good as none,
  // and one line says why. A file handed over in memory stands for both.
  const std::string path = memory_files.count(name) ? "" : platform_player_path(name);
  std::string why;
  if (std::FILE* f = open_regular(path, &why, off_t(kTextMax))) {
    TextHandle h;
    h.path = path;
    h.players = true;
    if (read_text(f, h)) return keep(std::move(h));
    why = "it cannot be read";
  }
  if (!why.empty() && platform_once(path + why))
    std::fprintf(stderr, "zuborekal: %s cannot be used (%s); the game's own texts are shown\n",
                 path.c_str(), why.c_str());
  return open_shipped(name);
}

int dos_open_shipped(const char* name) { return open_shipped(name); }

bool dos_players(int handle) {
  auto it = handles.find(handle);
  return it != handles.end() && it->second.players;
}

std::string dos_path(int handle) {
  auto it = handles.find(handle);
  return it == handles.end() ? "" : it->second.path;
}

bool platform_once(const std::string& what) { return told.emplace(what, true).second; }

int dos_read(int handle, void* buffer, unsigned count) {
  auto it = handles.find(handle);
  if (it == handles.end() || !buffer) return -1;
  TextHandle& h = it->second;
  unsigned n = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (n < count && h.pos < h.bytes.size()) out[n++] = h.bytes[h.pos++];
  return int(n);
}

int dos_eof(int handle) {
  auto it = handles.find(handle);
  if (it == handles.end()) return -1;
  return it->second.pos >= it->second.bytes.size() ? 1 : 0;
}

long dos_lseek(int handle, long offset, int whence) {
  auto it = handles.find(handle);
  if (it == handles.end()) return -1;
  TextHandle& h = it->second;
  long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? long(h.pos) : long(h.bytes.size());
  long p = base + offset;
  if (p < 0) return -1;
  h.pos = std::size_t(p) > h.bytes.size() ? h.bytes.size() : std::size_t(p);
  return long(h.pos);
}

int dos_close(int handle) { return handles.erase(handle) ? 0 : -1; }

void files_reset() {
  handles.clear();
  memory_files.clear();
  told.clear();
}

namespace {
// Why `fd` is no regular file, or "" when it is one.
std::string not_regular(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a directory";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return "";
}
}  // namespace

bool read_user_file(const std::string& path, std::size_t limit, std::string& text,
                    std::string& why) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  why = not_regular(fd);
  struct stat st;
  if (why.empty() && ::fstat(fd, &st) == 0 && std::size_t(st.st_size) > limit)
    why = "larger than " + std::to_string(limit >> 20) + " MB";
  if (!why.empty()) {
    ::close(fd);
    return false;
  }
  // A byte more than it holds, so that its end is seen without growing.
  text.resize(std::size_t(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    // Grown while we read: read on, but never past the limit.
    if (got == text.size()) text.resize(std::min(text.size() + 65536, limit + 1));
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    got += std::size_t(n);
    if (got > limit) {
      why = "larger than " + std::to_string(limit >> 20) + " MB";
      break;
    }
  }
  ::close(fd);
  text.resize(got);
  return why.empty();
}

int create_user_file(const std::string& path, std::string& why) {
  // Not truncated at the open: a device or a pipe must be left as it is.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A named pipe without a reader.
    why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return -1;
  }
  why = not_regular(fd);
  if (why.empty() && ::ftruncate(fd, 0) != 0) why = std::strerror(errno);
  if (!why.empty()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool append_whole(int fd, const std::string& bytes, std::string& why) {
  const off_t start = ::lseek(fd, 0, SEEK_END);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing was written";
      if (done > 0 && start >= 0) (void)!::ftruncate(fd, start);
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

bool close_user_file(int fd, std::string& why) {
  if (::close(fd) == 0) return true;
  why = std::strerror(errno);
  return false;
}
