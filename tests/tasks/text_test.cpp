// SPDX-License-Identifier: GPL-3.0-or-later
// The text-piece task: reading "text.txt", the squares, and play through
// the mouse.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/go.h"
#include "tasks/task_view.h"
#include "tasks/text_file.h"
#include "tests/support/headless_run.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

// Drives the text task and its file reader in headless runs against text.txt files written into
// temporary folders. The reader is tested alone by calling text_valaszt with graphics off. Play
// goes through play_task or go with a Player whose moves are worked out from text_task_view. Moves
// run inside the run, so they copy the view or the framebuffer into locals, which the assertions
// read once the run is over. Both the reader and the task draw random numbers, so tests fix the
// seed, or try several until the wanted text or square position has turned up. Code that calls go
// or text directly must first reset text_task_view itself, which play_task otherwise does.
std::string text_dir(const std::string& name, const std::string* text) {
  std::string dir = make_temp_dir("text-" + name);
  put_bmp(dir, "oksa.bmp", Indexed(40, 20, 10));
  std::string path = dir + "/text.txt";
  // The path has to be free before a null text, since that case stands for a missing file.
  // Removing a file that is not there merely fails, so the result is ignored.
  std::remove(path.c_str());
  // Null and empty differ here: null leaves no file, which the reader reports as nincs, while a
  // pointer to an empty string writes a file of no bytes, reported as ures.
  if (text) write_file(path, *text);
  return dir;
}

std::string with_text(const std::string& name, const std::string& text) {
  return text_dir(name, &text);
}

// Five rows, the most the panel takes, and the second is 47 characters long, the widest row that
// fits. The four line feeds give ty 6 + 2 * 4 = 14 and square tops from 70 to 137. Lengthening a
// row or adding one turns the text into nem_fer and breaks the play tests that use it.
const std::string five_lines =
    "Egyszer volt, hol nem volt, volt egyszer egy\n"
    "kicsi ember, aki egy piros biciklirol almodott.\n"
    "Minden nap dobott a kockaval,\n"
    "es lepett egyet-kettot a tablan,\n"
    "amig el nem erte a biciklit.@";

struct TextOutcome {
  // The task's click count, with two special results: 0 when no text could be shown and the task
  // was passed over, -1 when it was given up by Esc or for want of memory.
  int r = 0;
  RunResult run;
};

// The text task through the game's task entry; its clicks in r.
TextOutcome play_text(const std::string& dir, unsigned seed, Player& pl) {
  // Only r.p is kept from the result; a test that also needs the minimum r.m calls play_task
  // itself.
  const TaskRun t = play_task(pl, 2, 0, seed, dir);
  return TextOutcome{t.r.p, t.run};
}

// Holds a step back with pl.again() until the task is active and no square is on the pointer,
// which the view shows as ezt -1. The function is copied into the step because the step runs long
// after this call has returned; locals that the function captures by reference must still live
// until the run ends.
Player::Step when_waiting(std::function<void(Player&)> fn) {
  return [fn](Player& pl) {
    if (!text_task_view.active || text_task_view.ezt != -1) return pl.again();
    fn(pl);
  };
}
// The counterpart for the time when ezt is 0 or 1. After one square is placed the other comes onto
// the pointer without a waiting state between, so two such steps in a row can act on different
// squares.
Player::Step when_moving(std::function<void(Player&)> fn) {
  return [fn](Player& pl) {
    if (!text_task_view.active || text_task_view.ezt == -1) return pl.again();
    fn(pl);
  };
}

// Clicks ten pixels inside the slot's upper left corner. It takes a square only while none is on
// the pointer, so call it from when_waiting or after a check of ezt.
void take(Player& pl, int slot) {
  const TextTaskView& v = text_task_view;
  pl.click(v.innen[slot][0] + 10, v.innen[slot][1] + 10);
}
// Drops at the exact corner of the gap that belongs to the carried square. ezt is the index, so a
// square must be on the pointer: with ezt at -1 this would read in front of the array.
void place(Player& pl) {
  const TextTaskView& v = text_task_view;
  pl.click(v.koc[v.ezt][0], v.koc[v.ezt][1]);
}

// --- the file ---

struct Chosen {
  text_hiba hiba;
  // textek is how many texts the file was found to hold; i is the chosen one, counted from 0.
  int textek, i;
  std::string szoveg;
  // The line a fault was found in, counted from 1 within its own text, not within the file.
  int sor;
};

// Makes one draw from the folder's text.txt without opening the screen. The values are copied out
// inside the run, so callers can compare them afterwards.
Chosen choose(const std::string& dir, unsigned seed) {
  Chosen c{};
  RunOptions opt;
  opt.data_dir = dir;
  opt.graphics = false;
  run_script(
      "",
      [&] {
        // Seeding right before the call makes the choice depend on the seed alone, so two files
        // with the same number of texts can be compared draw by draw.
        srand_game(seed);
        text_valasztas v;
        c.hiba = text_valaszt(v);
        c.textek = v.textek;
        c.i = v.i;
        // The length comes from hossz rather than from a terminating zero, so a wrong hossz shows
        // up as a wrong text.
        c.szoveg.assign(v.szoveg, std::size_t(v.hossz));
        c.sor = v.sor;
      },
      opt);
  return c;
}

