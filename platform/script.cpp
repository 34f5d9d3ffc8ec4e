// SPDX-License-Identifier: GPL-3.0-or-later
// The script format, read and written.
#include "platform/script.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/key_codes.h"

namespace {

struct NamedButton {
  const char* name;
  int bit;
};
const NamedButton kButtons[] = {
    {"left", BUTTON_LEFT}, {"right", BUTTON_RIGHT}, {"middle", BUTTON_MIDDLE}};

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

const NamedKey* named_key(const std::string& name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// A printable character on its own key: a letter or digit on the key that
// types it, any other on no key.
int typed_key(char c) {
  const PcKey* k = pc_key_typing(c);
  return (k ? k->scan : 0) * 256 + static_cast<unsigned char>(c);
}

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

bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
  std::istringstream in(text);
  std::string raw;
  int lineno = 0;
  out.clear();
  while (std::getline(in, raw)) {
    ++lineno;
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
      if (w.size() != 2 || !parse_int(w[1], c.a, 0, 100000000))
        return fail("wait takes milliseconds");
      out.push_back(c);
    } else if (op == "move" || op == "click") {
      if (w.size() < 3 || !parse_int(w[1], c.a, -10000, 10000) ||
          !parse_int(w[2], c.b, -10000, 10000))
        return fail(op + " takes X Y");
      int button = BUTTON_LEFT;
      if (op == "move" && w.size() != 3) return fail("move takes X Y");
      if (op == "click") {
        if (w.size() > 4) return fail("click takes X Y [left|right|middle]");
        if (w.size() == 4 && !(button = button_bit(w[3]))) return fail("unknown button " + w[3]);
      }
      c.kind = ScriptCommand::Move;
      out.push_back(c);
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
      if (w.size() != 2 || !(c.a = button_bit(w[1])))
        return fail(op + " takes left, right or middle");
      c.kind = op == "press" ? ScriptCommand::Press : ScriptCommand::Release;
      out.push_back(c);
    } else if (op == "key") {
      if (w.size() != 2) return fail("key takes esc, enter, space or one character");
      c.kind = ScriptCommand::Key;
      if (const NamedKey* k = named_key(w[1]))
        c.a = k->code;
      else if (w[1].size() == 1 && std::isgraph(static_cast<unsigned char>(w[1][0])))
        c.a = typed_key(w[1][0]);
      else if (w[1].size() == 6 && w[1][0] == '0' && w[1][1] == 'x' &&
               w[1].find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        c.a = int(std::stoul(w[1].substr(2), nullptr, 16));
      else
        return fail("unknown key " + w[1]);
      // Code 0 is what the keyboard reads when no key waits: queued, it
      // would stand before every later key unseen.
      if (c.a == 0) return fail("key 0x0000 is no key");
      out.push_back(c);
    } else if (op == "shot") {
      if (w.size() != 2) return fail("shot takes a name");
      for (char ch : w[1])
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
          return fail("a shot name is letters, digits, - and _");
      c.kind = ScriptCommand::Shot;
      c.name = w[1];
      out.push_back(c);
    } else if (op == "seed") {
      if (!out.empty()) return fail("seed must come first");
      if (w.size() != 2 || !parse_int(w[1], c.a, 0, 2000000000))
        return fail("seed takes a number of seconds");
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

std::string script_move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y);
}

std::string script_button(int button, bool down) {
  return std::string(down ? "press " : "release ") + button_name(button);
}

std::string script_key(int code) {
  code &= 0xFFFF;
  for (const NamedKey& k : kNamedKeys)
    if (code == k.code) return std::string("key ") + k.name;
  // A character only where reading it back gives the same key.
  const char c = char(code & 0xFF);
  if (c > 32 && c < 127 && c != '#' && typed_key(c) == code) return std::string("key ") + c;
  char hex[16];
  std::snprintf(hex, sizeof hex, "key 0x%04X", code);
  return hex;
}

void ScriptRecorder::begin(std::uint32_t seed, const std::string& comment) {
  if (!comment.empty()) out_ << "# " << comment << "\n";
  out_ << "seed " << seed << "\n";
  out_.flush();
}

void ScriptRecorder::input(std::uint32_t t, const std::string& line) {
  if (t > last_) out_ << "wait " << (t - last_) << "\n";
  last_ = t;
  out_ << line << "\n";
  out_.flush();
}

void ScriptRecorder::end() {
  out_ << "wait 500\n";
  out_.flush();
}
