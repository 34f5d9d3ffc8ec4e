#include "frame/data_dir.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

std::string default_data_dir(const std::string& exe) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(exe).parent_path().parent_path() / "share" / "zuborekal";
  // A share/zuborekal of something else is not ours: it must hold the
  // pictures and texts that the screens read.
  std::error_code ec;
  for (const char* f : {"sun.dat", "man.dat", "pirbicaj.dat", "text.txt"})
    if (!fs::is_regular_file(dir / f, ec)) return ".";
  return dir.string();
}

std::string default_data_dir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  return default_data_dir(std::string(buf.data(), std::size_t(n)));
}