// The bytes of the game's code page written as UTF-8.
std::string utf8_of(const std::string& game_bytes) {
  std::string out;
  // Reading the bytes as unsigned matters: codes from 0x80 up would turn negative in a signed char
  // and no longer name a place in the code page.
  for (unsigned char b : game_bytes) {
    const char32_t c = game_to_unicode(b);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      // Three-byte form for the rest of the table, such as U+2500, which becomes E2 94 80. There
      // is no four-byte branch, so a code above U+FFFF would not come out right.
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(TextFile, CarriageReturnsDoNotCount) {
  const std::vector<std::string> texts = {"alma\nkorte", "szilva\nbarack", "dio"};
  // The words after the last "@" belong to no text, so three are expected and not four. The line
  // feed after the first "@" must not become part of the second text either.
  std::string lf = "alma\nkorte@\nszilva\nbarack@dio@ami az utolso utan jon";
  std::string crlf = "alma\r\nkorte@\r\nszilva\r\nbarack@dio@ami az utolso utan jon\r\n";
  std::string a = with_text("lf", lf), b = with_text("crlf", crlf);
  std::vector<bool> seen(3);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // The same seed for both files: besides the texts, the chosen index must agree, which shows
    // that carriage returns change neither the count nor the draw.
    Chosen x = choose(a, seed * 977), y = choose(b, seed * 977);
    ASSERT_EQ(x.hiba, text_hiba::jo);
    ASSERT_EQ(y.hiba, text_hiba::jo);
    EXPECT_EQ(x.textek, 3);
    EXPECT_EQ(y.textek, 3);
    EXPECT_EQ(x.i, y.i);
    // These range checks have to stop the test before i is used as an index into seen and texts.
    ASSERT_GE(x.i, 0);
    ASSERT_LT(x.i, 3);
    seen[std::size_t(x.i)] = true;
    EXPECT_EQ(x.szoveg, texts[std::size_t(x.i)]);
    EXPECT_EQ(y.szoveg, texts[std::size_t(x.i)]);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Byte 0x1A ends the file as it does in DOS text files, so the two texts behind it are not
// counted: 2, not 4.
TEST(TextFile, CtrlZEndsTheFile) {
  Chosen c = choose(with_text("ctrlz",
                              "egy@ketto@\x1A"
                              "harom@negy@"),
                    3);
  ASSERT_EQ(c.hiba, text_hiba::jo);
  EXPECT_EQ(c.textek, 2);
}

TEST(TextFile, OnlyTheFirstFortyNineTexts) {
  std::string file;
  // Each text carries its own number, so comparing it with the chosen index also shows that the 49
  // kept are the first ones and in file order.
  for (int k = 0; k < 60; ++k) file += "szoveg " + std::to_string(k) + "@";
  std::string dir = with_text("sixty", file);
  for (unsigned seed = 1; seed <= 5; ++seed) {
    Chosen c = choose(dir, seed);
    ASSERT_EQ(c.hiba, text_hiba::jo);
    EXPECT_EQ(c.textek, 49);
    EXPECT_EQ(c.szoveg, "szoveg " + std::to_string(c.i));
  }
}

struct BadFile {
  // Serves both as the test case's name and as part of the folder's name. It must be unique within
  // its suite and made of characters that gtest accepts in a name.
  const char* name;
  const char* text;  // null: no file
  text_hiba hiba;
};

class TextFileCases : public ::testing::TestWithParam<BadFile> {};

TEST_P(TextFileCases, FitsOrSaysWhy) {
  const BadFile b = GetParam();
  std::string t = b.text ? b.text : "";
  // The string has to outlive the call because text_dir takes a pointer; a null text is handed on
  // as null so that no file is written.
  std::string dir = text_dir(b.name, b.text ? &t : nullptr);
  EXPECT_EQ(choose(dir, 1).hiba, b.hiba);
}

// The cases sit on both sides of the limits: 47 characters fit and 48 do not, five rows fit and
// six do not. A line feed just before "@" is allowed after the fifth row ("five"), but two of them
// make an empty sixth row, which counts ("lowend").
INSTANTIATE_TEST_SUITE_P(
    Text, TextFileCases,
    ::testing::Values(
        BadFile{"missing", nullptr, text_hiba::nincs}, BadFile{"empty", "", text_hiba::ures},
        BadFile{"noat", "Nincs benne kukac.\n", text_hiba::ures},
        BadFile{"line47", "12345678901234567890123456789012345678901234567@", text_hiba::jo},
        BadFile{"line48", "123456789012345678901234567890123456789012345678@", text_hiba::nem_fer},
        BadFile{"five", "1\n2\n3\n4\n5\n@", text_hiba::jo},
        BadFile{"six", "1\n2\n3\n4\n5\n6@", text_hiba::nem_fer},
        BadFile{"lowend", "1\n2\n3\n4\n5\n\n@", text_hiba::nem_fer}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A file in UTF-8 is read as the letters it means, in the game's code page;
// one in the code page itself, or in plain ASCII, byte for byte.
TEST(TextFile, Utf8IsReadAsTheGamesCodePage) {
  // One text a file, so the seed does not matter. The width limit applies to letters after
  // conversion, not to bytes in the file: 47 letters of two bytes are 94 bytes and still fit. The
  // sequence cut short comes after the last "@", so it belongs to no text.
  const struct {
    const char* what;
    std::string file, text;
    text_hiba hiba;
  } cases[] = {
      {"the Hungarian letters", "Tűz és víz, ŐSZI ÚT, Íme, Óra\nőz@",
       "T\xFBz \x82s v\xA1z, \x93SZI \xE9T, \xD6me, \xE0ra\n\x8Bz", text_hiba::jo},
      {"the mark some editors put first", "\xEF\xBB\xBFSzép@", "Sz\x82p", text_hiba::jo},
      {"a file in the code page", "Sz\x82p \x94sz \x8F\x93\x96@", "Sz\x82p \x94sz \x8F\x93\x96",
       text_hiba::jo},
      {"plain ASCII", "Szep osz@", "Szep osz", text_hiba::jo},
      // 0x82 0x94: a continuation byte alone; not UTF-8, so bytes.
      {"the code page's é then ö", "\x82\x94@", "\x82\x94", text_hiba::jo},
      {"a sequence cut short at the end", "ab@\xC3", "ab", text_hiba::jo},
      {"47 letters of two bytes fit", utf8_of(std::string(47, '\x8B')) + "@",
       std::string(47, '\x8B'), text_hiba::jo},
      {"48 letters of two bytes do not", utf8_of(std::string(48, '\x8B')) + "@", "",
       text_hiba::nem_fer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chosen got = choose(with_text("utf8", c.file), 1);
    EXPECT_EQ(got.hiba, c.hiba);
    // A text is compared only for files that can be used; the row that fails has just an empty
    // placeholder there.
    if (c.hiba == text_hiba::jo) {
      EXPECT_EQ(got.szoveg, c.text);
    }
  }
}

// --- a teacher's file ---

struct Drawn {
  text_hiba hiba;
  text_valasztas v;
  std::string err;  // what stderr said
};

// Like choose, but keeps the whole text_valasztas, can give the run a player's own folder, and
// records what is written to stderr.
Drawn draw_text(const std::string& dir, unsigned seed, const std::string& player = "") {
  Drawn d{};
  RunOptions opt;
  opt.data_dir = dir;
  opt.player_dir = player;
  opt.graphics = false;
  // gtest allows one stderr capture at a time, so this must be closed below before another begins,
  // and a test that calls this function cannot hold a capture of its own around it.
  testing::internal::CaptureStderr();
  run_script(
      "",
      [&] {
        srand_game(seed);
        d.hiba = text_valaszt(d.v);
      },
      opt);
  d.err = testing::internal::GetCapturedStderr();
  return d;
}

struct TeacherFile {
  const char* what;
  std::string file;
  std::vector<std::string> texts;  // as shown, in the game's code page; "" for the bad one
  text_hiba bad_hiba;              // the bad text's fault, jo for none
  // The line in the bad text, from 1, or 0 where there is none. For too many rows it is the first
  // row that no longer fits, so six rows give 6.
  int bad_sor;
};

// Files as editors save them: each text reads right on its own, and a text
// that cannot be used is named with its line while another is shown.
TEST(TextFile, TeachersFilesReadTextByText) {
  // Some literals are split after an escape because a hex escape takes in every hex digit that
  // follows: "\xC9" joined to "des" would be read as one longer number. Texts holding only blanks
  // and line ends are not counted, so "empty texts" expects just two. A row has at most one bad
  // text, which the check of the replacement below relies on.
  const TeacherFile cases[] = {
      {"UTF-8 with a byte-order mark and CR LF",
       "\xEF\xBB\xBFTűz és víz,\r\nŐSZI ÚT@\r\nÍme, óra@\r\n",
       {"T\xFBz \x82s v\xA1z,\n\x93SZI \xE9T", "\xD6me, \xA2ra"},
       text_hiba::jo,
       0},
      {"Windows-1250, quotes, dash and ellipsis",
       "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\n\x84Sz\xE9p\x94 \x96 mondta\x85@"
       "\xD6reg \xFAr, \xF5sz haj@",
       {"\x8Frv\xA1zt\xFBr\x8B t\x81k\x94rf\xA3r\xA2g\x82p\n\"Sz\x82p\" - mondta...",
        "\x99reg \xA3r, \x8Bsz haj"},
       text_hiba::jo,
       0},
      {"ISO-8859-2",
       "\xC9"
       "des \xE9"
       "des m\xE9z, f\xFBszer@\xDCr\xFCl\xF5 \xD5z@",
       {"\x90"
        "des \x82"
        "des m\x82z, f\xFBszer",
        "\x9Ar\x81l\x8B \x93z"},
       text_hiba::jo,
       0},
      {"the game's code page",
       "Sz\x82p \x94sz \x8F\x93\x96@",
       {"Sz\x82p \x94sz \x8F\x93\x96"},
       text_hiba::jo,
       0},
      {"one stray Latin-2 byte in one UTF-8 text",
       "Első szöveg, jó.@Második szö\xF6veg, hibás.@Harmadik, ő is jó.@",
       {"Els\x8B sz\x94veg, j\xA2.", "", "Harmadik, \x8B is j\xA2."},
       text_hiba::hibas_bajt,
       1},
      {"CR-only line ends",
       "Egy sor\rMásik sor@\rHarmadik@",
       {"Egy sor\nM\xA0sik sor", "Harmadik"},
       text_hiba::jo,
       0},
      {"accents written after their letters",
       "o\xCC\x88 u\xCC\x8B E\xCC\x81 O\xCC\x8B@",
       {"\x94 \xFB \x90 \x93"},
       text_hiba::jo,
       0},
      {"@ on lines of their own",
       "Első szöveg\nmásodik sora\n@\nMásik szöveg\n@\n",
       {"Els\x8B sz\x94veg\nm\xA0sodik sora\n", "M\xA0sik sz\x94veg\n"},
       text_hiba::jo,
       0},
      {"curly quotes, apostrophes, dashes, no-break space",
       "„Szia” — mondta ‚Ő’… van\xC2\xA0itt@",
       {"\"Szia\" - mondta '\x93'... van itt"},
       text_hiba::jo,
       0},
      {"empty texts", "@@Egy@\n@  \n\n@Kettő@", {"Egy", "Kett\x8B"}, text_hiba::jo, 0},
      {"a line too long",
       "Jó szöveg@" + std::string(48, 'x') + "@",
       {"J\xA2 sz\x94veg", ""},
       text_hiba::nem_fer,
       1},
      {"six lines", "Jó szöveg@1\n2\n3\n4\n5\n6@", {"J\xA2 sz\x94veg", ""}, text_hiba::nem_fer, 6},
      {"a foreign letter",
       "Zsófi és\nŁukasz@Jó szöveg@",
       {"", "J\xA2 sz\x94veg"},
       text_hiba::idegen_betu,
       2},
      {"no usable text", "Zsófi és\nŁukasz@", {""}, text_hiba::idegen_betu, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = with_text("teacher", c.file);
    const int n = int(c.texts.size());
    std::vector<bool> seen(static_cast<std::size_t>(n));
    bool bad_drawn = false;
    // Decides which outcome is due. With a usable text in the file the call succeeds and the bad
    // one is reported only in v.rossz, v.hiba and v.sor; with none, the fault itself is what the
    // call returns.
    const bool none_usable =
        std::all_of(c.texts.begin(), c.texts.end(), [](const std::string& t) { return t.empty(); });
    // Enough seeds that the draw lands on each text at least once, the bad one included; the
    // checks after the loop fail if it does not.
    for (unsigned seed = 1; seed <= 24; ++seed) {
      const Drawn d = draw_text(dir, seed * 131);
      ASSERT_EQ(d.v.textek, n);
      if (none_usable) {
        EXPECT_EQ(d.hiba, c.bad_hiba);
      } else {
        ASSERT_EQ(d.hiba, text_hiba::jo);
        EXPECT_EQ(std::string(d.v.szoveg, std::size_t(d.v.hossz)), c.texts[std::size_t(d.v.i)]);
        seen[std::size_t(d.v.i)] = true;
      }
      // rossz is the index of the bad text that was drawn, negative when the draw hit a usable
      // one.
      if (d.v.rossz >= 0) {
        bad_drawn = true;
        EXPECT_TRUE(c.texts[std::size_t(d.v.rossz)].empty());
        EXPECT_EQ(d.v.hiba, c.bad_hiba);
        EXPECT_EQ(d.v.sor, c.bad_sor);
        if (!none_usable) {
          // The replacement is the text after the bad one, wrapping at the end: with three texts
          // and rossz 1 it is 2, with two texts and rossz 1 it is (1 + 1) % 2 = 0.
          EXPECT_EQ(d.v.i, (d.v.rossz + 1) % n) << "the next usable one";
        }
      }
    }
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(seen[std::size_t(i)], !c.texts[std::size_t(i)].empty()) << "text " << i;
    // Without this a row with a bad text could pass although no seed had drawn it and its fault
    // and line were left unchecked.
    EXPECT_EQ(bad_drawn, c.bad_hiba != text_hiba::jo);
  }
}

struct PlayersFile {
  const char* what;
  // Puts the thing under test at the player's text.txt path, which must be free when it is called.
  std::function<void(const std::string& path)> make;
  const char* said;  // on stderr; null: nothing
};

// The player's own file, when it is there but cannot be used, gives way to
// the game's texts with one line that says why.
TEST(TextFile, APlayersFileThatCannotBeUsedIsSaidOnStderr) {
  // A single text, so whatever the seed, falling back to the shipped file has just one right
  // answer.
  const std::string shipped = with_text("shipped-texts", "A játék saját szövege.@");
  // The pipe and the device have to be recognised before they are read: opening a pipe that has no
  // writer blocks, and /dev/zero has no end, so a plain read would hang the test. The large file
  // is 2 << 20 = 2097152 letters and one "@".
  const PlayersFile cases[] = {
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, "a folder, not a file"},
      {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
       "a pipe or a device, not a file"},
      {"a link to a device", [](const std::string& p) { (void)symlink("/dev/zero", p.c_str()); },
       "a pipe or a device, not a file"},
      {"too large", [](const std::string& p) { write_file(p, std::string(2 << 20, 'a') + "@"); },
       "too large"},
      {"no usable text", [](const std::string& p) { write_file(p, "Łukasz@"); },
       "holds no text the game can use"},
      {"missing", [](const std::string&) {}, nullptr},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string own = make_temp_dir("players-file-" + std::to_string(k++));
    // Clears what an earlier run may have left, since mkdir, mkfifo and symlink fail on a path
    // that exists. The first call takes a file, a pipe or a link and the second a folder; failures
    // are expected and ignored.
    std::remove((own + "/text.txt").c_str());
    rmdir((own + "/text.txt").c_str());
    c.make(own + "/text.txt");
    const Drawn d = draw_text(shipped, 1, own);
    ASSERT_EQ(d.hiba, text_hiba::jo);
    EXPECT_EQ(std::string(d.v.szoveg, std::size_t(d.v.hossz)),
              "A j\xA0t\x82k saj\xA0t sz\x94vege.");
    if (c.said) {
      EXPECT_NE(d.err.find(c.said), std::string::npos) << d.err;
      EXPECT_NE(d.err.find(own + "/text.txt"), std::string::npos) << d.err;
      // Exactly one line, so the reason and the path stand together and nothing else is reported.
      EXPECT_EQ(std::count(d.err.begin(), d.err.end(), '\n'), 1) << d.err;
    } else {
      // A player without a file is the ordinary case and must stay silent.
      EXPECT_EQ(d.err, "");
    }
  }
}

TEST(TextFile, ALetterTheCodePageLacksIsFoundWithItsLine) {
  // Accented letters that the code page has, such as those in the first lines of the later cases,
  // must not be taken for the fault: the line reported is that of the first letter it lacks.
  const struct {
    const char* file;
    int sor;
  } cases[] = {{"Łódź@", 1}, {"Zsófi és\nŁukasz@", 2}, {"egy\nkettő\nhárom € négy@", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Chosen got = choose(with_text("foreign", c.file), 1);
    EXPECT_EQ(got.hiba, text_hiba::idegen_betu);
    EXPECT_EQ(got.sor, c.sor);
  }
}

// The message names the text and the line, so that a teacher finds the
// letter, with the article the number is read with ("az egyedik").
TEST(Text, ALetterTheCodePageLacksIsSaidOnTheScreen) {
  const std::string dir = with_text("foreign-named", "Łukasz@Egy\nkettő\nŁukasz\n@");
  // Two lines, so that the message stays on the panel.
  const char* messages[] = {"Az 1. szöveg 1. sorában olyan betű van,"_cp,
                            "A 2. szöveg 3. sorában olyan betű van,"_cp};
  // The expected notes are drawn beforehand in runs of their own. same_text_message compares only
  // where yellow stands, so the random panel colour does not disturb the match.
  const std::unique_ptr<Framebuffer> want[2] = {
      text_message_of(messages[0], "amit nem tudok kiírni!"_cp),
      text_message_of(messages[1], "amit nem tudok kiírni!"_cp)};
  bool seen[2] = {false, false};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    auto said = std::make_unique<Framebuffer>();
    Player pl;
    // Gives the note time to be drawn before the picture is taken; the click that follows
    // dismisses it.
    pl.steps = {[](Player& p) { p.wait(500); },
                [&](Player& p) {
                  *said = platform_framebuffer();
                  p.click(320, 300);
                }};
    EXPECT_EQ(play_text(dir, seed, pl).r, 0) << "no text to show costs nothing";
    const bool first = same_text_message(*said, *want[0]),
               second = same_text_message(*said, *want[1]);
    EXPECT_TRUE(first || second) << "seed " << seed;
    seen[0] |= first, seen[1] |= second;
  }
  // Both texts must have been drawn over the twenty seeds, or one of the two wordings would go
  // untested.
  EXPECT_TRUE(seen[0] && seen[1]);
}

// The game's own texts written in UTF-8, in the player's own folder, show
// exactly as the shipped file in the game's code page does; a folder of his
// without the file leaves the shipped one.
TEST(Text, ATeachersUtf8TextsShowAsTheShippedOnes) {
  const std::string shipped = read_file(std::string(ZUBO_DATA_DIR) + "/text.txt");
  ASSERT_FALSE(shipped.empty());
  // If the shipped file were plain ASCII both forms would be the same bytes and the comparison
  // would prove nothing about UTF-8.
  ASSERT_NE(utf8_of(shipped), shipped);
  const std::string data = with_text("shipped", shipped);
  // The data folder holds a different text here, so the pictures can agree only if the player's
  // own file was the one read.
  const std::string other =
      with_text("other", "Mas szoveg, egeszen mas, hogy latsszon.\nMasodik sor.\nHarmadik.\n@");
  const std::string own = make_temp_dir("text-own");
  write_file(own + "/text.txt", utf8_of(shipped));
  const std::string none = make_temp_dir("text-own-none");
  // Returns the screen as it stands before a square is taken, then takes one, because Esc ends the
  // task only while a square is on the pointer. The steps refer to locals of this function, which
  // is sound since play_task finishes the run before returning.
  const auto setup = [](const std::string& dir, const std::string& player, unsigned seed) {
    auto shown = std::make_shared<Framebuffer>();
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  *shown = platform_framebuffer();
                  take(p, 0);
                }),
                when_moving([](Player& p) { p.key(KEY_ESC); })};
    play_task(pl, 2, 0, seed, dir, nullptr, player);
    return shown;
  };
  for (unsigned seed : {1u, 7u, 12u}) {
    SCOPED_TRACE(seed);
    // One seed for the three runs gives the same panel colour, text and squares, so the whole
    // screen can be compared pixel by pixel and not just the lettering.
    const auto want = setup(data, "", seed);
    const auto mine = setup(other, own, seed);
    const auto fallback = setup(data, none, seed);
    EXPECT_TRUE(
        std::equal(&want->px[0][0], &want->px[0][0] + SCREEN_W * SCREEN_H, &mine->px[0][0]));
    EXPECT_TRUE(
        std::equal(&want->px[0][0], &want->px[0][0] + SCREEN_W * SCREEN_H, &fallback->px[0][0]));
  }
}

TEST(TextFile, ADirectoryIsNoText) {
  // No file is written, which leaves the name free for the folder made next.
  std::string dir = text_dir("dir", nullptr);
  mkdir((dir + "/text.txt").c_str(), 0755);
  EXPECT_NE(choose(dir, 1).hiba, text_hiba::jo);
}

class BadTextFile : public ::testing::TestWithParam<BadFile> {};

// A file the task cannot use: a message on the task screen, a click, and
// the task is passed over without costing a click.
TEST_P(BadTextFile, SaysSoAndCostsNothingAfterAClick) {
  const BadFile b = GetParam();
  std::string t = b.text ? b.text : "";
  // The suffix keeps these folders apart from those of TextFileCases, which uses the same case
  // names.
  std::string dir = text_dir(std::string(b.name) + "-screen", b.text ? &t : nullptr);
  auto shown = std::make_shared<Framebuffer>();
  std::uint32_t click_at = 0;
  Player pl;
  pl.steps = {[](Player& p) { p.wait(500); },
              [&](Player& p) {
                *shown = platform_framebuffer();
                click_at = p.now;
                p.click(320, 300);
              }};
  TextOutcome o = play_text(dir, 1, pl);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(o.r, 0);
  // The note stays until the click: the run may not end before it.
  EXPECT_GE(o.run.end_ms, click_at);
  // Asks only whether some note stands on its line; the wording is compared in the tests that name
  // the text and line.
  EXPECT_TRUE(text_message_shown(*shown));
}

INSTANTIATE_TEST_SUITE_P(
    Text, BadTextFile,
    ::testing::Values(BadFile{"missing", nullptr, text_hiba::nincs},
                      BadFile{"empty", "", text_hiba::ures},
                      BadFile{"noat", "Nincs benne kukac.\n", text_hiba::ures},
                      BadFile{"line48", "123456789012345678901234567890123456789012345678@",
                              text_hiba::nem_fer},
                      BadFile{"six", "1\n2\n3\n4\n5\n6@", text_hiba::nem_fer},
                      BadFile{"foreign", "Zsófi és Łukasz\n@", text_hiba::idegen_betu}),
    [](const auto& tp) { return std::string(tp.param.name); });

// --- a bad text on the screen ---

const std::string good_text =
    "Ez egy jó szöveg, hosszú első sorral, hogy\nlegyen mit kivágni belőle a táblán.\n@";

struct BadText {
  const char* what;
  std::string bad;             // the second text of the file
  const char *first, *second;  // the message lines
  const char* said;            // on stderr
};

// Several text tasks in one run on a file with one bad text among good
// ones: the bad one is named on the panel the first time only and on stderr
// every time; the child always plays a good text, faultless in 3 clicks.
TEST(Text, ABadTextIsSaidOnceARunAndNeverCostsTheChild) {
  const BadText cases[] = {
      {"a foreign letter", "Zsófi és\nŁukasz@", "A 2. szöveg 2. sorában olyan betű van,"_cp,
       "amit nem tudok kiírni!"_cp, "text 2, line 2: U+0141"},
      {"a line too long", std::string(48, 'x') + "@", "A 2. szöveg 1. sora nem fér el a táblán!"_cp,
       "", "text 2, line 1: does not fit"},
      {"a stray byte", "Második szö\xF6veg, hibás.@", "A 2. szöveg 1. sorában olyan jel van,"_cp,
       "amit nem tudok elolvasni!"_cp, "text 2, line 1: byte 0xF6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The good text comes first, so it is index 0 in the view and "text 1" in messages, and the
    // bad one is text 2.
    const std::string dir = with_text("bad-among-good", good_text + c.bad);
    const auto want = text_message_of(c.first, c.second);
    int shown = 0;
    std::vector<ponty> results;
    Player pl;
    // Decides anew at each look what the screen asks for: play a running task, dismiss a note,
    // close the end picture, or wait. This order suits eight tasks in a row without knowing which
    // of them will show the note.
    pl.then = [&](Player& p) {
      if (text_task_view.active) {
        EXPECT_EQ(text_task_view.valasztott, 0);
        solve_text_step(p);
        return;
      }
      const Framebuffer& f = platform_framebuffer();
      if (text_message_shown(f)) {
        // The click below dismisses the note before the next look, so this counts notes and not
        // looks at the same note.
        ++shown;
        EXPECT_TRUE(same_text_message(f, *want));
        p.click(320, 300);
      } else if (text_task_view.kesz == 2) {
        p.click(320, 300);  // the picture at the end
      } else {
        p.wait(20);
      }
    };
    RunOptions opt;
    opt.seed_seconds = 3;
    opt.data_dir = dir;
    testing::internal::CaptureStderr();
    RunResult run = run_player(
        as_input(pl),
        [&] {
          for (int k = 0; k < 8; ++k) {
            // go is called directly here, so the view is reset by hand: a kesz of 2 left from the
            // task before would make the player click for an end picture that is not there.
            text_task_view = TextTaskView{};
            ember man;
            man.feladat = 2;
            results.push_back(go(man));
          }
        },
        opt);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(run.returned);
    ASSERT_EQ(results.size(), 8u);
    for (const ponty& r : results) {
      // Equal to the minimum, also in the task that showed the note: the click that dismisses it
      // is not counted.
      EXPECT_EQ(r.p, 3);
      EXPECT_EQ(r.m, 3);
    }
    int said = 0;
    // Counts the matches of the expected words; moving on by one after a match keeps find from
    // returning the same one again. The number of line ends must equal this count, so stderr holds
    // no line besides these.
    for (std::size_t at = 0; (at = err.find(c.said, at)) != std::string::npos; ++at) ++said;
    EXPECT_GE(said, 2) << "the bad text was drawn twice at least\n" << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), said) << err;
    EXPECT_NE(err.find("text 1 is shown instead"), std::string::npos) << err;
    EXPECT_EQ(shown, 1) << "the panel names it once a run";
  }
}

// --- on the screen ---

// A line end right after "@" ("@" on a line of its own) is not the next
// text's: it starts on the first row all the same.
TEST(Text, LineEndAfterAtIsNotTheNextTexts) {
  std::string dir = with_text("after-at", "elso@\nmasodik sor, hosszu, hogy latszodjon a tablan@");
  bool found = false;
  // Only a draw of the second text tests anything, so seeds are tried until it comes up.
  for (unsigned seed = 1; seed <= 20 && !found; ++seed) {
    TextTaskView seen;
    auto shown = std::make_shared<Framebuffer>();
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  seen = text_task_view;
                  *shown = platform_framebuffer();
                  take(p, 0);
                }),
                when_moving([](Player& p) { p.key(KEY_ESC); })};
    play_text(dir, seed, pl);
    if (seen.valasztott != 1) continue;
    found = true;
    // 6 is the first row. Had the line feed after "@" been counted as part of the text, there
    // would be one line feed and ty would be 8.
    EXPECT_EQ(seen.ty, 6);
    // A console row is 16 pixels high, so row 6 covers y 80 to 95 and row 8 covers y 112 to 127;
    // column 17 begins at x 128. The first must hold white letters and the second none.
    int row6 = 0, row8 = 0;
    for (int x = 128; x < 500; ++x) {
      for (int y = 80; y < 96; ++y) row6 += shown->px[y][x] == WHITE;
      for (int y = 112; y < 128; ++y) row8 += shown->px[y][x] == WHITE;
    }
    EXPECT_GT(row6, 200);
    EXPECT_EQ(row8, 0);
  }
  EXPECT_TRUE(found);
}

