// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user and a test script meet it: options, exit status,
// the main loop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/cli.h"
#include "app/fo.h"
#include "common/ember.h"
#include "platform/graphics.h"
#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

std::string bin() { return std::string(ZUBO_BINARY_DIR) + "/zuborekal"; }

int run(const std::string& args) {
  std::string cmd = bin() + " " + args + " >/dev/null 2>&1";
  int s = std::system(cmd.c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

std::string script_file(const std::string& name, const std::string& text) {
  std::string dir = make_temp_dir("program");
  std::string p = dir + "/" + name;
  write_file(p, text);
  return p;
}

TEST(CommandLine, BadOptionsAreRefused) {
  const char* bad[][3] = {{"--scale", "0", nullptr},      {"--scale", "x", nullptr},
                          {"--fly", nullptr, nullptr},    {"--seed", "-1", nullptr},
                          {"--script", nullptr, nullptr}, {"--script", "s", nullptr},
                          {"--fit", nullptr, nullptr},    {"--fit", "half", nullptr}};
  for (auto& b : bad) {
    std::vector<char*> argv{const_cast<char*>("zuborekal")};
    for (const char* a : b)
      if (a) argv.push_back(const_cast<char*>(a));
    CommandLine c;
    std::string error;
    EXPECT_FALSE(parse_command_line(int(argv.size()), argv.data(), c, error)) << b[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, FitIsFillUnlessWholeIsAsked) {
  struct {
    std::vector<const char*> args;
    bool whole;
  } cases[] = {{{}, false},
               {{"--fit", "fill"}, false},
               {{"--fit", "whole"}, true},
               {{"--fit", "whole", "--fit", "fill"}, false}};
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("zuborekal")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(parse_command_line(int(argv.size()), argv.data(), cl, error)) << error;
    EXPECT_EQ(cl.whole, c.whole) << c.args.size();
  }
}

TEST(CommandLine, HeadlessOptionsAreTaken) {
  const char* argv[] = {"zuborekal", "--headless", "--seed",   "7",         "--script", "s.txt",
                        "--shots",   "d",          "--screen", "board:5,2", "--data",   "x"};
  CommandLine c;
  std::string error;
  ASSERT_TRUE(parse_command_line(12, const_cast<char**>(argv), c, error)) << error;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.script, "s.txt");
  EXPECT_EQ(c.screen, "board:5,2");
  EXPECT_EQ(c.data_dir, "x");
}

TEST(Program, ExitStatusTellsHowItEnded) {
  std::string data = std::string(ZUBO_SOURCE_DIR) + "/data";
  std::string bye = script_file("bye.txt", "wait 3000\nclick 120 440\nwait 100\n");
  std::string short_script = script_file("short.txt", "wait 200\n");
  std::string broken = script_file("broken.txt", "wait 10\nclick here\n");
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(run("--bogus"), 2);
  EXPECT_EQ(run("--headless --script " + broken), 2);
  EXPECT_EQ(run("--headless --script /nonexistent/s.txt"), 2);
  EXPECT_EQ(run("--headless --screen nosuch --script " + bye), 2);
  EXPECT_EQ(run("--headless --data /nonexistent --script " + bye), 2);
  EXPECT_EQ(run("--headless --data " + data + " --script " + short_script), 3);
}

// What the program printed on stdout.
std::string printed(const std::string& args) {
  return output_of(bin() + " " + args + " 2>/dev/null");
}

// Nothing is stored: what one run sets is gone at the next start.
TEST(Program, SettingsAreBackToTheirDefaultsAtTheNextStart) {
  std::string data = std::string(ZUBO_SOURCE_DIR) + "/data";
  // The clothes editor: one click on "Haj", OK; the dice selector: one die, OK;
  // the settings' OK.
  std::string change =
      script_file("change.txt",
                  "wait 1500\nclick 200 300\nwait 1500\nclick 230 265\nwait 500\n"
                  "click 325 310\nwait 1500\nclick 500 300\nwait 1500\nclick 590 293\n"
                  "wait 500\nclick 607 340\nwait 1500\nclick 320 455\nwait 500\n");
  std::string keep = script_file("keep.txt", "wait 1500\nclick 320 455\nwait 500\n");
  EXPECT_EQ(printed("--headless --screen settings --data " + data + " --script " + change),
            "nev=Man\xA2 haj=15 polo=15 naci=7 koci=1\n");
  EXPECT_EQ(printed("--headless --screen settings --data " + data + " --script " + keep),
            "nev=Man\xA2 haj=14 polo=15 naci=7 koci=3\n");
}

TEST(MainLoop, TheFourthItemEndsTheProgram) {
  std::string dir = make_temp_dir("mainloop");
  write_file(dir + "/sun.dat", std::string("\x00\x01\x0e", 3));
  write_file(dir + "/man.dat", std::string("\x00\x01\x0e", 3));
  RunOptions o;
  o.data_dir = dir;
  o.graphics = false;
  // "Információ", a click to leave it, then "Elég volt".
  RunResult r = run_script(
      "wait 500\nclick 120 300\nwait 500\nclick 300 300\nwait 500\nclick 120 440\nwait 100\n",
      [] { fo_main(); }, o);
  EXPECT_TRUE(r.returned);
  EXPECT_GE(r.end_ms, 1500u);  // it came back to the title screen
}

// The title screen's 5 (a press that chose nothing) neither opens a screen
// nor ends the program: the title screen comes back.
TEST(MainLoop, NothingChosenShowsTheTitleScreenAgain) {
  std::string dir = make_temp_dir("mainloop5");
  write_file(dir + "/sun.dat", std::string("\x00\x01\x0e", 3));
  RunOptions o;
  o.data_dir = dir;
  o.graphics = false;
  // Held beside the boxes for a whole round of the wave, then "Elég volt".
  RunResult r = run_script(
      "wait 500\nmove 300 300\npress left\nwait 12000\nrelease left\nwait 1000\n"
      "shot again\nclick 120 440\nwait 100\n",
      [] { fo_main(); }, o);
  EXPECT_TRUE(r.returned);
  EXPECT_GE(r.end_ms, 13500u);  // it ended on the click, not on the 5
  ASSERT_EQ(r.shots.size(), 1u);
  EXPECT_EQ(r.shots[0].second.px[236][101], BLUE);  // the menu's blue box: the title screen
}

TEST(Hero, DefaultsAreTheGameStart) {
  ember e = default_hero();
  EXPECT_EQ(e.x, 20);
  EXPECT_EQ(e.y, 0);
  EXPECT_EQ(e.hol, 0);
  EXPECT_EQ(e.haj, 14);
  EXPECT_EQ(e.polo, 15);
  EXPECT_EQ(e.naci, 7);
  EXPECT_EQ(e.koci, 3);
  EXPECT_STREQ(e.nev, "Man\xA2");
}

}  // namespace
