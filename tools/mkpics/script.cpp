// SPDX-License-Identifier: GPL-3.0-or-later
// Running a picture's drawing description: one command a line.
#include "tools/mkpics/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "tools/mkpics/canvas.h"

namespace {

// Interprets a picture source line by line and draws into an indexed canvas. draw_source loads the
// lines into a Runner, whose run splits each into words and hands them to a structure command or
// to shape. shape checks the arguments against kCommands and passes them on to draw. Macros
// re-enter run with a larger offset, while a paste re-enters draw_source with a canvas of its own.
// A failure anywhere sets err and returns false up the whole chain. In this table the position is
// the colour number, so "red" is 4.
const char* const kColourNames[16] = {"black",    "blue",         "green",      "cyan",
                                      "red",      "magenta",      "brown",      "lightgray",
                                      "darkgray", "lightblue",    "lightgreen", "lightcyan",
                                      "lightred", "lightmagenta", "yellow",     "white"};

// Argument kinds: c colour, x / y a coordinate (moved by the macro offset),
// n a plain number, s a quoted string, p any number of x y pairs.
const std::map<std::string, std::string> kCommands = {
    {"rect", "cxyxy"},  {"frame", "cxyxyn"}, {"round", "cxyxyn"}, {"disc", "cxynn"},
    {"ring", "cxynnn"}, {"arc", "cxynnnnn"}, {"pie", "cxynnnn"},  {"poly", "cp"},
    {"line", "cnp"},    {"text", "cxyns"},   {"ctext", "cxyns"},  {"flood", "cxy"},
    {"swap", "ccxyxy"}, {"edge", "cnxyxy"},  {"rim", "ccnxyxy"},  {"mirror", "xx"},
};

// The number travels with the text, so a fault inside a macro's body is reported at the line where
// it was written, not where it was used.
struct Line {
  int no;
  std::string text;
};

// State of one source file's run. The references belong to draw_source's caller or its locals and
// must outlive the Runner; nested macro runs share the macros, the canvas and the started flag,
// but a pasted file gets a fresh Runner and sees none of them.
struct Runner {
  const std::string& path;
  const Font& font;
  std::vector<Line> lines;
  std::map<std::string, std::vector<Line>> macros;
  Drawn& out;
  std::string& err;
  bool started = false;

  bool fail(int no, const std::string& why) {
    err = path + ":" + std::to_string(no) + ": " + why;
    return false;
  }

  // Cuts a line into words; only an unclosed quote makes it fail. A '#' starts a comment only
  // where a word could start, so `a#b` stays one word, and inside quotes it is plain text. Quoted
  // words lose their quotes and may hold blanks.
  static bool split(const std::string& text, std::vector<std::string>& words, bool& quoted_last) {
    words.clear();
    quoted_last = false;
    for (std::size_t i = 0; i < text.size();) {
      if (std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
      } else if (text[i] == '#') {
        break;
      } else if (text[i] == '"') {
        std::size_t e = text.find('"', i + 1);
        if (e == std::string::npos) return false;
        words.push_back(text.substr(i + 1, e - i - 1));
        quoted_last = true;
        i = e + 1;
      } else {
        std::size_t e = i;
        while (e < text.size() && !std::isspace(static_cast<unsigned char>(text[e]))) ++e;
        words.push_back(text.substr(i, e - i));
        i = e;
      }
    }
    return true;
  }

  // The whole word must be consumed: "12" passes, "12px" and the empty word do not.
  static bool number(const std::string& w, double& v) {
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    return !w.empty() && end && *end == '\0';
  }

  // Names are tried first, then whole numbers from 0 to 15, so "yellow" and "14" give the same
  // colour.
  static bool colour(const std::string& w, int& c) {
    for (int i = 0; i < 16; ++i)
      if (w == kColourNames[i]) {
        c = i;
        return true;
      }
    double v;
    if (!number(w, v) || v != int(v) || v < 0 || v > 15) return false;
    c = int(v);
    return true;
  }

  // Returns 0 to 15 for a pixel, 'c' being 12. The two negative results differ: -1 skips the cell,
  // -2 makes grid fail.
  static int grid_value(char ch) {
    if (ch == '.') return 0;
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch == '-') return -1;  // leaves what is there
    return -2;
  }

