// SPDX-License-Identifier: GPL-3.0-or-later
// The script format, read and written.
#include "platform/script.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "platform/number.h"

namespace {

struct NamedButton {
  const char* name;
  int bit;
};
const NamedButton kButtons[] = {
    {"left", BUTTON_LEFT}, {"right", BUTTON_RIGHT}, {"middle", BUTTON_MIDDLE}};

// Returns 0 for a name not in the table, and read_line takes that 0 as its sign to refuse the
// line. Names match exactly, so "Left" is refused.
int button_bit(const std::string& s) {
  for (const NamedButton& b : kButtons)
    if (s == b.name) return b.bit;
  return 0;
}

// Any other bit is written as the middle button, the one left over.
const char* button_name(int bit) {
  for (const NamedButton& b : kButtons)
    if (bit == b.bit) return b.name;
  return "middle";
}

struct NamedKey {
  const char* name;
  int code;
};
const NamedKey kNamedKeys[] = {{"esc", KEY_ESC}, {"enter", KEY_ENTER}, {"space", KEY_SPACE}};

// The pointer leads into the constant table, so it stays good for the whole run; null means the
// word is no named key and read_line goes on to the other forms.
const NamedKey* named_key(const std::string& name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// A printable character on its own key: a letter or digit on the key that
// types it, any other on no key.
int typed_key(char c) {
  const PcKey* k = pc_key_typing(c);
  // The scan code goes in the high byte and the character in the low one: scan 0x1E with 'a'
  // (0x61) gives 0x1E61, and no key at all gives plain 0x61. The cast keeps a character above 127
  // from turning negative and borrowing from the scan code.
  return (k ? k->scan : 0) * 256 + static_cast<unsigned char>(c);
}

// The carriage return counts as blank, so lines ending in CR LF read the same as those ending in
// LF alone.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A line's words, at most five: no command has more, and a sixth is
// counted as one too many.
struct Words {
  // Views into the line handed to split, not copies: they hold only while the script's text does.
  std::string_view w[5];
  int n = 0;
  bool too_many = false;
};

Words split(std::string_view line) {
  Words words;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) break;
    std::size_t j = i;
    while (j < line.size() && !is_blank(line[j])) ++j;
    // A sixth word ends the search. read_line then sees a count of 6, which fails the count check
    // of every command it knows.
    if (words.n == 5) {
      words.too_many = true;
      break;
    }
    words.w[words.n++] = line.substr(i, j - i);
    i = j;
  }
  return words;
}

