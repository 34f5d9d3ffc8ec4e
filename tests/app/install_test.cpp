// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game: found where it was installed, whatever the current
// directory, and --data still has the last word.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/data_dir.h"
#include "tests/support/headless_run.h"

namespace {

const char* const kNeeded[] = {"sun.dat", "man.dat", "pirbicaj.dat", "text.txt"};

// PREFIX/bin and PREFIX/share/zuborekal with the named files in it; with
// `games`, PREFIX/games and PREFIX/share/games/zuborekal as a Debian package
// lays them out.
std::string fake_prefix(const std::string& name, int files, bool games = false) {
  std::string p = make_temp_dir(name);
  std::string data = games ? "/share/games/zuborekal/" : "/share/zuborekal/";
  mkdir((p + (games ? "/games" : "/bin")).c_str(), 0755);
  if (files >= 0) {
    mkdir((p + "/share").c_str(), 0755);
    if (games) mkdir((p + "/share/games").c_str(), 0755);
    mkdir((p + data).c_str(), 0755);
  }
  for (int i = 0; i < files; ++i) write_file(p + data + kNeeded[i], "x");
  return p;
}

TEST(PlayerDataDir, FollowsTheXdgRule) {
  const struct {
    const char *xdg, *home, *want;
  } cases[] = {
      {"/srv/osztaly", "/home/tanar", "/srv/osztaly/zuborekal"},
      {nullptr, "/home/tanar", "/home/tanar/.local/share/zuborekal"},
      {"", "/home/tanar", "/home/tanar/.local/share/zuborekal"},
      {"relative/path", "/home/tanar",
       "/home/tanar/.local/share/zuborekal"},  // ignored, as XDG says
      {"/srv/osztaly", nullptr, "/srv/osztaly/zuborekal"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(player_data_dir(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(DefaultDataDir, TheInstalledFolderWhenItHoldsTheGame) {
  std::string full = fake_prefix("dd-full", 4);
  EXPECT_EQ(default_data_dir(full + "/bin/zuborekal"), full + "/share/zuborekal");
  struct Case {
    const char* what;
    std::string exe;
  } cases[] = {
      {"no share folder", fake_prefix("dd-none", -1) + "/bin/zuborekal"},
      {"an empty share/zuborekal", fake_prefix("dd-empty", 0) + "/bin/zuborekal"},
      {"no text file", fake_prefix("dd-three", 3) + "/bin/zuborekal"},
      {"a bare name", "zuborekal"},
      {"nothing", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(default_data_dir(c.exe), ".") << c.what;
}

TEST(DefaultDataDir, TheGamesFolderOfThePackage) {
  std::string full = fake_prefix("dd-games", 4, true);
  EXPECT_EQ(default_data_dir(full + "/games/zuborekal"), full + "/share/games/zuborekal");
  EXPECT_EQ(default_data_dir(fake_prefix("dd-games-three", 3, true) + "/games/zuborekal"), ".");
  // Half a game in one folder does not make up for the other.
  std::string split = fake_prefix("dd-split", 2, true);
  mkdir((split + "/share/zuborekal").c_str(), 0755);
  for (const char* f : {"pirbicaj.dat", "text.txt"})
    write_file(split + "/share/zuborekal/" + f, "x");
  EXPECT_EQ(default_data_dir(split + "/games/zuborekal"), ".");
}

// A folder named like a picture is not the picture.
TEST(DefaultDataDir, FoldersInPlaceOfFilesDoNotCount) {
  std::string p = fake_prefix("dd-dirs", 3);
  mkdir((p + "/share/zuborekal/text.txt").c_str(), 0755);
  EXPECT_EQ(default_data_dir(p + "/bin/zuborekal"), ".");
}

int sh(const std::string& cmd) {
  int s = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

// cmake --install of this very build, then the game started from elsewhere:
// the title waits for its sun, so a game without its data would not get to
// "Elég volt" and end well.
TEST(Installed, StartsFromAnyFolderAndDataStillOverrides) {
  std::string prefix = make_temp_dir("installed");
  ASSERT_EQ(sh("cmake --install '" + std::string(ZUBO_BINARY_DIR) + "' --prefix '" + prefix + "'"),
            0);
  std::string exe = prefix + "/bin/zuborekal";
  struct stat st;
  ASSERT_EQ(stat(exe.c_str(), &st), 0);
  for (const char* f :
       {"/share/applications/zuborekal.desktop", "/share/icons/hicolor/48x48/apps/zuborekal.png",
        "/share/icons/hicolor/256x256/apps/zuborekal.png", "/share/man/man6/zuborekal.6",
        "/share/zuborekal/SOURCES.md", "/share/zuborekal/hungary1.bmp", "/share/zuborekal/text.txt",
        "/share/zuborekal/src/animals/LICENSE-Apache-2.0",
        "/share/zuborekal/src/fonts/hershey-fonts.copyright"})
    EXPECT_EQ(stat((prefix + f).c_str(), &st), 0) << f;
  std::string script = prefix + "/bye.txt";
  write_file(script, "wait 3000\nclick 120 440\nwait 100\n");
  std::string empty = make_temp_dir("installed-elsewhere");
  EXPECT_EQ(sh("cd '" + empty + "' && '" + exe + "' --headless --script '" + script + "'"), 0);
  EXPECT_EQ(sh("cd / && '" + exe + "' --headless --script '" + script + "'"), 0);
  // Without its pictures the title waits for a key at its sun, and the
  // script runs out first.
  EXPECT_NE(sh("cd / && '" + exe + "' --headless --data '" + empty + "' --script '" + script + "'"),
            0);
  EXPECT_EQ(sh("cd / && '" + exe + "' --headless --data /nonexistent --script '" + script + "'"),
            2);
}

}  // namespace