  // Where a command stands: its line's words, the list it is in (a macro's
  // body or a grid's rows follow it there and move `i` on) and the offset.
  struct Step {
    const std::vector<Line>& ls;
    // A reference to run's own loop counter: macro and grid leave it on their closing line, and
    // run's increment then steps past that line.
    std::size_t& i;
    const std::vector<std::string>& w;
    bool quoted;
    double dx, dy;
    int depth;
    int no() const { return ls[i].no; }
  };
  using Command = bool (Runner::*)(Step&);

  // Has to succeed before any other command, since it creates the canvas they draw on. Limits are
  // tested before the sizes are cut to whole numbers, so a raw picture 256.5 wide is refused.
  bool picture(Step& s) {
    const std::vector<std::string>& w = s.w;
    double pw, ph;
    if (started || w.size() != 4 || !number(w[2], pw) || !number(w[3], ph) || pw < 1 || ph < 1 ||
        pw > 1024 || ph > 1024)
      return fail(s.no(), "picture NAME WIDTH HEIGHT, once, first");
    const std::string& n = w[1];
    if (n.size() < 5 || (n.substr(n.size() - 4) != ".dat" && n.substr(n.size() - 4) != ".bmp"))
      return fail(s.no(), "the picture's name ends in .dat or .bmp");
    if (n.substr(n.size() - 4) == ".dat" && (pw > 256 || ph > 255))
      return fail(s.no(), "a raw picture is at most 256 x 255");
    out.name = n;
    out.pic = Indexed(int(pw), int(ph));
    started = true;
    return true;
  }

  // Stores the body without running it; a later macro of the same name replaces it. Faults in the
  // body, such as an unclosed quote, therefore show up only when the macro is used.
  bool macro(Step& s) {
    // Kept before the counter moves: without an endmacro the counter ends past the list, where
    // s.no() would read out of range.
    const int no = s.no();
    if (s.w.size() != 2) return fail(no, "macro NAME");
    std::vector<Line> body;
    for (++s.i; s.i < s.ls.size(); ++s.i) {
      std::vector<std::string> mw;
      bool q;
      split(s.ls[s.i].text, mw, q);
      if (!mw.empty() && mw[0] == "endmacro") break;
      body.push_back(s.ls[s.i]);
    }
    if (s.i == s.ls.size()) return fail(no, "macro without endmacro");
    macros[s.w[1]] = body;
    return true;
  }

  bool use(Step& s) {
    const std::vector<std::string>& w = s.w;
    double ux, uy;
    if (w.size() != 4 || !number(w[2], ux) || !number(w[3], uy))
      return fail(s.no(), "use NAME DX DY");
    auto m = macros.find(w[1]);
    if (m == macros.end()) return fail(s.no(), "unknown macro " + w[1]);
    // Offsets add up: a use at 10 5 inside a macro itself used at 100 20 draws at 110 25. The
    // depth grows with each level, which is what ends a macro that uses itself.
    return run(m->second, s.dx + ux, s.dy + uy, s.depth + 1);
  }

  // Another source's picture, enlarged by a whole factor; its zero pixels
  // leave the canvas as it is.
  bool paste(Step& s) {
    const std::vector<std::string>& w = s.w;
    double px, py, ps;
    if (w.size() != 5 || !number(w[2], px) || !number(w[3], py) || !number(w[4], ps) || ps < 1 ||
        ps != int(ps))
      return fail(s.no(), "paste FILE X Y FACTOR");
    // The depth is shared with macros and carried into the pasted file, so files that paste each
    // other stop here.
    if (s.depth > 4) return fail(s.no(), "pastes nested too deep");
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, leaving an empty
    // directory.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    Drawn other;
    std::string why;
    if (!draw_source(dir + w[1], font, other, why, s.depth + 1)) return fail(s.no(), why);
    int f = int(ps);
    // Each source pixel becomes a square of f by f. With factor 3 and a left edge of 10, source
    // column 2 fills columns 16 to 18.
    for (int y = 0; y < other.pic.h; ++y)
      for (int x = 0; x < other.pic.w; ++x)
        if (int v = other.pic.at(x, y))
          fill_rect(out.pic, int(px + s.dx) + x * f, int(py + s.dy) + y * f,
                    int(px + s.dx) + x * f + f - 1, int(py + s.dy) + y * f + f - 1, v);
    return true;
  }

