// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the installed data beside the program.
#include "app/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

std::string default_data_dir(const std::string& exe) {
  namespace fs = std::filesystem;
  fs::path prefix = fs::path(exe).parent_path().parent_path();
  // PREFIX/share/zuborekal from cmake --install, PREFIX/share/games/zuborekal
  // from the Debian package. A folder of that name that lacks the pictures
  // and texts the screens read is not ours.
  for (fs::path dir : {prefix / "share" / "zuborekal", prefix / "share" / "games" / "zuborekal"}) {
    std::error_code ec;
    bool complete = true;
    for (const char* f : {"sun.dat", "man.dat", "pirbicaj.dat", "text.txt"})
      if (!fs::is_regular_file(dir / f, ec)) complete = false;
    if (complete) return dir.string();
  }
  return ".";
}

std::string default_data_dir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  return default_data_dir(std::string(buf.data(), std::size_t(n)));
}

bool holds_game_files(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> names = {"sun.dat",  "man.dat",  "pirbicaj.dat", "text.txt",
                                    "nev.bmp",  "ruha.bmp", "nehez.bmp",    "kocivalt.bmp",
                                    "fine.bmp", "oksa.bmp", "hungary1.bmp"};
  for (int i = 0; i < 16; ++i) names.push_back(std::to_string(i) + ".bmp");
  for (int i = 0; i < 20; ++i) {
    names.push_back("a" + std::to_string(i) + ".bmp");
    names.push_back("a" + std::to_string(i) + "f.bmp");
  }
  for (int i = 1; i <= 19; ++i) names.push_back("m" + std::to_string(i) + ".bmp");
  std::error_code ec;
  for (const std::string& n : names)
    if (fs::is_regular_file(fs::path(dir) / n, ec)) return true;
  return false;
}

std::string choose_data_dir(const std::string& installed, const std::string& source_data) {
  if (installed != ".") return installed;
  if (holds_game_files(".")) return ".";
  // Started from the project's root or its build folder, as a developer
  // does: the data are where the sources are.
  if (!source_data.empty() && holds_game_files(source_data)) return source_data;
  return ".";
}

std::string player_data_dir(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/zuborekal";
  if (home && home[0]) return std::string(home) + "/.local/share/zuborekal";
  return "";
}

std::string player_data_dir() {
  return player_data_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
