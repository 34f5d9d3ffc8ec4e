// SPDX-License-Identifier: GPL-3.0-or-later
// What the program refuses, and that it always says why: the message on
// stderr and the exit status for each bad command line, script and data
// folder; where the data are found when --data is not given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

#include "app/cli.h"
#include "app/data_dir.h"
#include "tests/support/headless_run.h"
#include "tests/support/processes.h"

namespace {

// Starts the built program through a shell and compares its exit status and stderr with what each
// bad command line, script or data folder should give. Most cases go through run(), which fills an
// Outcome; the fixture files have to be on disk before it is called. One table of refusals becomes
// one named test a row, and a second crosses every place for a number with every way of writing
// one. The help text, the escaping of control bytes and the choice of data folder are tested by
// direct calls inside the test process.
struct Outcome {
  int status = -1;
  std::string err;
};

// The program under `env` with `args`, its stderr kept. `timeout` only
// ends a program that hangs, so that the test fails instead of waiting.
Outcome run(const std::string& args, const std::string& env = "", const std::string& dir = ".") {
  // The order of the redirections matters: stderr is first joined to the pipe that is read, then
  // stdout alone is dropped; the other way round both would be lost. `env` stands before timeout,
  // so it may be an `env -u ...` command as well as assignments. `args` goes in unquoted, so
  // callers quote their own paths. The binary is looked up after the cd, so its path must be
  // absolute when `dir` is another folder.
  std::string cmd = "cd '" + dir + "' && " + env + " timeout 60 '" + std::string(ZUBO_BINARY_DIR) +
                    "/zuborekal' " + args + " 2>&1 >/dev/null </dev/null";
  Outcome o;
  o.err = output_of(cmd, &o.status);
  return o;
}

// Gives a path only; the caller creates the file.
std::string fixture(const std::string& name) { return make_temp_dir("refusals") + "/" + name; }

// Ends in a space so that further options can be appended directly.
const std::string kData = std::string("--data '") + ZUBO_DATA_DIR + "' ";

// `what` is both the label in failure messages and the source of the test's name, so it must stay
// unique once reduced to letters and digits.
struct Refusal {
  const char* what;
  std::string args;
  int status;
  const char* says;  // a part of the one line on stderr
};

// Building the table also creates the files its rows point to, and the paths are copied into
// `args`, so nothing here needs to outlive the call.
std::vector<Refusal> refusals() {
  const std::string dir = make_temp_dir("refusals");
  const std::string fifo = fixture("pipe.txt");
  // Opening a pipe for reading blocks while nobody writes to it, so a program that opened it
  // without looking at its type first would hang until the timeout.
  mkfifo(fifo.c_str(), 0644);
  const std::string huge = fixture("huge.txt");
  // A valid short script, then stretched with zero bytes to 67108864 + 1 bytes, one more than 64
  // MB. Only its size can be the reason for the refusal.
  write_file(huge, "wait 10\n");
  (void)!truncate(huge.c_str(), (64 << 20) + 1);
  const std::string no_data = make_temp_dir("refusals-no-data");
  // The folder is deliberately not empty: a file of another kind must not pass for the game's
  // data.
  write_file(no_data + "/readme.txt", "not a picture");
  const std::string h = kData + "--headless ";
  return {
      {"a task kind beyond 3", h + "--screen task:9", 2, "zuborekal: task takes F[,HOL]"},
      {"a task without its kind", h + "--screen task:", 2, "zuborekal: task takes F[,HOL]"},
      {"a field beyond 49", h + "--screen task:1,99", 2, "zuborekal: task takes F[,HOL]"},
      {"a negative field", h + "--screen task:0,-1", 2, "zuborekal: task takes F[,HOL]"},
      {"settings with arguments", h + "--screen settings:x", 2,
       "zuborekal: the settings screen takes no arguments"},
      {"the game with arguments", h + "--screen game:1", 2,
       "zuborekal: the game takes no arguments"},
      {"the board with a bad field", h + "--screen board:x", 2,
       "zuborekal: board: expected HOL,KOCI"},
      {"an empty screen name", h + "--screen ''", 2, "zuborekal: --screen needs a screen name"},
      {"an empty script name", h + "--script ''", 2, "zuborekal: --script needs a file"},
      {"a scale with a space", "--scale ' 3'", 2,
       "zuborekal: --scale takes a whole number from 1 to 16"},
      {"a scale with a plus", "--scale +3", 2,
       "zuborekal: --scale takes a whole number from 1 to 16"},
      {"a fit that is neither", "--fit half", 2,
       "zuborekal: --fit takes whole or fill, not 'half'"},
      {"an endless device as script", h + "--script /dev/zero", 2,
       "zuborekal: cannot read script '/dev/zero': not a regular file"},
      {"a named pipe as script", h + "--script '" + fifo + "'", 2, "': not a regular file"},
      {"a directory as script", h + "--script '" + dir + "'", 2, "': it is a directory"},
      {"a script over 64 MB", h + "--script '" + huge + "'", 2, "': larger than 64 MB"},
      {"a missing script", h + "--script '" + dir + "/none.txt'", 2,
       "none.txt': No such file or directory"},
      {"a data folder without the game", "--headless --data '" + no_data + "'", 2,
       "holds none of the game's files; name their folder with --data DIR"},
  };
}

// GoogleTest finds this by its name and prints the label instead of the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhyOnOneLineAndExitWithTheirStatus) {
  const Refusal& r = GetParam();
  Outcome o = run(r.args);
  EXPECT_EQ(o.status, r.status) << o.err;
  // Only a part is compared, since some messages contain the path of a temporary folder.
  EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
  // Must stop the test here: with an empty string size() - 1 wraps round to npos, which is also
  // what find() returns, so the next check would pass on no message at all.
  ASSERT_FALSE(o.err.empty());
  // The first line end must be the last character: for "ab\n" both sides are 2. A second line or a
  // missing line end fails.
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
}