  // Rows are taken raw, not through split, so a blank or '#' in a row is a bad character and an
  // empty line still counts as a row. Only a line that is exactly "end" closes the grid.
  bool grid(Step& s) {
    const std::vector<std::string>& w = s.w;
    const int no = s.no();
    double gx, gy, gs = 1;
    if ((w.size() != 3 && w.size() != 4) || !number(w[1], gx) || !number(w[2], gy) ||
        (w.size() == 4 && (!number(w[3], gs) || gs < 1)))
      return fail(no, "grid X Y [BLOCK]");
    int row = 0;
    for (++s.i; s.i < s.ls.size() && s.ls[s.i].text != "end"; ++s.i, ++row) {
      const std::string& r = s.ls[s.i].text;
      for (int col = 0; col < int(r.size()); ++col) {
        int v = grid_value(r[col]);
        if (v == -2) return fail(s.ls[s.i].no, std::string("bad grid character '") + r[col] + "'");
        if (v < 0) continue;
        // Both the corner and the block size are cut to whole pixels first. At X 10 with block 4,
        // column 3 covers 22 to 25.
        int x0 = int(gx + s.dx) + col * int(gs), y0 = int(gy + s.dy) + row * int(gs);
        fill_rect(out.pic, x0, y0, x0 + int(gs) - 1, y0 + int(gs) - 1, v);
      }
    }
    if (s.i == s.ls.size()) return fail(no, "grid without end");
    return true;
  }

  // The drawing commands, their arguments read by kCommands' signature.
  bool shape(Step& s) {
    const std::vector<std::string>& w = s.w;
    const std::string& cmd = w[0];
    const int no = s.no();
    auto sig = kCommands.find(cmd);
    if (sig == kCommands.end()) return fail(no, "unknown command " + cmd);
    // Collects colours and numbers in signature order, which fixes the indices draw uses: for rim,
    // a[0] and a[1] are colours, a[2] the plain number and a[3] to a[6] the corners. Points and
    // text are kept apart.
    std::vector<double> a;
    std::vector<Pt> pts;
    std::string str;
    std::size_t k = 1;
    for (char kind : sig->second) {
      if (kind == 'p') {
        // The points take all remaining words, at least two pairs. In `line red 2 0 0 10 5`, k is
        // 3 and four words are left, giving two points.
        if ((w.size() - k) % 2 != 0 || w.size() - k < 4)
          return fail(no, "points come in x y pairs");
        for (; k < w.size(); k += 2) {
          Pt p;
          if (!number(w[k], p.x) || !number(w[k + 1], p.y)) return fail(no, "bad point");
          pts.push_back({p.x + s.dx, p.y + s.dy});
        }
        continue;
      }
      if (k >= w.size()) return fail(no, "too few arguments for " + cmd);
      const std::string& arg = w[k++];
      if (kind == 'c') {
        int c;
        if (!colour(arg, c)) return fail(no, "bad colour " + arg);
        a.push_back(c);
      } else if (kind == 's') {
        // k has already moved past this word, so equality with the size means it was the last one.
        if (!s.quoted || k != w.size()) return fail(no, "the text comes last, in quotes");
        str = arg;
      } else {
        double v;
        if (!number(arg, v)) return fail(no, "bad number " + arg);
        a.push_back(v + (kind == 'x' ? s.dx : kind == 'y' ? s.dy : 0));
      }
    }
    if (k != w.size()) return fail(no, "too many arguments for " + cmd);
    return draw(no, cmd, a, pts, str);
  }

  // Runs the lines until the end of the list, with the offset (dx, dy).
  bool run(const std::vector<Line>& ls, double dx, double dy, int depth) {
    static const std::map<std::string, Command> kStructure = {
        {"picture", &Runner::picture}, {"macro", &Runner::macro}, {"use", &Runner::use},
        {"paste", &Runner::paste},     {"grid", &Runner::grid},
    };
    // Stops runaway recursion; an empty macro body has no line to name, hence the 0.
    if (depth > 8) return fail(ls.empty() ? 0 : ls[0].no, "macros nested too deep");
    for (std::size_t i = 0; i < ls.size(); ++i) {
      std::vector<std::string> w;
      bool quoted = false;
      if (!split(ls[i].text, w, quoted)) return fail(ls[i].no, "unclosed quote");
      if (w.empty()) continue;
      if (!started && w[0] != "picture") return fail(ls[i].no, "the first command is picture");
      auto c = kStructure.find(w[0]);
      Step s{ls, i, w, quoted, dx, dy, depth};
      if (!(this->*(c == kStructure.end() ? &Runner::shape : c->second))(s)) return false;
    }
    return true;
  }

