// SPDX-License-Identifier: GPL-3.0-or-later
// --screen board[:HOL,KOCI]: one throw for the default hero, or for a hero
// placed on a field, printed as one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/jatek.h"
#include "board/palya.h"
#include "platform/graphics.h"
#include "tests/board/board_support.h"

namespace {

// Runs the "board" entry of the screen table under scripted input and checks its exit status, its
// one printed line and its error text. run_board gathers all of these in a Printed, and parse
// turns the line into a Record. The tests read palya only after the run, to compare the printed
// field, place and kind with the board it then holds.
struct Printed {
  int status = -1;
  std::string out, err;
  RunResult run;
};

Printed run_board(const std::string& args, const std::string& script, std::uint32_t seed = 7) {
  std::vector<ScreenEntry> v;
  board_screens(v);
  Printed p;
  const ScreenEntry* e = nullptr;
  for (const ScreenEntry& s : v)
    if (std::string(s.name) == "board") e = &s;
  if (!e) {
    ADD_FAILURE() << "no board screen";
    return p;
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // status is written from inside the run, so it stays -1 if the run ends before the screen
  // returns.
  p.run = run_script(
      script, [&] { p.status = e->run(args); }, board_options(seed));
  std::fflush(stdout);
  p.out = testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

struct Record {
  int hol = -99, x = -99, y = -99, feladat = -99, katt = -99;
};

bool parse(const std::string& line, Record& r) {
  // Fewer than five numbers read is a failure, and the fields not reached keep -99.
  return std::sscanf(line.c_str(), "hol=%d x=%d y=%d feladat=%d katt=%d\n", &r.hol, &r.x, &r.y,
                     &r.feladat, &r.katt) == 5;
}

int kind_of(int szin) {
  switch (szin) {
    case YELLOW: return 0;
    case GREEN: return 1;
    case BLUE: return 2;
    case RED: return 3;
  }
  return -1;
}

// The first click, after one second, is on STOP; the second, seven seconds later, ends the wait at
// the task box.
const char* const stop_and_box = "wait 1000\nclick 109 464\nwait 7000\nclick 300 300\n";

TEST(BoardScreen, ThrowFromTheStartLandsOnATask) {
  for (std::uint32_t seed : {7u, 8u, 9u}) {
    Printed p = run_board("", stop_and_box, seed);
    ASSERT_TRUE(p.run.returned) << p.run.exit_status;
    EXPECT_EQ(p.status, 0);
    Record r;
    ASSERT_TRUE(parse(p.out, r)) << p.out;
    // From field 0, three dice reach 3 x 1 to 3 x 6.
    EXPECT_GE(r.hol, 3);
    EXPECT_LE(r.hol, 18);
    EXPECT_EQ(r.feladat, kind_of(palya[r.hol].szin)) << "seed " << seed;
    EXPECT_EQ(r.x, palya[r.hol].x + 9);
    EXPECT_EQ(r.y, palya[r.hol].y - 5);
    EXPECT_EQ(r.katt, 0);
  }
}

TEST(BoardScreen, EscDuringTheSpinPrintsAQuit) {
  Printed p = run_board("", "wait 1000\nkey esc\nwait 1000\n");
  ASSERT_TRUE(p.run.returned) << p.run.exit_status;
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, "hol=-1 x=20 y=0 feladat=0 katt=0\n");
}

TEST(BoardScreen, HeroPlacedOnAFieldWithTheGivenDice) {
  struct Case {
    const char* args;
    int hol, koci;
  } cases[] = {{"12,3", 12, 3}, {"30,1", 30, 1}, {"49,2", 49, 2}};
  for (const Case& c : cases) {
    Printed p = run_board(c.args, std::string("wait 500\nshot spin\n") + stop_and_box);
    ASSERT_TRUE(p.run.returned) << c.args << ": " << p.run.exit_status;
    ASSERT_EQ(p.run.shots.size(), 1u);
    // Taken at 500 ms, well before the click on STOP, so the hero still stands on the field he was
    // given. px takes the row first.
    const Framebuffer& spin = p.run.shots[0].second;
    const int x = palya[c.hol].x + 9, y = palya[c.hol].y - 5;
    EXPECT_EQ(spin.px[y + 3][x + 10], YELLOW) << c.args << ": his hair on his field";
    EXPECT_EQ(spin.px[60][10], BLACK) << c.args << ": nobody at the start";
    // Brown dice only where there are dice.
    const int kocx[3] = {70, 10, 130};
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(spin.px[407][kocx[k] + 1] == BROWN, k < c.koci) << c.args << " die " << k;
    Record r;
    ASSERT_TRUE(parse(p.out, r)) << p.out;
    // Two dice add at least 2 to 49 and pass the last field: that is kind 4, and hol stays.
    // Otherwise the sum counts, so "12,3" must end on 13 to 30.
    if (c.hol == 49) {
      EXPECT_EQ(r.feladat, 4);
      EXPECT_EQ(r.hol, 49);
    } else {
      EXPECT_GT(r.hol, c.hol);
      EXPECT_LE(r.hol, c.hol + 6 * c.koci);
    }
  }
}

TEST(BoardScreen, RefusesWhatItCannotTake) {
  for (const char* args :
       {"50,2", "5", "5,0", "5,4", "x,1", "5,2,1", "-1,2", " 5,2", "+5,2", ",2", "5,"}) {
    // No input is scripted, as the refusal has to come before any is needed.
    Printed p = run_board(args, "");
    EXPECT_EQ(p.status, 2) << args;
    EXPECT_EQ(p.out, "") << args;
    EXPECT_NE(p.err.find("board:"), std::string::npos) << args;
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << args << ": one line";
  }
}

}  // namespace