struct Rows {
  const char* name;
  std::string text;
  // ty is 6 plus 2 for each line feed. lo and hi are the inclusive limits of 70 + random((ty - 5)
  // * 12 - 40). For ty 6 the bound is -28, which gives 0 down to -27 and so 43 to 70; for ty 12 it
  // is 44, which gives 70 to 113.
  int ty, lo, hi;
};

class SquareRows : public ::testing::TestWithParam<Rows> {};

// The squares' tops follow the text's length, with bounds of 0 and below
// for the shortest texts.
TEST_P(SquareRows, TopsStayInRange) {
  const Rows c = GetParam();
  std::string dir = with_text(std::string("rows-") + c.name, c.text);
  // Start values beyond any real top, so the first square replaces both.
  int lowest = 1000, highest = -1000;
  for (unsigned seed = 1; seed <= 25; ++seed) {
    TextTaskView seen;
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  seen = text_task_view;
                  take(p, 0);
                }),
                when_moving([](Player& p) { p.key(KEY_ESC); })};
    TextOutcome o = play_text(dir, seed * 7, pl);
    ASSERT_EQ(o.r, -1);
    EXPECT_EQ(seen.ty, c.ty);
    for (int i = 0; i < 2; ++i) {
      // The left edge is 115 + random(235), hence 115 to 349.
      EXPECT_GE(seen.koc[i][0], 115);
      EXPECT_LE(seen.koc[i][0], 349);
      EXPECT_GE(seen.koc[i][1], c.lo);
      EXPECT_LE(seen.koc[i][1], c.hi);
      lowest = std::min(lowest, seen.koc[i][1]);
      highest = std::max(highest, seen.koc[i][1]);
    }
    // A square is 51 pixels wide, so edges more than 51 apart keep the two from overlapping
    // whatever their tops are.
    EXPECT_GT(std::abs(seen.koc[0][0] - seen.koc[1][0]), 51) << "the squares share a column";
  }
  EXPECT_LT(lowest, highest) << "the tops never vary";
}