  // Relies on shape having checked the argument count, as it indexes a without looking. A new
  // command needs an entry in kCommands and a branch here; with the entry alone it would succeed
  // and draw nothing.
  bool draw(int no, const std::string& cmd, const std::vector<double>& a,
            const std::vector<Pt>& pts, const std::string& str) {
    Indexed& p = out.pic;
    const int c = int(a.empty() ? 0 : a[0]);
    // Rounds to the nearest pixel, halves away from zero, so 2.5 becomes 3. The round and slanted
    // shapes take the unrounded values instead.
    auto i = [&](std::size_t n) { return int(std::lround(a[n])); };
    if (cmd == "rect")
      fill_rect(p, i(1), i(2), i(3), i(4), c);
    else if (cmd == "frame")
      frame_rect(p, i(1), i(2), i(3), i(4), i(5), c);
    else if (cmd == "round")
      fill_round_rect(p, a[1], a[2], a[3], a[4], a[5], c);
    else if (cmd == "disc")
      fill_ellipse(p, a[1], a[2], a[3], a[4], c);
    else if (cmd == "ring")
      ellipse_band(p, a[1], a[2], a[3], a[4], a[5], 0, 0, c);
    else if (cmd == "arc")
      ellipse_band(p, a[1], a[2], a[3], a[4], a[5], a[6], a[7], c);
    else if (cmd == "pie")
      fill_sector(p, a[1], a[2], a[3], a[4], a[5], a[6], c);
    else if (cmd == "poly")
      fill_polygon(p, pts, c);
    else if (cmd == "line")
      for (std::size_t k = 0; k + 1 < pts.size(); ++k) thick_line(p, pts[k], pts[k + 1], a[1], c);
    else if (cmd == "flood")
      flood(p, i(1), i(2), c);
    else if (cmd == "swap")
      recolour(p, i(2), i(3), i(4), i(5), c, i(1));
    else if (cmd == "edge")
      edge(p, i(2), i(3), i(4), i(5), i(1), -1, c);
    else if (cmd == "rim")
      edge(p, i(3), i(4), i(5), i(6), i(2), i(1), c);
    else if (cmd == "mirror") {
      // The columns left of the middle of x0..x1, mirrored onto the right.
      int x0 = i(0), x1 = i(1);
      // For 10..15 this copies 10 to 15, 11 to 14 and 12 to 13; for 10..14 column 12 is the middle
      // and stays. As x0 + k is below x1 - k, the two tests keep both columns on the canvas.
      for (int y = 0; y < p.h; ++y)
        for (int k = 0; x0 + k < x1 - k; ++k)
          if (x0 + k >= 0 && x1 - k < p.w) p.at(x1 - k, y) = p.at(x0 + k, y);
    } else if (cmd == "text" || cmd == "ctext") {
      bool ok = true;
      std::u32string t = utf8_to_u32(str, ok);
      int width = 0;
      if (!ok || !text_width(font, t, i(3), width))
        return fail(no, "a character of \"" + str + "\" has no glyph");
      // For ctext the given x is the middle: a width of 31 at x 100 starts at 85.
      int x = cmd == "ctext" ? i(1) - width / 2 : i(1);
      draw_text(p, font, t, x, i(2), i(3), c);
    }
    return true;
  }
};

}  // namespace

bool draw_source(const std::string& path, const Font& font, Drawn& out, std::string& err,
                 int depth) {
  std::ifstream in(path);
  if (!in) {
    err = path + ": cannot open";
    return false;
  }
  Runner r{path, font, {}, {}, out, err};
  std::string text;
  for (int no = 1; std::getline(in, text); ++no) {
    // Files with CR LF endings would otherwise fail in grids, where "end" is compared exactly and
    // each character is a pixel.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    r.lines.push_back({no, text});
  }
  if (!r.run(r.lines, 0, 0, depth)) return false;
  // Reached by a source holding only blank lines and comments, which runs without a fault.
  if (!r.started) {
    err = path + ": no picture command";
    return false;
  }
  return true;
}
