// The headless backend, its script runner and PNG screenshots.
#include "platform/headless.h"

#include <png.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <sstream>

#include "platform/dos.h"

namespace {

// Returns 0 for an unknown name, which callers test as the error case.
int button_bit(const std::string& s) {
  if (s == "left") return BUTTON_LEFT;
  if (s == "right") return BUTTON_RIGHT;
  if (s == "middle") return BUTTON_MIDDLE;
  return 0;
}

// PC keyboard scan codes of the letters and digits.
int scan_code(char c) {
  // Keys in one keyboard row have consecutive scan codes, so the result is the row's start plus
  // the position in it: 'e' is third in the second row, 0x10 + 2 = 0x12. Capitals give the same
  // code as small letters, and other characters give 0.
  static const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int starts[] = {0x02, 0x10, 0x1E, 0x2C};
  char l = char(std::tolower(static_cast<unsigned char>(c)));
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == l) return starts[r] + i;
  return 0;
}

// Accepts only a whole string of decimal digits with an optional leading minus, which counts
// towards the length limit. out is written only once the value has passed the range check, so a
// failure leaves it as it was.
bool parse_int(const std::string& s, int& out, int lo, int hi) {
  if (s.empty() || s.size() > 10) return false;  // the clock's seconds have ten digits
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '-') {
    neg = true;
    i = 1;
    if (s.size() == 1) return false;
  }
  long v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    v = v * 10 + (s[i] - '0');
  }
  if (neg) v = -v;
  if (v < lo || v > hi) return false;
  out = int(v);
  return true;
}

}  // namespace

// Stops at the first bad line: error then holds its number and message, and out still holds the
// commands read before it. error is not touched on success.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
  std::istringstream in(text);
  std::string raw;
  int lineno = 0;
  out.clear();
  while (std::getline(in, raw)) {
    ++lineno;
    // The comment is cut before the line is split into words, so one may follow a command, and
    // "key #" fails for want of an argument. Blank and comment lines still count in lineno.
    std::size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    std::istringstream ls(raw);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& m) {
      error = ScriptError{lineno, m};
      return false;
    };
    ScriptCommand c{ScriptCommand::Wait};
    c.line = lineno;
    const std::string& op = w[0];
    if (op == "wait") {
      if (w.size() != 2 || !parse_int(w[1], c.a, 0, 100000000)) return fail("wait takes milliseconds");
      out.push_back(c);
    } else if (op == "move" || op == "click") {
      if (w.size() < 3 || !parse_int(w[1], c.a, -10000, 10000) || !parse_int(w[2], c.b, -10000, 10000))
        return fail(op + " takes X Y");
      int button = BUTTON_LEFT;
      if (op == "move" && w.size() != 3) return fail("move takes X Y");
      if (op == "click") {
        if (w.size() > 4) return fail("click takes X Y [left|right|middle]");
        // The assignment is intended: 0 from button_bit rejects the name. With only X and Y given,
        // button stays left.
        if (w.size() == 4 && !(button = button_bit(w[3]))) return fail("unknown button " + w[3]);
      }
      c.kind = ScriptCommand::Move;
      out.push_back(c);
      // A click becomes five commands: move, press, wait 30 ms, release, wait 30 ms. The waits let
      // the game run between the two changes and after them. All five carry the line number of the
      // click.
      if (op == "click") {
        ScriptCommand p{ScriptCommand::Press, button, 0, "", lineno};
        ScriptCommand wt{ScriptCommand::Wait, 30, 0, "", lineno};
        ScriptCommand r{ScriptCommand::Release, button, 0, "", lineno};
        out.push_back(p);
        out.push_back(wt);
        out.push_back(r);
        out.push_back(wt);
      }
    } else if (op == "press" || op == "release") {
      if (w.size() != 2 || !(c.a = button_bit(w[1]))) return fail(op + " takes left, right or middle");
      c.kind = op == "press" ? ScriptCommand::Press : ScriptCommand::Release;
      out.push_back(c);
    } else if (op == "key") {
      if (w.size() != 2) return fail("key takes esc, enter, space or one character");
      c.kind = ScriptCommand::Key;
      // A key code has the scan code in the high byte and the character in the low byte: 'a' is
      // 0x1E * 256 + 0x61 = 0x1E61. Keys without a character are written as 0x and exactly four
      // hex digits, such as 0x3B00; the digits are checked first, so stoul cannot throw.
      if (w[1] == "esc") c.a = KEY_ESC;
      else if (w[1] == "enter") c.a = KEY_ENTER;
      else if (w[1] == "space") c.a = KEY_SPACE;
      else if (w[1].size() == 1 && std::isgraph(static_cast<unsigned char>(w[1][0])))
        c.a = scan_code(w[1][0]) * 256 + static_cast<unsigned char>(w[1][0]);
      else if (w[1].size() == 6 && w[1][0] == '0' && w[1][1] == 'x' &&
               w[1].find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        c.a = int(std::stoul(w[1].substr(2), nullptr, 16));
      else return fail("unknown key " + w[1]);
      out.push_back(c);
    } else if (op == "shot") {
      if (w.size() != 2) return fail("shot takes a name");
      // This also keeps dots and path separators out of the name.
      for (char ch : w[1])
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
          return fail("a shot name is letters, digits, - and _");
      c.kind = ScriptCommand::Shot;
      c.name = w[1];
      out.push_back(c);
    } else if (op == "seed") {
      // Tests for earlier commands, not earlier lines, so comments may stand above the seed. A
      // second seed fails here too.
      if (!out.empty()) return fail("seed must come first");
      if (w.size() != 2 || !parse_int(w[1], c.a, 0, 2000000000)) return fail("seed takes a number of seconds");
      c.kind = ScriptCommand::Seed;
      out.push_back(c);
    } else if (op == "quit") {
      if (w.size() != 1) return fail("quit takes nothing");
      c.kind = ScriptCommand::Quit;
      out.push_back(c);
    } else {
      return fail("unknown command " + op);
    }
  }
  return true;
}