INSTANTIATE_TEST_SUITE_P(Text, SquareRows,
                         ::testing::Values(Rows{"none", "egyetlen sor@", 6, 43, 70},
                                           Rows{"one", "elso sor\nmasodik sor@", 8, 67, 70},
                                           Rows{"three", "1\n2\n3\n@", 12, 70, 113},
                                           Rows{"four", five_lines, 14, 70, 137}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The generator is seeded from the clock as the task begins, then drawn in a
// fixed order: the panel colour, the text, x0, y0, x1 (again while within 51
// of x0), y1. The expected values come from the same generator, seeded with
// the clock's second, whatever state the generator was in before.
TEST(Text, RandomDrawsInTheirOrder) {
  const int panel[5] = {BROWN, RED, DARKGRAY, MAGENTA, LIGHTBLUE};
  const int ty_of[3] = {6, 10, 14};  // a bound of -28, of 20 and of 68
  std::string dir = with_text("draws", "egy sor@elso\nmasodik\nharmadik@1\n2\n3\n4\n5@");
  std::vector<bool> chosen(3), panels(5);
  bool repeated_x1 = false;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    TextTaskView seen;
    int shown_panel = -1;
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  seen = text_task_view;
                  // A point left of the text, which begins at x 128, and of the squares, which
                  // begin at 115 or later, so it shows the bare panel colour.
                  shown_panel = getpixel(100, 50);
                  take(p, 0);
                }),
                when_moving([](Player& p) { p.key(KEY_ESC); })};
    int sz = 0, i = 0, koc[2][2]{};
    int draws_x1 = 0;
    RunOptions opt;
    opt.seed_seconds = seed * 7919;
    opt.data_dir = dir;
    RunResult run = run_player(
        as_input(pl),
        [&] {
          // Leaves the generator in a state that has nothing to do with the clock; if the task did
          // not seed itself, its draws would not match those below.
          srand_game(4242);  // not the state the task draws from
          text_task_view = TextTaskView{};
          text();
          // Replays the task's draws once it is over, from the second that the run's clock was
          // started on. The order of the calls below is what is being tested: swapping two of them
          // changes the values that follow.
          srand_game(seed * 7919);
          sz = panel[random(5)];
          i = random(3);
          // Derived from the chosen text, so the text has to be drawn before the squares. For ty
          // 10 it is 5 * 12 - 40 = 20, and the tops run from 70 to 89.
          const int also = (ty_of[i] - 5) * 12 - 40;
          koc[0][0] = 115 + random(235);
          koc[0][1] = 70 + random(also);
          do {
            // Rejected draws must be repeated here too, since each one moves the generator on and
            // y1 is taken from whatever comes next.
            koc[1][0] = 115 + random(235);
            ++draws_x1;
          } while (std::abs(koc[1][0] - koc[0][0]) <= 51);
          koc[1][1] = 70 + random(also);
        },
        opt);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(shown_panel, sz);
    EXPECT_EQ(seen.valasztott, i);
    EXPECT_EQ(seen.ty, ty_of[i]);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(seen.koc[k][0], koc[k][0]) << "square " << k << " x";
      EXPECT_EQ(seen.koc[k][1], koc[k][1]) << "square " << k << " y";
    }
    chosen[std::size_t(i)] = true;
    // sz came out of panel, so find cannot miss and the difference is a valid index from 0 to 4.
    panels[std::size_t(std::find(panel, panel + 5, sz) - panel)] = true;
    repeated_x1 = repeated_x1 || draws_x1 > 1;
  }
  EXPECT_TRUE(chosen[0] && chosen[1] && chosen[2]);
  EXPECT_EQ(std::count(panels.begin(), panels.end(), true), 5);
  // Unless some seed rejects an x1, the repeat loop and its effect on y1 would not be exercised.
  EXPECT_TRUE(repeated_x1) << "no seed drew x1 twice";
}