// One line read into `out` (a click gives five commands, a blank line or a
// comment none); false with the message when it is malformed. `first`: no
// command came before it, so it may be a seed.
bool read_line(std::string_view raw, int lineno, bool first, ScriptCommand* out, int& n,
               std::string& message) {
  // Set before anything can fail, and commands are stored only after their checks, so a refused
  // line leaves n at 0.
  n = 0;
  // The cut comes before the split, so a # inside a word starts a comment too: "key #" is left
  // with no argument and is refused.
  const std::size_t hash = raw.find('#');
  if (hash != std::string_view::npos) raw = raw.substr(0, hash);
  const Words words = split(raw);
  if (words.n == 0) return true;
  const std::string_view* w = words.w;
  const int count = words.too_many ? 6 : words.n;
  auto fail = [&](const std::string& m) {
    message = m;
    return false;
  };
  auto number = [&](std::string_view text, const std::string& what, int lo, int hi, int& v) {
    if (read_number(text, lo, hi, v)) return true;
    message = number_refused(what, text, lo, hi);
    return false;
  };
  const std::string op(w[0]);
  ScriptCommand c{ScriptCommand::Wait};
  c.line = lineno;
  if (op == "wait") {
    // A longer wait is no one's input, and a moving screen would draw
    // every frame of it.
    const std::string takes =
        "wait takes milliseconds from 0 to " + std::to_string(kLongestWaitMs) + " (a day)";
    if (count != 2) return fail(takes);
    if (!read_number(w[1], 0, kLongestWaitMs, c.a))
      return fail(takes + ", not '" + std::string(w[1]) + "'");
    out[n++] = c;
  } else if (op == "move" || op == "click") {
    if (count < 3) return fail(op + " takes X Y");
    if (!number(w[1], op + " X", -10000, 10000, c.a) ||
        !number(w[2], op + " Y", -10000, 10000, c.b))
      return false;
    int button = BUTTON_LEFT;
    if (op == "move" && count != 3) return fail("move takes X Y");
    if (op == "click") {
      if (count > 4) return fail("click takes X Y [left|right|middle]");
      if (count == 4 && !(button = button_bit(std::string(w[3]))))
        return fail("unknown button " + std::string(w[3]));
    }
    c.kind = ScriptCommand::Move;
    out[n++] = c;
    if (op == "click") {
      // With the move already stored, these four fill all five places of the arrays that check and
      // next pass in; a sixth command would run past their end.
      out[n++] = ScriptCommand{ScriptCommand::Press, button, 0, "", lineno};
      out[n++] = ScriptCommand{ScriptCommand::Wait, 30, 0, "", lineno};
      out[n++] = ScriptCommand{ScriptCommand::Release, button, 0, "", lineno};
      out[n++] = ScriptCommand{ScriptCommand::Wait, 30, 0, "", lineno};
    }
  } else if (op == "press" || op == "release") {
    // The count is tested first, so w[1] is looked up only when it was given.
    if (count != 2 || !(c.a = button_bit(std::string(w[1]))))
      return fail(op + " takes left, right or middle");
    c.kind = op == "press" ? ScriptCommand::Press : ScriptCommand::Release;
    out[n++] = c;
  } else if (op == "key") {
    if (count != 2) return fail("key takes esc, enter, space or one character");
    // Names are tried first, then a single character, then hex. The hex form is exactly six
    // characters, so it has four digits and a value of at most 0xFFFF, which the conversion can
    // take without overflow.
    const std::string k(w[1]);
    c.kind = ScriptCommand::Key;
    if (const NamedKey* named = named_key(k))
      c.a = named->code;
    else if (k.size() == 1 && std::isgraph(static_cast<unsigned char>(k[0])))
      c.a = typed_key(k[0]);
    else if (k.size() == 6 && k[0] == '0' && k[1] == 'x' &&
             k.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
      c.a = int(std::stoul(k.substr(2), nullptr, 16));
    else
      return fail("unknown key " + k);
    // Code 0 is what the keyboard reads when no key waits: queued, it
    // would stand before every later key unseen.
    if (c.a == 0) return fail("key 0x0000 is no key");
    out[n++] = c;
  } else if (op == "shot") {
    if (count != 2) return fail("shot takes a name");
    for (char ch : w[1])
      if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
        return fail("a shot name is letters, digits, - and _");
    c.kind = ScriptCommand::Shot;
    c.name = std::string(w[1]);
    out[n++] = c;
  } else if (op == "seed") {
    // Blank and comment lines before it do no harm, as the callers clear this flag only after a
    // line that gave a command.
    if (!first) return fail("seed must come first");
    if (count != 2) return fail("seed takes a number of seconds");
    if (!number(w[1], "seed", 0, 2000000000, c.a)) return false;
    c.kind = ScriptCommand::Seed;
    out[n++] = c;
  } else if (op == "finger" || op == "finger-drag" || op == "mouse") {
    c.kind = ScriptCommand::Source;
    c.a = op == "mouse" ? SOURCE_MOUSE : op == "finger" ? SOURCE_FINGER : SOURCE_FINGER_DRAG;
    // The default stands until a second word replaces it.
    c.b = kScriptFingerTolerance;
    // Needs its own check, since the one below would let mouse through with a tolerance.
    if (op == "mouse" && count != 1) return fail("mouse takes nothing");
    if (count > 2 ||
        (count == 2 && !read_number(w[1], kFingerToleranceMin, kFingerToleranceMax, c.b)))
      return fail(op + " takes a tolerance of " + std::to_string(kFingerToleranceMin) + " to " +
                  std::to_string(kFingerToleranceMax) + " pixels");
    out[n++] = c;
  } else if (op == "quit") {
    if (count != 1) return fail("quit takes nothing");
    c.kind = ScriptCommand::Quit;
    out[n++] = c;
  } else {
    return fail("unknown command " + op);
  }
  return true;
}

// The line that starts at `pos`, without its line end; `pos` moves past it.
std::string_view take_line(const std::string& text, std::size_t& pos) {
  // A last line without a line feed runs to the end of the text, and pos then equals the size,
  // which ends the callers' loops.
  const std::size_t end = text.find('\n', pos);
  const std::size_t stop = end == std::string::npos ? text.size() : end;
  std::string_view line(text.data() + pos, stop - pos);
  pos = end == std::string::npos ? text.size() : end + 1;
  return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ScriptReader::ScriptReader(std::string text) : text_(std::move(text)) {
  // Some editors start a UTF-8 file with it.
  if (std::string_view(text_).substr(0, 3) == kByteOrderMark) pos_ = 3;
}

// Walks with its own position and line count, so next can still play from the start afterwards.
// Call it before next, because it begins at pos_ and counts that line as 1.
bool ScriptReader::check(ScriptError& error, ScriptSummary& summary) const {
  summary = ScriptSummary{};
  std::size_t pos = pos_;
  int lineno = 0;
  bool first = true;
  ScriptCommand c[5];
  int n = 0;
  while (pos < text_.size()) {
    const std::string_view line = take_line(text_, pos);
    ++lineno;
    std::string message;
    if (!read_line(line, lineno, first, c, n, message)) {
      error = ScriptError{lineno, message};
      return false;
    }
    if (n == 0) continue;
    if (first && c[0].kind == ScriptCommand::Seed) {
      summary.seed_given = true;
      summary.seed = unsigned(c[0].a);
    }
    first = false;
    // Looking at c[0] is enough: only click gives more than one command, and it begins with a
    // move.
    summary.shots += c[0].kind == ScriptCommand::Shot;
  }
  return true;
}

bool ScriptReader::next(ScriptCommand& out) {
  // Equal indexes mean the last line's commands are used up. The loop passes over lines that give
  // none until one does or the text ends.
  while (pending_at_ == pending_n_) {
    if (pos_ >= text_.size()) return false;
    const std::string_view line = take_line(text_, pos_);
    ++line_;
    std::string message;
    pending_at_ = 0;
    if (!read_line(line, line_, !started_, pending_, pending_n_, message)) {
      // Nothing pending and the position at the end make every later call return false as well.
      pending_n_ = 0;
      pos_ = text_.size();
      return false;
    }
    if (pending_n_ > 0) started_ = true;
  }
  out = pending_[pending_at_++];
  return true;
}

// Two passes over the text: check refuses a bad script before anything is stored, so `out` is
// empty on failure.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
  out.clear();
  ScriptReader reader(text);
  ScriptSummary summary;
  if (!reader.check(error, summary)) return false;
  for (ScriptCommand c; reader.next(c);) out.push_back(c);
  return true;
}

std::string script_move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y);
}

