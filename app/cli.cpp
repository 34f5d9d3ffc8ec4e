// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line into its options, and the --help text.
#include "app/cli.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/number.h"

// Reads the argument words from left to right into a CommandLine and stops at the first bad one,
// with a one-line message in `error`. Rules that tie two options together are checked after the
// last word, so the order of the options does not matter to them. A repeated option overwrites its
// earlier value. After a failure the struct keeps what was set so far, so callers use it only when
// the result is true. The help text is one constant string, and printable() makes words from the
// user fit to show in messages.
bool parse_command_line(int argc, char** argv, CommandLine& c, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the option and moves `i` onto it, so that the loop goes on behind it.
    // The word may itself begin with dashes: `--script --mute` names a file called --mute.
    auto value = [&](const char* what) -> const char* {
      // An empty word would quietly mean "none": the whole game for
      // --screen, no input for --script.
      if (i + 1 >= argc || !*argv[i + 1]) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    // A number of the option at `v`: false with the message when it is none.
    auto number = [&](const char* v, long lo, long hi, long& n) {
      if (read_number(v, lo, hi, n)) return true;
      error = number_refused(a, v, lo, hi);
      return false;
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      // Reading goes on after this, so `--help --bogus` is still refused: main looks at `help`
      // only after a successful parse.
      c.help = true;
    } else if (a == "--version") {
      c.version = true;
    } else if (a == "--windowed") {
      c.windowed = true;
    } else if (a == "--scale") {
      const char* v = value("a whole number from 1 to 16");
      if (!v) return false;
      if (!number(v, 1, 16, n)) return false;
      // The lowest factor accepted is 1, so 0 keeps meaning "not given". window_backend relies on
      // that: `--scale 2` alone already opens a window instead of full screen.
      c.scale = int(n);
    } else if (a == "--fit") {
      const char* v = value("whole or fill");
      if (!v) return false;
      if (std::strcmp(v, "whole") != 0 && std::strcmp(v, "fill") != 0) {
        error = "--fit takes whole or fill, not '" + printable(v) + "'";
        return false;
      }
      // Only the two words are left here, so what is not whole is fill; `--fit whole --fit fill`
      // ends as fill.
      c.whole = std::strcmp(v, "whole") == 0;
    } else if (a == "--data") {
      const char* v = value("a directory");
      if (!v) return false;
      c.data_dir = v;
      // The path alone cannot tell `--data .` from the default ".", and main searches for a folder
      // only when none was named.
      c.data_given = true;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--script") {
      const char* v = value("a file");
      if (!v) return false;
      c.script = v;
    } else if (a == "--shots") {
      const char* v = value("a directory");
      if (!v) return false;
      c.shots = v;
    } else if (a == "--seed") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      // The upper limit fits a 32-bit signed long (at most 2147483647), so the later cast to
      // unsigned loses nothing.
      if (!number(v, 0, 2000000000L, n)) return false;
      // 0 is a valid seed, so a flag of its own says that one was given; without it a headless run
      // takes the script's seed.
      c.seed_given = true;
      c.seed = unsigned(n);
    } else if (a == "--screen") {
      const char* v = value("a screen name");
      if (!v) return false;
      // Kept unchecked: choose_screen later splits it at the first colon, and main refuses an
      // unknown name.
      c.screen = v;
    } else if (a == "--record") {
      const char* v = value("a file");
      if (!v) return false;
      c.record = v;
    } else if (a == "--mute") {
      c.mute = true;
    } else if (a == "--sound-log") {
      const char* v = value("a file");
      if (!v) return false;
      c.sound_log = v;
    } else if (a == "--speech") {
      c.speech = 1;
    } else if (a == "--no-speech") {
      // Not the same as the default -1: with --speech-log the file is still created, but main sets
      // up no voice to write to it.
      c.speech = 0;
    } else if (a == "--speech-log") {
      const char* v = value("a file");
      if (!v) return false;
      c.speech_log = v;
    } else {
      error = "unknown option '" + a + "' (try --help)";
      return false;
    }
  }
  // Checked only now, so `--script f --headless` is as good as the other order.
  if (!c.headless && (!c.script.empty() || !c.shots.empty())) {
    error = "--script and --shots need --headless";
    return false;
  }
  if (!c.headless && !c.speech_log.empty()) {
    error = "--speech-log needs --headless";
    return false;
  }
  if (c.headless && !c.record.empty()) {
    error = "--record records the window; it cannot be used with --headless";
    return false;
  }
  return true;
}