// The text goes through the console from column 17 of row 6, two rows
// further for every line feed, each cell 8 x 16 pixels; on the panel its
// black turns the panel's colour. Once both squares are back the panel is
// exactly that.
TEST(Text, WrittenFromColumnSeventeenEveryOtherRow) {
  // The empty middle line still moves the writing on by two rows, so the last line lands on row
  // 10.
  const std::string lines[3] = {"Kicsi Pocok", "", "ugral a reten."};
  std::string dir = with_text("console", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "@");
  auto expected = std::make_shared<Framebuffer>();
  // The reference picture comes from the console itself on a plain black screen, in a run that is
  // over before the task is played.
  run_script("", [&] {
    for (int k = 0; k < 3; ++k) {
      gotoxy(17, 6 + 2 * k);
      for (char ch : lines[k]) con_printf("%c", ch);
    }
    *expected = platform_framebuffer();
  });
  for (unsigned seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    auto whole = std::make_shared<Framebuffer>();
    int sz = -1;
    Player pl;
    pl.then = [&](Player& p) {
      if (text_task_view.active) {
        // The panel colour is sampled once, at the first look at the running task, because it is
        // drawn at random.
        if (sz < 0) sz = getpixel(100, 50);
        return solve_text_step(p);
      }
      if (text_task_view.kesz == 2) {
        *whole = platform_framebuffer();
        p.click(320, 240);
      }
    };
    TextOutcome o = play_text(dir, seed, pl);
    ASSERT_TRUE(o.run.returned);
    ASSERT_EQ(o.r, 3);
    int wrong = 0, lit = 0;
    for (int y = 50; y <= 230; ++y)
      for (int x = 100; x <= 520; ++x) {
        // Where the reference is black the task must show its panel colour; lit pixels must keep
        // the colour they were written in.
        const int want = expected->px[y][x] == BLACK ? sz : expected->px[y][x];
        wrong += whole->px[y][x] != want;
        lit += expected->px[y][x] != BLACK;
      }
    // Guards against an empty reference, which a bare panel would match perfectly.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(wrong, 0);
  }
}

