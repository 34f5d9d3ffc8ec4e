// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, time, random numbers, the console, files (the data read and what is
// written for the user) and the script runner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "backends/headless/headless.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/peger.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/support/headless_run.h"
#include "tests/support/small_fs.h"

namespace {

// Exercises the platform layer that stands in for the old DOS libraries, together with the script
// runner that drives it without a screen. In the tests that use run_script, a body runs while the
// script supplies keys and virtual time, and returned tells whether the body came to its end
// before the script or a quit stopped it. Values needed afterwards are carried out through
// captured variables. The Lifetime test starts and stops the platform by hand, because state left
// between two runs is its subject. The parser and user-file tests need no running platform.
TEST(Random, StaysWithinItsBounds) {
  RunResult r = run_script("wait 1", [] {
    std::set<int> seen4;
    for (int i = 0; i < 2000; ++i) {
      int v = random(4);
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 3);
      seen4.insert(v);
      // A range of 1 leaves 0 as the sole result, and a range of 0 must give 0 too instead of
      // dividing by it.
      ASSERT_EQ(random(1), 0);
      ASSERT_EQ(random(0), 0);
      // A negative range mirrors the positive one: -40 gives -39 to 0, with -40 itself left out.
      int neg = random(-40);
      ASSERT_LE(neg, 0);
      ASSERT_GE(neg, -39);
    }
    // With 2000 draws each of the four values must have turned up, so a generator stuck in part of
    // the range fails even though its bounds hold.
    EXPECT_EQ(seen4.size(), 4u);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Random, IsTheFormulaOverFifteenBits) {
  RunResult r = run_script("wait 1", [] {
    // The same seed is set before each pass, so the n-th random() call consumes the same raw
    // number that was recorded here as the n-th.
    srand_game(7);
    int raw[50];
    for (int& v : raw) {
      v = rand_game();
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 32767);
    }
    srand_game(7);
    // The largest raw number, 32767, gives 235 * 32767 / 32768 = 234 after the fraction is cut, so
    // the range itself is not reached.
    for (int v : raw) EXPECT_EQ(random(235), (235 * v) / 32768);
    srand_game(7);
    // The largest raw number gives -27 here. Integer division cuts toward zero, where rounding
    // down would give -28 and break the bounds checked above.
    for (int v : raw) EXPECT_EQ(random(-28), (-28 * v) / 32768);  // toward zero
  });
  EXPECT_TRUE(r.returned);
}

TEST(Random, RandomizeSeedsFromTheClockSeconds) {
  // Every call is a fresh run that gets its seed through seed_seconds and collects eight numbers.
  // The body sets no seed of its own, so equal options must repeat the series and another second
  // must change it.
  auto draws = [](unsigned seed) {
    std::vector<int> v;
    RunOptions o;
    o.seed_seconds = seed;
    run_script(
        "wait 1",
        [&] {
          for (int i = 0; i < 8; ++i) v.push_back(random(1000));
        },
        o);
    return v;
  };
  EXPECT_EQ(draws(5), draws(5));
  EXPECT_NE(draws(5), draws(6));
}

TEST(Time, DelayLetsVirtualTimePass) {
  // The script has to outlast the body: the two delays need 1800 ms of virtual time, and a script
  // that ran out first would end the run.
  RunResult r = run_script("wait 5000", [] {
    std::uint32_t t0 = millis();
    delay(300);
    EXPECT_GE(millis() - t0, 300u);
    // Small overshoot is allowed, 20 ms at the most, so delay may move in steps but must not drift
    // far past its time.
    EXPECT_LE(millis() - t0, 320u);
    t0 = millis();
    delay(1500);
    EXPECT_GE(millis() - t0, 1500u);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Time, DrawingIsChargedSoAnimationsTakeTime) {
  RunResult r = run_script("wait 5000", [] {
    std::uint32_t t0 = millis();
    setfillstyle(SOLID_FILL, RED);
    // Bar i is 4i + 1 pixels wide and 2i + 1 high, the last one 597 by 299, which makes about nine
    // million pixels in all. The limits below are wide on purpose: drawing must cost noticeable
    // time, yet less than a second.
    for (int i = 0; i < 150; ++i) bar(320 - 2 * i, 240 - i, 320 + 2 * i, 240 + i);
    std::uint32_t spent = millis() - t0;
    EXPECT_GT(spent, 100u);
    EXPECT_LT(spent, 1000u);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Keys, BioskeyPeeksAndTakes) {
  RunResult r = run_script("key esc\nkey a\nkey enter\nwait 100\n", [] {
    while (!bioskey(1)) mouse();
    // A peek returns the key and leaves it in the queue, so the same Esc is seen twice here and
    // then once more by the call with 0, which takes it out.
    EXPECT_EQ(bioskey(1), KEY_ESC);
    EXPECT_EQ(bioskey(1), KEY_ESC);  // still there
    EXPECT_EQ(bioskey(0), KEY_ESC);
    // The scan code stands in the high byte and the character in the low one: 0x1E for the A key
    // and 0x61 for 'a'.
    EXPECT_EQ(bioskey(0), 0x1E61);
    // getch hands out the character alone, without the scan code: 13 for Enter.
    EXPECT_EQ(getch(), 13);
    // With the queue empty a peek returns 0 at once and does not wait.
    EXPECT_EQ(bioskey(1), 0);
  });
  EXPECT_TRUE(r.returned);
}

// Keys typed for one screen are forgotten where the next one begins, so
// an Esc on the title never gives up the game that follows.
TEST(Keys, TypedBeforeAScreenChangeAreForgotten) {
  // Pairs a name for the failure messages with one way of beginning a screen. The calls need no
  // captures, so plain function pointers are enough.
  struct Case {
    const char* change;
    void (*run)();
  } cases[] = {
      {"cleardevice", [] { cleardevice(); }},
      {"initgraph",
       [] {
         int gd = DETECT, gm;
         initgraph(&gd, &gm, "");
       }},
      {"mouseinst", [] { mouseinst(100, 100); }},
      {"closegraph and restoregraph",
       [] {
         closegraph();
         restoregraph();
       }},
  };
  for (const Case& c : cases) {
    // No key code is -1, so a value the body failed to set cannot pass for a result.
    int before = -1, after = -1, next = -1;
    // Both Esc keys are due at the start and the x at 100 ms. The first loop runs to 50 ms so that
    // the Escs are queued before the change, the second to 150 ms so that the x arrives after it.
    // Two Escs show that the whole queue is emptied and not just its first key.
    RunResult r = run_script("key esc\nkey esc\nwait 100\nkey x\nwait 100\n", [&] {
      while (platform_now() < 50) mouse();
      before = bioskey(1);
      c.run();
      after = bioskey(1);
      while (platform_now() < 150) mouse();
      // Peeks first, because taking a key from an empty queue would wait for one; a lost x then
      // shows as 0.
      next = bioskey(1) ? bioskey(0) : 0;
    });
    EXPECT_TRUE(r.returned) << c.change;
    EXPECT_EQ(before, KEY_ESC) << c.change;
    EXPECT_EQ(after, 0) << c.change;
    EXPECT_EQ(next & 0xFF, 'x') << "a key typed afterwards is kept: " << c.change;
  }
}

// An extended key whose first half getch has handed out: its scan code is
// not handed to the next screen as a character.
TEST(Keys, GetchForgetsTheSecondHalfOfAnExtendedKeyAtAScreenChange) {
  int first = -1, then = -1;
  // An up arrow, scan code 0x48 with no character, then an ordinary key 100 ms later.
  RunResult r = run_script("key 0x4800\nwait 100\nkey a\nwait 100\n", [&] {
    // For an extended key getch returns 0 first and keeps the scan code for the next call. Left
    // over, that 0x48 would arrive as the letter H in place of the 'a'.
    first = getch();
    cleardevice();
    then = getch();
  });
  EXPECT_TRUE(r.returned);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(then, 'a');
}

// The screens' own drawing keeps what is typed meanwhile: only the points
// where a screen begins forget it.
TEST(Keys, DrawingAndWaitingKeepTheKeys) {
  int key = 0;
  RunResult r = run_script("key esc\nwait 500\n", [&] {
    while (platform_now() < 20) mouse();
    // Filling the whole screen, waiting and polling the mouse are what a screen does while it is
    // shown. The Esc queued before them must still be there at the end.
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 639, 479);
    delay(100);
    mouse();
    key = bioskey(1);
  });
  EXPECT_TRUE(r.returned);
  EXPECT_EQ(key, KEY_ESC);
}

TEST(Script, RunsOutWithStatusThree) {
  RunResult r = run_script("wait 100\n", [] {
    // The body would go on forever, so the run can end only through the script. The polling call
    // is where the platform gets to notice that.
    for (;;) mouse();
  });
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(r.exit_status, EXIT_SCRIPT_ENDED);
  EXPECT_GE(r.end_ms, 100u);
}

TEST(Script, QuitEndsWithStatusZero) {
  // The second wait would last until 1050 ms, so an end before 100 ms shows that quit acts when
  // its turn comes. The body sits in delay here and not in mouse, so waiting must notice it as
  // well.
  RunResult r = run_script("wait 50\nquit\nwait 1000\n", [] {
    for (;;) delay(10);
  });
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_LT(r.end_ms, 100u);
}

TEST(Script, ClickIsMovePressWaitReleaseWait) {
  std::vector<ScriptCommand> c;
  ScriptError e;
  ASSERT_TRUE(parse_script("click 120 440 right # a comment\n", c, e));
  // One click line becomes five commands, and the comment after it adds none.
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Move);
  EXPECT_EQ(c[0].a, 120);
  EXPECT_EQ(c[1].kind, ScriptCommand::Press);
  EXPECT_EQ(c[1].a, BUTTON_RIGHT);
  EXPECT_EQ(c[2].kind, ScriptCommand::Wait);
  // The button is held for 30 ms of script time, so a program that polls the mouse has a chance to
  // see it pressed.
  EXPECT_EQ(c[2].a, 30);
  EXPECT_EQ(c[3].kind, ScriptCommand::Release);
  EXPECT_EQ(c[4].kind, ScriptCommand::Wait);
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
  // One example for each way to go wrong: missing or non-numeric arguments, an unknown button, an
  // unknown key name, a key code of zero, a slash in a shot's name, an unknown command, and words
  // left over at the end.
  const char* bad[] = {"wait",     "wait x",     "move 1",
                       "press up", "key escape", "key 0x0000",
                       "shot a/b", "fly 1 2",    "click 1 2 left extra",
                       "quit now"};
  for (const char* line : bad) {
    std::vector<ScriptCommand> c;
    ScriptError e;
    // The bad line is put third, after a comment and a good command, so the number reported must
    // count lines of text and not commands.
    std::string text = std::string("# first\nwait 10\n") + line + "\n";
    EXPECT_FALSE(parse_script(text, c, e)) << line;
    EXPECT_EQ(e.line, 3) << line;
  }
}

TEST(Script, ShotsAreTakenInOrder) {
  RunResult r = run_script("shot a\nwait 20\nshot b\nwait 20\n", [] {
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 5, 5);
    for (;;) mouse();
  });
  ASSERT_EQ(r.shots.size(), 2u);
  // Shots come back as pairs of name and picture, in script order. The second is taken 20 ms after
  // the first, when the bar is on the screen, so its corner pixel must be red.
  EXPECT_EQ(r.shots[0].first, "a");
  EXPECT_EQ(r.shots[1].second.px[0][0], RED);
}

TEST(Console, CharactersPaintWholeCellsOnBlack) {
  RunResult r = run_script("wait 1", [] {
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
    // Columns and rows count from 1 and a cell is 8 by 16 pixels, so column 17 starts at x = 16 *
    // 8 = 128 and row 6 at y = 5 * 16 = 80.
    gotoxy(17, 6);
    con_printf("%c", 'A');
    // Cell (17, 6) covers x 128..135, y 80..95.
    int black = 0, white = 0;
    for (int y = 80; y < 96; ++y)
      for (int x = 128; x < 136; ++x) {
        black += getpixel(x, y) == BLACK;
        white += getpixel(x, y) == WHITE;
      }
    // All 8 * 16 = 128 pixels must be black or white: the letter brings its own background, and
    // none of the blue shows through it.
    EXPECT_EQ(black + white, 128);
    EXPECT_GT(white, 10);
    // The pixels just left and right of the cell keep the blue, so painting stops at its edges.
    EXPECT_EQ(getpixel(127, 80), unsigned(BLUE));
    EXPECT_EQ(getpixel(136, 80), unsigned(BLUE));
    EXPECT_EQ(wherex(), 18);
  });
  EXPECT_TRUE(r.returned);
}

TEST(Files, TextHandlesDropCarriageReturnsAndStopAtCtrlZ) {
  std::string dir = make_temp_dir("files");
  // The length is given because the text holds control bytes. The bytes behind the 0x1A are there
  // to show that reading stops before them.
  write_file(dir + "/t.txt", std::string("ab\r\ncd@\r\nx\x1Ayz", 14));
  RunOptions o;
  o.data_dir = dir;
  RunResult r = run_script(
      "wait 1",
      [] {
        int h = dos_open("t.txt");
        ASSERT_GE(h, 0);
        std::string got;
        char c;
        while (!dos_eof(h) && dos_read(h, &c, 1) == 1) got += c;
        EXPECT_EQ(got, "ab\ncd@\nx");
        // Positions count the text as it is read, with the carriage returns gone: in "ab\ncd"
        // place 3 is the 'c', while in the bytes on disk it is the line feed.
        EXPECT_EQ(dos_lseek(h, 3, SEEK_SET), 3);
        ASSERT_EQ(dos_read(h, &c, 1), 1);
        EXPECT_EQ(c, 'c');
        EXPECT_EQ(dos_close(h), 0);
        // A closed handle gives -1, an error, and not the 0 bytes of a file at its end.
        EXPECT_EQ(dos_read(h, &c, 1), -1);
      },
      o);
  EXPECT_TRUE(r.returned);
}

TEST(Files, NamesWithADirectoryPartAreRefused) {
  std::string dir = make_temp_dir("files2");
  write_file(dir + "/ok.bmp", "x");
  RunOptions o;
  o.data_dir = dir;
  RunResult r = run_script(
      "wait 1",
      [] {
        std::FILE* f = data_fopen("ok.bmp", "rb");
        EXPECT_NE(f, nullptr);
        if (f) std::fclose(f);
        for (const char* n : {"../ok.bmp", "/etc/passwd", "a/ok.bmp", "..", "", "x\\y"})
          EXPECT_EQ(data_fopen(n, "rb"), nullptr) << n;
        // The file exists and its name is good, so it is the mode that is refused: data files are
        // opened for reading only.
        EXPECT_EQ(data_fopen("ok.bmp", "wb"), nullptr);
        EXPECT_EQ(dos_open("missing.txt"), -1);
      },
      o);
  EXPECT_TRUE(r.returned);
}

// The player's own text file comes before the data folder's; where he has
// none, or his cannot be read as a file, the data folder's is read.
TEST(Files, ThePlayersOwnTextFileComesFirst) {
  const std::string data = make_temp_dir("files-data"), own = make_temp_dir("files-own");
  write_file(data + "/text.txt", "the game's@");
  write_file(data + "/only.txt", "only the game's@");
  write_file(own + "/text.txt", "mine@");
  write_file(data + "/pic.bmp", "game");
  write_file(own + "/pic.bmp", "mine");
  // A directory under the name of a text file can perhaps be opened but not read as one, so the
  // lookup has to go on to the data folder.
  std::filesystem::create_directories(own + "/dir.txt");
  write_file(data + "/dir.txt", "the game's@");
  // Reads byte by byte until nothing more comes. A file that cannot be opened gives "(none)",
  // which keeps it apart from an empty one.
  const auto read_all = [](const char* name) {
    const int h = dos_open(name);
    if (h < 0) return std::string("(none)");
    std::string got;
    char c;
    while (dos_read(h, &c, 1) == 1) got += c;
    dos_close(h);
    return got;
  };
  // Each case runs on a platform of its own, because the player's folder is fixed when the run
  // starts. The last one names a file that does exist, reached through a parent folder, and must
  // still find nothing.
  const struct {
    const char* what;
    std::string player_dir;
    const char* name;
    const char* read;
  } cases[] = {
      {"his own copy", own, "text.txt", "mine@"},
      {"none of his own", own, "only.txt", "only the game's@"},
      {"a folder in place of his file", own, "dir.txt", "the game's@"},
      {"no folder of his own", "", "text.txt", "the game's@"},
      {"his folder missing", own + "/nowhere", "text.txt", "the game's@"},
      {"a name with a folder part", own, "../files-own/text.txt", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.data_dir = data;
    o.player_dir = c.player_dir;
    RunResult r = run_script(
        "wait 1", [&] { EXPECT_EQ(read_all(c.name), c.read); }, o);
    EXPECT_TRUE(r.returned);
  }
  // Pictures are the game's own: only the data folder's are read.
  RunOptions o;
  o.data_dir = data;
  o.player_dir = own;
  run_script(
      "wait 1",
      [] {
        std::FILE* f = data_fopen("pic.bmp", "rb");
        ASSERT_NE(f, nullptr);
        // Eight zeroed bytes for a four-byte file keep the text terminated for the comparison
        // below.
        char b[8] = {};
        EXPECT_EQ(std::fread(b, 1, sizeof b, f), 4u);
        std::fclose(f);
        EXPECT_STREQ(b, "game");
      },
      o);
}

// A file handed over in memory stands in for the one on disk and for the
// player's own, for the byte streams and the text handles alike, until the
// platform starts anew.
TEST(Files, AFileInMemoryIsReadInsteadOfTheOneOnDisk) {
  const std::string dir = make_temp_dir("files3"), own = make_temp_dir("files3-own");
  write_file(dir + "/t.txt", "disk");
  write_file(own + "/t.txt", "mine");
  RunOptions o;
  o.data_dir = dir;
  o.player_dir = own;
  // Reads the stream to its end, then seeks to byte 1 and adds the position reached, so the result
  // shows both the content and that the stream can seek. For an empty file the position stays 0.
  auto stream = [](const char* name) {
    std::string got;
    std::FILE* f = data_fopen(name, "rb");
    if (!f) return std::string("(none)");
    for (int c; (c = std::getc(f)) != EOF;) got += char(c);
    std::fseek(f, 1, SEEK_SET);
    got += "|" + std::to_string(std::ftell(f));
    std::fclose(f);
    return got;
  };
  RunResult r = run_script(
      "wait 1",
      [&] {
        // Seven bytes are handed over: a, carriage return, line feed, b, @, 0x1A and z. The length
        // is passed because the end mark and what follows it belong to the file.
        platform_memory_file("t.txt", "a\r\nb@\x1Az", 7);
        // The byte stream gives them unchanged, carriage return and 0x1A included; with "|1" added
        // that makes nine characters.
        EXPECT_EQ(stream("t.txt"), std::string("a\r\nb@\x1Az|1", 9));
        int h = dos_open("t.txt");
        ASSERT_GE(h, 0);
        char buf[16];
        // The text handle asks for 16 bytes and gets 4: the carriage return is dropped and reading
        // stops at the 0x1A.
        EXPECT_EQ(dos_read(h, buf, sizeof buf), 4);
        EXPECT_EQ(std::string(buf, 4), "a\nb@");
        dos_close(h);
        platform_memory_file("t.txt", "", 0);  // replaced: now empty
        EXPECT_EQ(stream("t.txt"), "|0");
        platform_memory_file("new.bmp", "BM", 2);  // one the folder lacks
        EXPECT_EQ(stream("new.bmp"), "BM|1");
        // A memory file does not loosen the rule on names: a folder part is refused although
        // new.bmp itself can be opened.
        EXPECT_EQ(data_fopen("../new.bmp", "rb"), nullptr);
      },
      o);
  EXPECT_TRUE(r.returned);
  run_script(
      "wait 1",
      [&] {
        // In the new run the memory files are gone. The byte stream falls back to the data
        // folder's "disk", while the text handle below finds the player's "mine", since only text
        // files are looked up there.
        EXPECT_EQ(stream("t.txt"), "disk|1");
        EXPECT_EQ(stream("new.bmp"), "(none)");
        const int h = dos_open("t.txt");
        char buf[8];
        EXPECT_EQ(dos_read(h, buf, sizeof buf), 4);
        EXPECT_EQ(std::string(buf, 4), "mine");
        dos_close(h);
      },
      o);
}

TEST(Memory, BlocksAreTrackedAndCanBeMadeToFail) {
  RunResult r = run_script("wait 1", [] {
    void* a = farmalloc(100);
    ASSERT_NE(a, nullptr);
    // Counts blocks and not bytes, so one allocation of 100 bytes is 1.
    EXPECT_EQ(platform_blocks_outstanding(), 1u);
    farfree(a);
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
    // From here farmalloc returns null whatever the size, which lets a test reach the
    // out-of-memory paths. The switch stays on until it is turned off again.
    platform_fail_allocations(true);
    EXPECT_EQ(farmalloc(10), nullptr);
    platform_fail_allocations(false);
  });
  EXPECT_TRUE(r.returned);
}

}  // namespace

namespace {
TEST(Console, AModeChangeHomesTheTextCursor) {
  RunResult r = run_script("wait 1", [] {
    gotoxy(40, 20);
    con_printf("x");
    // Leaving graphics is the first mode change. The cursor is moved away again further down,
    // since it already stands at home and initgraph would otherwise have nothing to prove.
    closegraph();
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    restoregraph();
    gotoxy(40, 20);
    int gd = DETECT, gm;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
  });
  EXPECT_TRUE(r.returned);
}
}  // namespace

namespace {

// Whatever a run left behind, stopping the platform leaves the old
// libraries as a fresh program finds them, just as starting does.
TEST(Lifetime, StoppingResetsTheOldLibrariesAsStartingDoes) {
  const std::string dir = make_temp_dir("lifetime");
  write_file(dir + "/t.txt", "abc");
  PlatformOptions po;
  po.data_dir = dir;
  // The platform is started by hand, because the second start in the same test has to follow
  // directly on what the first run left.
  platform_start(std::make_unique<HeadlessBackend>(nullptr, 1), po);
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "");
  gotoxy(10, 5);
  // Left open on purpose, like the block below, the moved cursor and the graphics mode: four kinds
  // of leftover for platform_stop to clear.
  const int h = dos_open("t.txt");
  ASSERT_GE(h, 0);
  EXPECT_NE(farmalloc(100), nullptr);  // never freed by the game
  platform_stop();
  // Checked before the next start, so the reset must come from stopping and cannot be the work of
  // starting.
  EXPECT_FALSE(graphics_on());
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  platform_start(std::make_unique<HeadlessBackend>(nullptr, 1), po);
  char c = 0;
  // The old handle number must mean nothing in the new run, although the same data folder with the
  // same file is in use.
  EXPECT_EQ(dos_read(h, &c, 1), -1) << "a handle of the last run still reads";
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
  platform_stop();
}

}  // namespace

namespace {

// What the program writes for the user: never opened with blocking, only a
// regular file or a new one, and on a full disk only whole writes kept.
TEST(UserFiles, OnlyARegularFileOrANewOneIsOpenedForWriting) {
  const std::string dir = make_temp_dir("user-files");
  const std::string fifo = dir + "/pipe";
  // Nobody reads from this pipe, so a blocking open for writing would hang here until a reader
  // came.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string old = dir + "/old.txt";
  write_file(old, "what was there");
  // Pairs a path with the verdict expected and a part of the reason. The reasons for a folder and
  // for a missing parent are the system's own error texts.
  const struct {
    std::string path;
    bool taken;
    const char* why;
  } cases[] = {
      {dir + "/new.txt", true, ""},
      {old, true, ""},
      {fifo, false, "not a regular file"},
      {"/dev/full", false, "not a regular file"},
      {"/dev/null", false, "not a regular file"},
      {dir, false, "Is a directory"},
      {dir + "/none/new.txt", false, "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string why;
    // A handle of 0 or more means the file was taken; otherwise the reason is left in why, which
    // starts empty for each path.
    const int fd = create_user_file(c.path, why);
    EXPECT_EQ(fd >= 0, c.taken) << c.path << ": " << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
    if (fd >= 0) {
      EXPECT_TRUE(close_user_file(fd, why)) << why;
    }
  }
  // The old file held text before, so a size of 0 shows that opening it cut it to nothing.
  EXPECT_EQ(std::filesystem::file_size(old), 0u) << "emptied for its new text";
  // A pipe with a reader waiting is refused all the same.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // With a reader present even a non-blocking open for writing would succeed, so the refusal must
  // rest on the kind of file and not on a failed open.
  ASSERT_GE(reader, 0);
  std::string why;
  EXPECT_LT(create_user_file(fifo, why), 0);
  EXPECT_EQ(why, "not a regular file");
  ::close(reader);
}

TEST(UserFiles, AFullDiskKeepsOnlyWholeWrites) {
  SmallFs fs("user-files-full", 8);
  // Where the small file system cannot be mounted the test is skipped with the reason, as it has
  // no other way to fill a disk.
  if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  std::string why;
  const int fd = create_user_file(fs.path() + "/rec.txt", why);
  ASSERT_GE(fd, 0) << why;
  // Lines of 100 bytes: the 82nd does not fit whole into two pages.
  const std::string line = std::string(99, 'x') + "\n";
  int written = 0;
  while (append_whole(fd, line, why)) ++written;
  EXPECT_EQ(written, 81);
  EXPECT_EQ(why, "No space left on device");
  close_user_file(fd, why);
  // Exactly 8100 bytes: the part of the last line that did fit must not remain in the file.
  EXPECT_EQ(std::filesystem::file_size(fs.path() + "/rec.txt"), 81u * 100);
}

}  // namespace