// GoogleTest takes no spaces in test names and wants each one unique, so the label's words are
// joined with capitals: "a task kind beyond 3" becomes ATaskKindBeyond3.
INSTANTIATE_TEST_SUITE_P(Program, Refusals, ::testing::ValuesIn(refusals()), [](const auto& c) {
  std::string name;
  bool up = true;
  for (const char* p = c.param.what; *p; ++p) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += up ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
      up = false;
    } else {
      up = true;
    }
  }
  return name;
});

// Every number the user writes goes through one reader: each form gets the
// same verdict in every option, --screen argument and script line.
struct NumberPlace {
  const char* what;
  std::function<std::string(const std::string&)> args;  // the program's arguments around N
  const char* named;                                    // the refusal names this
  bool in_script;  // a script splits its words at spaces: " 3" there is 3
};

// Twelve places times eleven forms, less the two spaced forms in the four script places: 124 runs
// of the program.
TEST(Program, EveryNumberFormGetsTheSameVerdictEverywhere) {
  const std::string dir = make_temp_dir("numbers");
  const std::string wait = dir + "/wait.txt";
  // An accepted number lets the game start; this short script then brings the run to an end.
  write_file(wait, "wait 10\n");
  const std::string h = kData + "--headless ";
  // Writes the file at the moment the arguments are built, just before the run, and each form
  // overwrites the last. `name` comes back in the refusal as "wait-n.txt:1:", so it has to agree
  // with the row's `named`.
  auto with_script = [&](const std::string& name, const std::string& line) {
    const std::string path = dir + "/" + name + ".txt";
    write_file(path, line + "\n");
    return h + "--script '" + path + "'";
  };
  // The inner lambda copies what it uses, because `before` and `after` are gone by the time it is
  // called. With "board:" and ",2" the form "3" gives --screen 'board:3,2'.
  auto screen = [&](const std::string& before, const std::string& after) {
    return [=](const std::string& n) {
      return h + "--script '" + wait + "' --screen '" + before + n + after + "'";
    };
  };
  const NumberPlace places[] = {
      {"--scale",
       [&](const std::string& n) { return h + "--script '" + wait + "' --scale '" + n + "'"; },
       "zuborekal: --scale ", false},
      {"--seed",
       [&](const std::string& n) { return h + "--script '" + wait + "' --seed '" + n + "'"; },
       "zuborekal: --seed ", false},
      {"board's field", screen("board:", ",2"), "board:", false},
      {"board's dice", screen("board:5,", ""), "board:", false},
      {"task's kind", screen("task:", ""), "task takes", false},
      {"task's field", screen("task:1,", ""), "task takes", false},
      {"result's steps", screen("result:", ",2"), "result takes", false},
      {"result's least", screen("result:2,", ""), "result takes", false},
      {"wait", [&](const std::string& n) { return with_script("wait-n", "wait " + n); },
       "wait-n.txt:1: wait takes milliseconds", true},
      {"seed", [&](const std::string& n) { return with_script("seed-n", "seed " + n); },
       "seed-n.txt:1: seed", true},
      {"move's x", [&](const std::string& n) { return with_script("move-x", "move " + n + " 1"); },
       "move-x.txt:1: move", true},
      {"click's y", [&](const std::string& n) { return with_script("click-y", "click 1 " + n); },
       "click-y.txt:1: click", true},
  };
  // The last form is a run of plain digits too large even for 64 bits, so a reader that let it
  // wrap round would be caught.
  const struct {
    const char* text;
    bool taken;
  } forms[] = {{"3", true},
               {"03", true},
               {"+3", false},
               {" 3", false},
               {"3 ", false},
               {"0x3", false},
               {"3e0", false},
               {"-3", false},
               {"", false},
               {"3.0", false},
               {"99999999999999999999", false}};
  for (const NumberPlace& p : places)
    for (const auto& f : forms) {
      const std::string form = f.text;
      const bool spaced = form.front() == ' ' || form.back() == ' ';
      if (p.in_script && spaced) continue;  // a script's words are what stands between spaces
      // The pointer may go off the picture, to the left or above it.
      const std::string what = p.what;
      // Chosen by how the label begins, so rewording a "move" or "click" label changes the verdict
      // expected for "-3".
      const bool pointer = what.find("move") == 0 || what.find("click") == 0;
      const bool taken = f.taken || (form == "-3" && pointer);
      Outcome o = run(p.args(form));
      if (taken) {
        // Only status 2 is ruled out, since a run with a good number may end in other ways, such
        // as with the script running out.
        EXPECT_NE(o.status, 2) << p.what << " '" << form << "': " << o.err;
      } else {
        EXPECT_EQ(o.status, 2) << p.what << " '" << form << "'";
        EXPECT_NE(o.err.find(p.named), std::string::npos)
            << p.what << " '" << form << "': " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
      }
    }
}