std::string script_button(int button, bool down) {
  return std::string(down ? "press " : "release ") + button_name(button);
}

std::string script_key(int code) {
  // Keeps the hex form to four digits, the only length read_line accepts.
  code &= 0xFFFF;
  for (const NamedKey& k : kNamedKeys)
    if (code == k.code) return std::string("key ") + k.name;
  // A character only where reading it back gives the same key.
  const char c = char(code & 0xFF);
  // A # would be read back as a comment, so it goes out in hex. So does a code such as 0x4800,
  // whose low byte is 0 and no character.
  if (c > 32 && c < 127 && c != '#' && typed_key(c) == code) return std::string("key ") + c;
  char hex[16];
  std::snprintf(hex, sizeof hex, "key 0x%04X", code);
  return hex;
}

std::string script_source(int source, int finger_tolerance) {
  if (source == SOURCE_FINGER) return "finger " + std::to_string(finger_tolerance);
  if (source == SOURCE_FINGER_DRAG) return "finger-drag " + std::to_string(finger_tolerance);
  return "mouse";
}

// Keeps a reference, so the stream must outlive the recorder. Flushing each line makes a failed
// write show at once and leaves the lines so far in place if the program stops.
ScriptRecorder::ScriptRecorder(std::ostream& out)
    : write_([&out](const std::string& line) { return bool(out << line << std::flush); }) {}

void ScriptRecorder::put(const std::string& line) {
  if (stopped_) return;
  if (!write_(line + "\n")) {
    stopped_ = true;
    return;
  }
  ++lines_;
}

// The comment must be a single line: text after a line feed in it would be read back as a command.
// The seed has to precede any input, as read_line refuses it later.
void ScriptRecorder::begin(std::uint32_t seed, const std::string& comment) {
  if (!comment.empty()) put("# " + comment);
  put("seed " + std::to_string(seed));
}

// last_ starts at 0, so a first input at 400 is preceded by "wait 400" and one at 650 by "wait
// 250". Inputs at the same time get no wait between them.
void ScriptRecorder::input(std::uint32_t t, const std::string& line) {
  if (t > last_) put("wait " + std::to_string(t - last_));
  last_ = t;
  put(line);
}

void ScriptRecorder::end() { put("wait 500"); }