// A faultless player takes one square and drops both: 3 clicks, and the text
// is whole again.
TEST(Text, FaultlessIsThreeClicks) {
  std::string dir = with_text("faultless", five_lines);
  for (unsigned seed : {2u, 9u, 40u}) {
    auto whole = std::make_shared<Framebuffer>();
    Player pl;
    pl.then = [&](Player& p) {
      if (text_task_view.active) return solve_text_step(p);
      if (text_task_view.kesz == 2) {
        *whole = platform_framebuffer();
        p.click(320, 240);
      }
    };
    const auto [r, run] = play_task(pl, 2, 0, seed, dir);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(r.p, 3);
    EXPECT_EQ(r.m, 3);
    // Whatever the task allocated through the platform must be given back by the time it returns.
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
    int black = 0;
    // A square that was not put back would leave black behind. The strip starts at 43, the highest
    // top found in the SquareRows cases, and goes down to the lower edge of the drop box.
    for (int y = 43; y <= 230; ++y)
      for (int x = 100; x <= 520; ++x) black += whole->px[y][x] == BLACK;
    EXPECT_EQ(black, 0) << "a gap left in the text";
    // The end picture fills the tray.
    EXPECT_EQ(int(getpixel(240, 290)), 10);
  }
}

struct Drop {
  // The offset of the drop from the exact corner of the gap.
  int dx, dy;
  bool placed;
};

