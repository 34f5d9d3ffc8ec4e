// SPDX-License-Identifier: GPL-3.0-or-later
// The picture viewer: the PNG it writes is the screen the game draws, and a
// file it cannot draw makes it fail at once with one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "backends/headless/headless.h"
#include "common/ember.h"
#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/headless_run.h"

namespace {

// Runs the picture viewer as a separate program and judges it by its exit status, its two output
// streams, the time it took and the PNG it wrote. The Viewer fixture makes a directory with one
// good BMP and one good raw picture; view() starts the program there and png_of() has the game's
// own functions draw the same file on the headless platform. The two PNG files must agree byte for
// byte. Unusable pictures have to end with status 1, bad command lines with status 2.
const std::string kViewer = std::string(ZUBO_BINARY_DIR) + "/zuborekal-view";

struct ViewRun {
  // The exit code, or -1 where the program did not end by exiting, for example when a signal
  // stopped it.
  int status;
  std::string out, err;
  double seconds;
};

// The command goes through the shell, so args is split at spaces and dir must hold no character
// the shell treats specially. The captured streams are overwritten by the next call with the same
// dir.
ViewRun view(const std::string& dir, const std::string& args) {
  const std::string out = dir + "/stdout", err = dir + "/stderr";
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = std::system((kViewer + " " + args + " >" + out + " 2>" + err).c_str());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return ViewRun{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err), s};
}

// The PNG the game's own drawing gives, for comparison.
std::string png_of(const std::string& dir, const std::function<void()>& draw) {
  const std::string path = dir + "/want.png";
  RunOptions o;
  // The drawing code gets bare file names such as "p.bmp", so the platform's data folder has to be
  // the directory in which the viewer's input lies.
  o.data_dir = dir;
  run_script(
      "",
      [&] {
        draw();
        write_png(path, platform_framebuffer());
      },
      o);
  return read_file(path);
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    // A fatal failure in SetUp keeps the test body from running, so a viewer that was not built is
    // reported once and clearly.
    ASSERT_EQ(stat(kViewer.c_str(), &st), 0) << "build zuborekal-view first";
    dir = make_temp_dir("viewer");
    BmpFixture b;
    b.width = 5;
    b.height = 3;
    // Five pixels take three bytes, padded to four in the file. The odd width and the uneven sides
    // make a wrong turn or row length visible.
    b.rows = {"12345", "0A0B0", "55555"};
    write_file(dir + "/p.bmp", b.bytes());
    // Three columns and two rows, holding 14, 15 and 7, the colours nagy_rajz can replace, beside
    // a plain 3 and two transparent pixels.
    write_file(dir + "/p.dat", raw_picture(2, 2, {14, 0, 15, 7, 3, 0}));
  }
  std::string dir;
};

TEST_F(Viewer, BmpTurnedAndPlacedIsTheGamesScreen) {
  ViewRun r = view(dir, dir + "/p.bmp " + dir + "/got.png --forg 5 --at 30 40");
  ASSERT_EQ(r.status, 0) << r.err;
  // The size printed is that of the file, width first, although the picture is drawn turned.
  EXPECT_EQ(r.out, "5 3\n");
  EXPECT_EQ(read_file(dir + "/got.png"), png_of(dir, [] { bmpki(30, 40, "p.bmp", 5); }));
}

TEST_F(Viewer, RawPictureAndEnlargedRawPicture) {
  ViewRun r = view(dir, dir + "/p.dat " + dir + "/raw.png --at 7 9");
  ASSERT_EQ(r.status, 0) << r.err;
  // The header holds 2 as last column index, and the viewer prints the width made from it, 3.
  EXPECT_EQ(r.out, "3 2\n");
  EXPECT_EQ(read_file(dir + "/raw.png"), png_of(dir, [] { rajz(7, 9, "p.dat", 1); }));

  r = view(dir, dir + "/p.dat " + dir + "/big.png --big 4");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/big.png"), png_of(dir, [] {
              nagy_rajz(0, 0, "p.dat", 4, YELLOW, WHITE,
                        LIGHTGRAY);  // the viewer shows the stored colours
            }));
}

TEST_F(Viewer, FilesItCannotDrawFailWithOneLineAtOnce) {
  BmpFixture top;
  top.width = 4;
  // Stored as 4294967294, the unsigned form of -2, which marks a file whose rows run from the top.
  top.height = std::uint32_t(-2);
  top.rows = {"1234", "5678"};
  write_file(dir + "/top.bmp", top.bytes());
  BmpFixture huge;
  huge.width = 4096;
  huge.height = 4096;
  huge.image = 0xFFFFFFF0;  // a row length of 1 MB: the second row lies past the end
  write_file(dir + "/huge.bmp", huge.bytes() + std::string(100, '\x11'));
  // The header promises ten columns and nine rows, 90 pixels, and three bytes follow.
  write_file(dir + "/short.dat", raw_picture(9, 9, {1, 2, 3}));
  write_file(dir + "/tiny.bmp", "BM");
  for (const char* name :
       {"top.bmp", "huge.bmp", "short.dat", "tiny.bmp", "nincs.bmp", "nincs.dat"}) {
    ViewRun r = view(dir, dir + "/" + name + " " + dir + "/x.png");
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    // The first line break must be the last character. Empty output would pass this line, as both
    // sides would then be the largest size value; the search for the name above rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_LT(r.seconds, 1.0) << name;
  }
}

TEST_F(Viewer, BadCommandLinesExitTwo) {
  // Where an input is named it is one of the two good files, so the refusal must come from the
  // arguments: none at all, no output name, a turn of 8, half a position, --big for a BMP, --forg
  // for a raw picture, and an unknown option.
  for (const std::string& args :
       {std::string(""), dir + "/p.bmp", dir + "/p.bmp o.png --forg 8", dir + "/p.bmp o.png --at 1",
        dir + "/p.bmp o.png --big 4", dir + "/p.dat o.png --forg 1", dir + "/p.bmp o.png --what"}) {
    EXPECT_EQ(view(dir, args).status, 2) << args;
  }
}

}  // namespace