TEST(Program, AnUnknownScriptCommandIsShownWithoutItsControlBytes) {
  std::string script = fixture("escapes.txt");
  write_file(script, "wait 10\n\x1b[31mred\x07\n");
  Outcome o = run(kData + "--headless --script '" + script + "'");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("escapes.txt:2: unknown command \\x1b[31mred\\x07"), std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(o.err.find('\x07'), std::string::npos);
}

// Without a display SDL would open a window nobody sees; the game says so
// and ends instead.
TEST(Program, WithoutADisplayItSaysSoAndExitsWithOne) {
  // SDL_VIDEODRIVER is removed too, since a driver named there, such as SDL's dummy one, could let
  // the program start without a display.
  Outcome o = run(kData, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("zuborekal: cannot open a display"), std::string::npos) << o.err;
}

// A display that is named but cannot be had is another fault than none.
TEST(Program, ADisplayThatCannotBeOpenedIsNamed) {
  // Wayland is removed so that only the X display named here is left to try.
  Outcome o = run(kData, "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:999");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("zuborekal: cannot open the display ':999' (DISPLAY)\n"), std::string::npos)
      << o.err;
}

TEST(Program, HelpListsEveryExitStatus) {
  std::string help = usage_text();
  for (const char* s : {"Exit status: 0 the game ended", "1 no display", "2 a bad option",
                        "3 the headless script ran out", "4 the game ended but the --record"})
    EXPECT_NE(help.find(s), std::string::npos) << s;
}