class TextDrop : public ::testing::TestWithParam<Drop> {};

TEST_P(TextDrop, PlacesWithinNinePixels) {
  const Drop d = GetParam();
  TextTaskView after;
  Player pl;
  pl.steps = {when_waiting([](Player& p) { take(p, 0); }), when_moving([&](Player& p) {
                const TextTaskView& v = text_task_view;
                // Square 0 was taken, so its own gap is koc[0]. The cases try 9 pixels off in both
                // directions at once, then 10 in one direction, which must fail even with the
                // other exact.
                p.click(v.koc[0][0] + d.dx, v.koc[0][1] + d.dy);
              }),
              [&](Player& p) {
                after = text_task_view;
                p.key(KEY_ESC);
              }};
  // With this seed the gap must lie low enough that 10 pixels higher is still inside the drop box;
  // otherwise that case would put the square back and ezt would be -1 instead of 0.
  play_text(with_text("drop", five_lines), 5, pl);
  // The take and the drop both count, whether or not the drop hits.
  EXPECT_EQ(after.akcio, 2);
  EXPECT_EQ(after.kesz, d.placed ? 1 : 0);
  EXPECT_EQ(after.ezt, d.placed ? 1 : 0) << "the next square, or still this one";
}

INSTANTIATE_TEST_SUITE_P(Text, TextDrop,
                         ::testing::Values(Drop{9, 9, true}, Drop{-9, -9, true}, Drop{10, 0, false},
                                           Drop{0, 10, false}, Drop{0, -10, false}));

