// SPDX-License-Identifier: GPL-3.0-or-later
// zuborekal-view: draws one picture file exactly as the game draws it, on a
// black 640 x 480 screen, and writes the screen as a PNG. For the people who
// make the data files, and for tests.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "pictures/bmpbe.h"
#include "pictures/raw.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/number.h"
#include "platform/platform.h"

namespace {

const char* const kUsage =
    "usage: zuborekal-view FILE OUT.png [--forg N] [--at X Y] [--big N]\n"
    "  FILE.dat   a raw picture, drawn as the game's rajz (or nagy_rajz with --big N)\n"
    "  other      a 16-colour BMP, drawn as the game's bmpki with turn/mode N (0..7)\n"
    "Prints the picture's width and height; exit 1 for a file that cannot be drawn.\n";

// Exit status 2 marks a bad command line, while file_error's 1 marks a file that could not be
// read, drawn or written, so a calling script can tell them apart.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "zuborekal-view: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int file_error(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "zuborekal-view: %s: %s\n", file.c_str(), message.c_str());
  return 1;
}

// The null check comes first, so read_number is not handed a null pointer.
bool number(const char* s, int lo, int hi, int& out) { return s && read_number(s, lo, hi, out); }

// Only the last four characters count, and case does not: "KEP.DAT" is raw, "dat" is too short.
// Both parse and main choose the picture kind by this test, so the option checks and the drawing
// agree.
bool ends_with_dat(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dat";
}

// big can use 0 for "not given" because --big accepts 2 to 16. For forg 0 is a valid value, so
// forg_given records whether the option appeared.
struct Args {
  std::string file, out;
  int forg = 0, x = 0, y = 0, big = 0;
  bool forg_given = false;
};

// Returns "" or what is wrong with the command line.
std::string parse(int argc, char** argv, Args& a) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--forg") {
      if (i + 1 >= argc || !number(argv[i + 1], 0, 7, a.forg)) return "--forg takes 0 to 7";
      a.forg_given = true;
      i += 1;
    } else if (s == "--at") {
      // Both values are taken by position here, so a negative one such as -5 never reaches the
      // unknown option test below.
      if (i + 2 >= argc || !number(argv[i + 1], -10000, 10000, a.x) ||
          !number(argv[i + 2], -10000, 10000, a.y))
        return "--at takes two whole numbers X Y";
      i += 2;
    } else if (s == "--big") {
      if (i + 1 >= argc || !number(argv[i + 1], 2, 16, a.big)) return "--big takes 2 to 16";
      i += 1;
    } else if (s.size() > 1 && s[0] == '-') {
      // A lone "-" does not come here; it counts as a plain file name.
      return "unknown option '" + s + "'";
    } else {
      plain.push_back(s);
    }
  }
  if (plain.size() != 2) return "need FILE and OUT.png";
  a.file = plain[0];
  a.out = plain[1];
  const bool raw = ends_with_dat(a.file);
  if (raw && a.forg_given) return "--forg is for BMP pictures";
  if (!raw && a.big != 0) return "--big is for raw pictures (.dat)";
  return "";
}

// What the raw reader will meet: its header, and whether the pixels are all
// there (the game stops drawing where a file ends).
std::string check_raw(const char* base, int& w, int& h) {
  std::FILE* f = data_fopen(base, "rb");
  if (f == nullptr) return "cannot be opened";
  int mennyx = std::getc(f), mennyy = std::getc(f);
  // Counts the bytes after the two header bytes by reading to the end.
  long have = 0;
  while (std::getc(f) != EOF) ++have;
  std::fclose(f);
  if (mennyx == EOF || mennyy == EOF) return "shorter than its two header bytes";
  // The first header byte holds the width less one, the second the height itself. Header bytes 9
  // and 5 give 10 x 5, so 50 pixel bytes are wanted; 49 is a fault, and bytes beyond 50 are
  // accepted.
  w = mennyx + 1;
  h = mennyy;
  const long want = long(w) * h;
  if (have < want)
    return "the pixel data end early (" + std::to_string(have) + " of " + std::to_string(want) +
           " bytes)";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string bad = parse(argc, argv, a);
  if (!bad.empty()) return usage_error(bad);

  // The game reads plain names from its data directory: give it the file's.
  const std::size_t slash = a.file.find_last_of('/');
  PlatformOptions po;
  // "pics/a.bmp" gives "pics" and "a.bmp"; a bare name gives "."; "/a.bmp" needs its own case, as
  // the text before its slash is empty.
  po.data_dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : a.file.substr(0, slash));
  const std::string base = slash == std::string::npos ? a.file : a.file.substr(slash + 1);

  platform_start(std::make_unique<HeadlessBackend>(
                     std::make_unique<ScriptInput>(std::vector<ScriptCommand>{}, nullptr), 0),
                 po);
  int status = 0;
  int w = 0, h = 0;
  try {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    std::FILE* f = data_fopen(base.c_str(), "rb");
    if (f == nullptr) {
      status = file_error(a.file, "cannot be opened");
    } else {
      std::fclose(f);
      if (ends_with_dat(base)) {
        std::string fault = check_raw(base.c_str(), w, h);
        if (!fault.empty())
          status = file_error(a.file, fault);
        else if (a.big)
          nagy_rajz(a.x, a.y, base.c_str(), a.big, YELLOW, WHITE, LIGHTGRAY);
        else
          rajz(a.x, a.y, base.c_str(), 1);
      } else {
        // The size comes from the returned kep, and bmp_fault is read only after the call, to
        // learn whether the drawing failed.
        kep k = bmpki(a.x, a.y, base.c_str(), a.forg);
        w = k.szel;
        h = k.mag;
        if (bmp_fault != nullptr) status = file_error(a.file, bmp_fault);
      }
    }
    // Written while the platform is still running, and only if nothing failed, so a picture that
    // cannot be drawn leaves no new PNG behind.
    if (status == 0 && !write_png(a.out, platform_framebuffer()))
      status = file_error(a.out, "cannot be written");
  } catch (const ProgramExit&) {
    status = file_error(a.file, "drawing stopped to wait for input");
  }
  platform_stop();
  // Standard output gets the size only on success; the error messages go to stderr.
  if (status == 0) std::printf("%d %d\n", w, h);
  return status;
}