const char* usage_text() {
  // The numbers here are typed by hand: 64 MB is kLargestScript in app/main.cpp and status 4 is
  // EXIT_WRITING_LOST, so a change there needs one here.
  return "usage: zuborekal [options]\n"
         "  --windowed        play in a window instead of full screen\n"
         "  --scale N         the window's first size: N times 640 x 480\n"
         "  --fit fill|whole  fill: the picture as large as the window or screen\n"
         "                    takes, kept sharp (the default); whole: by whole\n"
         "                    factors only, square blocks of pixels\n"
         "  --data DIR        read the game's data files from DIR (default: the\n"
         "                    installed ../share/zuborekal or ../share/games/zuborekal,\n"
         "                    else . when it holds them, else the data/ of the\n"
         "                    sources it was built from)\n"
         "  --headless        no window: for tests and previews\n"
         "  --script FILE     headless input, one command a line (at most 64 MB)\n"
         "  --shots DIR       where the script's shot lines write PNG files (without\n"
         "                    it they write nothing)\n"
         "  --seed N          headless clock starts at N seconds (the random seed)\n"
         "  --screen NAME     run one screen alone and print its result\n"
         "  --record FILE     write what you do in the window as a script that\n"
         "                    --headless --script FILE plays back frame for frame\n"
         "  --mute            start with sound off\n"
         "  --sound-log FILE  write every sound the game makes, with its time\n"
         "  --speech          say the prompts aloud in the window, in Hungarian, through\n"
         "                    speech-dispatcher where it has a Hungarian voice\n"
         "  --no-speech       say nothing (headless: log nothing)\n"
         "  --speech-log FILE headless: write each prompt said, as its game time in\n"
         "                    milliseconds, its id and its words, one a line\n"
         "  --version, --help\n"
         "Keys: Alt+Enter or F11 toggles full screen; Ctrl+M turns sound off and on;\n"
         "F1 says the last prompt again; Esc gives up a task or the game.\n"
         "Exit status: 0 the game ended (also after --help, --version); 1 no display\n"
         "or window could be opened; 2 a bad option, script, screen or data folder,\n"
         "or a file that cannot be written; 3 the headless script ran out before the\n"
         "game ended; 4 the game ended but the --record or --sound-log file lost its\n"
         "end (a full disk).\n";
}

std::string printable(const std::string& s) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  auto escape = [&](unsigned char c) {
    out += "\\x";
    // High half first: 0x1B gives 1, then b, so \x1b.
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The backslash passes unchanged, so a second pass alters nothing; the --fit message gets one
    // in main's say().
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      ++i;
      continue;
    }
    // A whole UTF-8 letter (an accented file name) stays; a lone byte, a
    // control character or an overlong form is shown as its value.
    Utf8 u;
    std::size_t j = i;
    bool whole = false;
    while (!whole && u.jo && j < s.size()) whole = u.tesz(static_cast<unsigned char>(s[j++]));
    // Bytes C3 A9 decode to 0xE9 and both are copied. C2 9B is well formed too, but 0x9B is a
    // control character, so the limit is 0xA0 and not 0x80.
    if (whole && u.cp >= 0xA0) {
      out.append(s, i, j - i);
      i = j;
    } else {
      // Only the first byte is used up; the ones after it are tried afresh from their own
      // position.
      escape(c);
      ++i;
    }
  }
  return out;
}