ScriptInput::ScriptInput(std::vector<ScriptCommand> commands,
                         std::function<void(const std::string&)> on_shot)
    : commands_(std::move(commands)), on_shot_(std::move(on_shot)) {}

// Hands over everything due at now and returns the time of the next input, or UINT32_MAX when
// there is none. Commands other than waits take no time, so a run of them goes out in one call
// until a wait moves ready_at_ past now: a wait of 30 reached at 100 ends the loop with 130.
std::uint32_t ScriptInput::deliver(std::uint32_t now, InputSink& sink) {
  // A wait counts from when it is reached, so input is never bunched up
  // behind a long drawing.
  while (now >= ready_at_) {
    if (next_ >= commands_.size()) {
      // The game gets a moment to act on the last input before the script
      // counts as run out.
      if (!ending_) {
        ending_ = true;
        ready_at_ = now + kEndGraceMs;
        return ready_at_;
      }
      sink.script_ended();
      return UINT32_MAX;
    }
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Wait: ready_at_ = now + std::uint32_t(c.a); break;
      case ScriptCommand::Move: sink.pointer_moved(c.a, c.b); break;
      case ScriptCommand::Press: sink.button_changed(c.a, true); break;
      case ScriptCommand::Release: sink.button_changed(c.a, false); break;
      case ScriptCommand::Key: sink.key_pressed(c.a); break;
      case ScriptCommand::Shot:
        if (on_shot_) on_shot_(c.name);
        break;
      case ScriptCommand::Quit:
        sink.quit_requested();
        return UINT32_MAX;
      // Sends nothing to the sink, and takes no script time.
      case ScriptCommand::Seed: break;
    }
  }
  return ready_at_;
}

HeadlessBackend::HeadlessBackend(std::unique_ptr<InputSource> input, std::uint32_t start_seconds)
    : input_(std::move(input)), start_seconds_(start_seconds) {}

// Nothing is drawn: the frame is counted and the cursor state kept.
void HeadlessBackend::present(const Framebuffer&, const DirtyRect&, const CursorState& cursor) {
  ++frames_;
  cursor_ = cursor;
}

// Time here is a counter that jumps forward without sleeping. Input due now is delivered first,
// then the clock moves to until_ms or to the next input, whichever is earlier, and what has become
// due is delivered. From 100 with until_ms 500 and input due at 130 it stops at 130, so the caller
// must pump again to reach 500.
void HeadlessBackend::pump(InputSink& sink, std::uint32_t until_ms) {
  if (input_) next_input_ = input_->deliver(now_, sink);
  // A time already reached makes the call a plain poll; the clock never runs backwards.
  if (until_ms <= now_) return;
  std::uint32_t t = until_ms;
  if (input_ && next_input_ < t) t = next_input_;
  if (t > now_) now_ = t;
  if (input_) next_input_ = input_->deliver(now_, sink);
}

void HeadlessBackend::warp_pointer(int, int) {}

// Returns false if the file cannot be opened, written or closed; a failed write can leave a
// partial file behind.
bool write_png(const std::string& path, const Framebuffer& fb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in a later png call also
  // ends in this cleanup. The null tests must come first because png_jmpbuf needs a valid png. The
  // locals below are plain data, so the jump skips no destructors.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color pal[16];
  // Palette entries are 0xRRGGBB; the cast to png_byte keeps the low eight bits of each shift.
  for (int i = 0; i < 16; ++i) {
    pal[i].red = png_byte(kPalette[i] >> 16);
    pal[i].green = png_byte(kPalette[i] >> 8);
    pal[i].blue = png_byte(kPalette[i]);
  }
  png_set_PLTE(png, info, pal, 16);
  png_write_info(png, info);
  png_byte row[SCREEN_W / 2];
  for (int y = 0; y < SCREEN_H; ++y) {
    // At four bits a pixel, two pixels share a byte with the left one in the high half: colours 1
    // and 10 give 0x1A. Reading x + 1 relies on SCREEN_W being even.
    for (int x = 0; x < SCREEN_W; x += 2)
      row[x / 2] = png_byte((fb.px[y][x] & 15) << 4 | (fb.px[y][x + 1] & 15));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the buffered data, so a full disk may show up only here.
  return std::fclose(f) == 0;
}