struct Shown {
  const char* what;
  std::string in, out;
};

// Whole UTF-8 letters pass unchanged; control characters and bytes that form no valid letter come
// out as \x and two hex digits, byte by byte.
TEST(Printable, ControlBytesAndBrokenLettersAreShownAsTheirValues) {
  // C2 9B is well-formed UTF-8 but stands for U+009B, a control character, so it is escaped too.
  // Its literal is split because a hex escape would swallow the "31" after it. C0 AF and E0 80 AF
  // are both too-long spellings of "/", and ED A0 80 would be U+D800, which UTF-8 does not allow.
  const Shown cases[] = {
      {"plain text", "unknown command fly", "unknown command fly"},
      {"an escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"a line end and a tab", "a\nb\tc", "a\\x0ab\\x09c"},
      {"delete", "x\x7fy", "x\\x7fy"},
      {"Hungarian letters in UTF-8", "j\xc3\xa1t\xc3\xa9k \xc5\x91\xc5\xb1.txt",
       "j\xc3\xa1t\xc3\xa9k \xc5\x91\xc5\xb1.txt"},
      {"a three-byte letter", "\xe2\x82\xac", "\xe2\x82\xac"},
      {"a C1 control in UTF-8",
       "\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"a lone code-page byte", "Man\xa2", "Man\\xa2"},
      {"a letter cut short", "a\xc3", "a\\xc3"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Shown& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.what;
}

// Where the data are looked for when --data is not given.
TEST(ChooseDataDir, InstalledThenHereThenTheSources) {
  const std::string sources = make_temp_dir("choose-sources");
  write_file(sources + "/sun.dat", "x");
  const std::string empty = make_temp_dir("choose-empty");
  const std::string here = make_temp_dir("choose-here");
  write_file(here + "/m7.bmp", "x");
  char old[4096];
  // The working folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  // An `installed` of "." stands for no installed folder: the current folder is then tried, next
  // `source`, and "." is again the answer when neither holds game files.
  struct Case {
    const char* what;
    std::string cwd, installed, source, want;
  } cases[] = {
      {"installed data win", here, "/opt/share/zuborekal", sources, "/opt/share/zuborekal"},
      {"the current folder when it holds them", here, ".", sources, "."},
      {"else the sources' data", empty, ".", sources, sources},
      {"else the current folder", empty, ".", empty, "."},
      {"no sources known", empty, ".", "", "."},
  };
  for (const Case& c : cases) {
    // Comes before the call, because "." is judged against the folder the process is in.
    ASSERT_EQ(chdir(c.cwd.c_str()), 0);
    EXPECT_EQ(choose_data_dir(c.installed, c.source), c.want) << c.what;
  }
  ASSERT_EQ(chdir(old), 0);
}

TEST(ChooseDataDir, OnlyTheGamesOwnFilesCount) {
  const std::string d = make_temp_dir("holds");
  EXPECT_FALSE(holds_game_files(d));
  write_file(d + "/notes.txt", "x");
  mkdir((d + "/sun.dat").c_str(), 0755);  // a folder by the name of a picture
  EXPECT_FALSE(holds_game_files(d));
  write_file(d + "/a19f.bmp", "x");
  EXPECT_TRUE(holds_game_files(d));
}

// Started from a folder without data, as from the build folder, the game
// plays with the data of the sources it was built from.
TEST(Program, FindsTheSourcesDataFromAnyFolder) {
  std::string script = fixture("bye.txt");
  write_file(script, "wait 3000\nclick 120 440\nwait 100\n");
  // No --data is given and the start folder is elsewhere. Status 0 means the click ended the game
  // itself before the script ran out, which would have given 3.
  Outcome o = run("--headless --script '" + script + "'", "", make_temp_dir("refusals-elsewhere"));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
}

}  // namespace
