// SPDX-License-Identifier: GPL-3.0-or-later
// The picture and county tasks set up from damaged picture files: whatever
// size a file claims, setting up and lifting a piece costs little time and
// memory, and the child can still leave the task with Esc.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "pictures/bmpbe.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

constexpr std::uint32_t kOneSecond = 1000;
constexpr std::size_t kOneMegabyte = 1 << 20;

struct Damage {
  const char* name;
  std::string bytes;
  const char* fault;  // what the loader says of it; null: not checked
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// A 16-colour header that claims a big picture and holds no pixels.
BmpFixture claims(std::uint32_t w, std::uint32_t h) {
  BmpFixture b;
  b.width = w;
  b.height = h;
  return b;
}

std::string spoiled(std::function<void(BmpFixture&)> spoil, std::size_t cut = 0) {
  BmpFixture b = claims(4000, 4000);
  spoil(b);
  std::string s = b.bytes();
  if (cut) s.resize(cut);
  return s;
}

std::string noise(std::size_t n) {
  std::string s;
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s += char(x >> 16);
  }
  return s;
}

std::string text_lines() {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "root:x:0:0:root:/root:/bin/bash\n";
  return s;
}

std::vector<Damage> damages() {
  return {
      {"EightBitsAPixel", spoiled([](BmpFixture& b) { b.bits = 8; }),
       "not 16 colours (4 bits a pixel)"},
      {"Compressed", spoiled([](BmpFixture& b) { b.compress = 2; }), "compressed"},
      {"HeightZero", spoiled([](BmpFixture& b) { b.height = 0; }), "height 0"},
      {"TopDown", spoiled([](BmpFixture& b) { b.height = std::uint32_t(-4000); }),
       "rows stored top-down (negative height)"},
      {"Over4096", claims(30000, 30000).bytes(), "wider or taller than 4096 pixels"},
      {"ShortInfoHeader", spoiled([](BmpFixture& b) { b.hsize = 12; }),
       "info header shorter than 40 bytes"},
      {"OffsetInsideTheHeaders", spoiled([](BmpFixture& b) { b.off = 20; }),
       "pixel data inside the headers"},
      {"RowsShorterThanTheirPixels", spoiled([](BmpFixture& b) { b.image = 2; }),
       "image size too small for its rows"},
      {"Under118Bytes", spoiled([](BmpFixture&) {}, 117), "shorter than 118 bytes"},
      // Drawn as far as its ten bytes of pixels go.
      {"PixelDataCutShort",
       spoiled([](BmpFixture& b) { b.image = 2000 * 4000; }) + std::string(10, '\x11'),
       "the pixel data end early"},
      {"RandomBytes", noise(3000), nullptr},
      {"TextFile", text_lines(), nullptr},
  };
}

// Every piece, silhouette and county of the tasks is the damaged file.
std::string damaged_dir(const Damage& d) {
  std::string dir = task_fixture_dir(std::string("damaged-") + d.name);
  for (int n = 0; n < 16; ++n) write_file(dir + "/" + std::to_string(n) + ".bmp", d.bytes);
  for (int n = 0; n < 20; ++n) {
    write_file(dir + "/a" + std::to_string(n) + ".bmp", d.bytes);
    write_file(dir + "/a" + std::to_string(n) + "f.bmp", d.bytes);
  }
  for (int n = 1; n <= 19; ++n) write_file(dir + "/m" + std::to_string(n) + ".bmp", d.bytes);
  return dir;
}

struct Costs {
  RunResult run;
  ponty r{};
  bool set_up = false, lifted = false;
  std::uint32_t start = 0, set_up_ms = 0, lift_ms = 0;
  std::size_t peak = 0;
};

Costs& run_task(int feladat, const std::string& dir, Player& pl, Costs& c) {
  RunOptions opt;
  opt.seed_seconds = 7;
  opt.data_dir = dir;
  c.run = run_player(
      as_input(pl),
      [&] {
        picture_task_view = PictureTaskView{};
        county_task_view = CountyTaskView{};
        ember man;
        man.feladat = std::int16_t(feladat);
        man.hol = 45;  // six pieces
        c.start = platform_now();
        c.r = go(man);
      },
      opt);
  c.peak = platform_block_bytes_peak();
  return c;
}

// Set-up until the first selection, a piece lifted (its four images taken),
// then Esc.
Costs picture_task(int feladat, const std::string& dir) {
  Costs c;
  Player pl;
  std::uint32_t pressed = 0;
  pl.steps = {
      [&](Player& p) {
        if (!picture_task_view.active || picture_task_view.emekep != 7) return p.again();
        c.set_up = true;
        c.set_up_ms = p.now - c.start;
        pressed = p.now;
        const kiskep& k = picture_task_view.k[0];
        p.click(k.x + 20, k.y + 20);
      },
      [&](Player& p) {
        if (!picture_task_view.active || picture_task_view.emekep == 7) return p.again();
        c.lifted = true;
        c.lift_ms = p.now - pressed;
        p.move(300, 200);
        p.wait(50);
        p.key(KEY_ESC);
      },
  };
  return run_task(feladat, dir, pl, c);
}

// Set-up until the county hangs on the pointer, a move and a click beside
// its place, then Esc.
Costs county_task(const std::string& dir) {
  Costs c;
  Player pl;
  std::uint32_t moved = 0;
  pl.steps = {
      [&](Player& p) {
        if (!county_task_view.active) return p.again();
        c.set_up = true;
        c.set_up_ms = p.now - c.start;
        moved = p.now;
        p.click(600, 60);
      },
      [&](Player& p) {
        if (county_task_view.j == 0) return p.again();
        c.lifted = true;
        c.lift_ms = p.now - moved;
        p.key(KEY_ESC);
      },
  };
  return run_task(1, dir, pl, c);
}

class DamagedPictures : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPictures, TasksSetUpAndLiftWithinASecondAndAMegabyte) {
  const Damage& d = GetParam();
  const std::string dir = damaged_dir(d);
  for (int feladat : {0, 3, 1}) {
    SCOPED_TRACE(feladat == 0 ? "figures" : feladat == 3 ? "animals" : "counties");
    Costs c = feladat == 1 ? county_task(dir) : picture_task(feladat, dir);
    ASSERT_TRUE(c.run.returned) << "exit status " << c.run.exit_status;
    EXPECT_EQ(c.r.p, -1);  // given up with Esc
    ASSERT_TRUE(c.set_up);
    ASSERT_TRUE(c.lifted);
    EXPECT_LT(c.set_up_ms, kOneSecond);
    EXPECT_LT(c.lift_ms, kOneSecond);
    EXPECT_LT(c.peak, kOneMegabyte);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
  if (d.fault) {
    RunOptions opt;
    opt.data_dir = dir;
    const char* fault = nullptr;
    run_script(
        "",
        [&] {
          bmpki(0, 0, "0.bmp", 0);
          fault = bmp_fault;
        },
        opt);
    EXPECT_STREQ(fault, d.fault);
  }
}

INSTANTIATE_TEST_SUITE_P(Task, DamagedPictures, ::testing::ValuesIn(damages()),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