// Outside the box x 100..520, y 70..230 a drop puts the first square back
// into its slot; the next take costs a click.
TEST(Text, PutBackOnlyOutsideTheBox) {
  // One pixel outside the box and its first column. A gap's left edge is at 115 or more, so x 100
  // is at least 15 pixels away and cannot pass for a placed drop.
  for (int x : {99, 100}) {
    auto before = std::make_shared<Framebuffer>();
    TextTaskView after;
    bool slot_restored = false;
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  *before = platform_framebuffer();
                  take(p, 0);
                }),
                when_moving([x](Player& p) { p.click(x, 150); }), [&](Player&) {
                  after = text_task_view;
                  slot_restored = true;
                  // The first slot's 51 x 51 pixels are compared with the picture taken before the
                  // square left it.
                  for (int y = 300; y <= 350; ++y)
                    for (int xx = 250; xx <= 300; ++xx)
                      if (getpixel(xx, y) != before->px[y][xx]) slot_restored = false;
                }};
    pl.then = [](Player& p) {
      if (text_task_view.active) return solve_text_step(p);
      p.click(320, 240);
    };
    TextOutcome o = play_text(with_text("putback", five_lines), 6, pl);
    EXPECT_EQ(after.akcio, 2);
    if (x == 99) {
      EXPECT_EQ(after.ezt, -1);
      EXPECT_TRUE(slot_restored);
      EXPECT_EQ(o.r, 5) << "take, put back, take again, two drops";
    } else {
      EXPECT_EQ(after.ezt, 0) << "still on the pointer";
      // Take, a missed drop inside the box, and two good drops: no second take is needed because
      // the square stayed on the pointer.
      EXPECT_EQ(o.r, 4);
    }
    EXPECT_EQ(platform_blocks_outstanding(), 0u);
  }
}

// The second square comes without a click; the first press of its move
// cannot put it back, a later one can, and it is taken up again at once.
TEST(Text, SecondSquaresFirstPressOnlyCounts) {
  TextTaskView first_press, second_press;
  Player pl;
  // Square 1 is taken first, so placing it brings square 0 onto the pointer. The point (50, 420)
  // is outside the drop box, where a press would otherwise put a square back.
  pl.steps = {when_waiting([](Player& p) { take(p, 1); }), when_moving([](Player& p) { place(p); }),
              when_moving([](Player& p) { p.click(50, 420); }),
              [&](Player& p) {
                first_press = text_task_view;
                p.click(50, 420);
              },
              [&](Player&) { second_press = text_task_view; }};
  pl.then = [](Player& p) {
    if (text_task_view.active) return solve_text_step(p);
    p.click(320, 240);
  };
  TextOutcome o = play_text(with_text("second", five_lines), 8, pl);
  EXPECT_EQ(first_press.ezt, 0);
  EXPECT_EQ(first_press.akcio, 3);
  // ezt reads 0 after both presses, as the square is taken up again without a click; that the
  // second press was counted shows in akcio, which goes from 3 to 4.
  EXPECT_EQ(second_press.ezt, 0) << "put back and taken up again";
  EXPECT_EQ(second_press.akcio, 4);
  // The four counted so far and the final drop.
  EXPECT_EQ(o.r, 5);
}

// A square whose gap reaches above the box is placed, not also put back.
TEST(Text, PlacedAboveTheBoxStaysPlaced) {
  // One row is the text whose tops run from 43 to 70, so most positions put the gap's corner above
  // the box's upper edge. A click there is a hit on the gap and outside the box at once.
  std::string dir = with_text("high", "rovid@");
  bool tested = false;
  for (unsigned seed = 1; seed <= 10 && !tested; ++seed) {
    TextTaskView start, after;
    Player pl;
    pl.steps = {when_waiting([&](Player& p) {
                  start = text_task_view;
                  take(p, 0);
                }),
                when_moving([](Player& p) { place(p); }), [&](Player& p) {
                  after = text_task_view;
                  p.key(KEY_ESC);
                }};
    play_text(dir, seed, pl);
    // A top of exactly 70 is inside the box and tests nothing, so another seed is tried.
    if (start.koc[0][1] >= 70) continue;
    tested = true;
    EXPECT_EQ(after.kesz, 1);
    EXPECT_EQ(after.ezt, 1) << "the other square comes next";
    // An emptied slot is black; lit pixels here would mean that the placed square had also been
    // drawn back into the tray.
    int lit = 0;
    for (int y = 300; y <= 350; ++y)
      for (int x = 250; x <= 300; ++x) lit += getpixel(x, y) != BLACK;
    EXPECT_EQ(lit, 0) << "no copy of the placed square in its slot";
  }
  EXPECT_TRUE(tested);
}

// Esc counts only while a square is on the pointer: pressed before, it
// waits in the keyboard buffer and ends the task once a square is taken.
TEST(Text, EscOnlyWithASquareOnThePointer) {
  bool still_running = false;
  std::uint32_t taken_at = 0;
  Player pl;
  // Esc is pressed only this once. The 400 ms give the task time to react wrongly before the next
  // step checks that it is still active.
  pl.steps = {when_waiting([](Player& p) {
                p.key(KEY_ESC);
                p.wait(400);
              }),
              [&](Player& p) {
                still_running = text_task_view.active;
                taken_at = p.now;
                take(p, 0);
              }};
  TextOutcome o = play_text(with_text("esc", five_lines), 4, pl);
  ASSERT_TRUE(o.run.returned);
  EXPECT_TRUE(still_running);
  EXPECT_EQ(o.r, -1);
  // The end may not come before the square was taken: until then the buffered Esc has no effect.
  EXPECT_GE(o.run.end_ms, taken_at);
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

TEST(Text, NoMemoryGivesUpAfterAKey) {
  std::uint32_t key_at = 0;
  Player pl;
  pl.steps = {when_waiting([](Player& p) {
                // Switched on only once the task waits for a click, so its setup still gets memory
                // and the failure strikes when a square is taken.
                platform_fail_allocations(true);
                take(p, 0);
                p.wait(300);
              }),
              [&](Player& p) {
                key_at = p.now;
                p.key('x');
              }};
  TextOutcome o = play_text(with_text("nomem", five_lines), 4, pl);
  // The switch outlives the run, so it is turned off before the first assertion that can leave the
  // test; otherwise later tests would get no memory.
  platform_fail_allocations(false);
  ASSERT_TRUE(o.run.returned);
  EXPECT_EQ(o.r, -1);
  // The task holds on until a key is pressed, so it may not have ended before that moment.
  EXPECT_GE(o.run.end_ms, key_at);
}

}  // namespace
