// SPDX-License-Identifier: GPL-3.0-or-later
// What the Debian package says of itself: the machine-readable copyright file
// names every source with the licence it has, and the manual page the options
// the program takes.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "tests/support/headless_run.h"

namespace {

// One paragraph of the copyright file: each field's first line and the
// continuation lines after it.
struct Paragraph {
  // Keyed by field name without the colon; the value is "" when nothing follows the colon.
  std::map<std::string, std::string> first;
  // Lines keep their indent and end in a newline. A field without continuation lines has no key
  // here, so readers of a const Paragraph ask count() before at().
  std::map<std::string, std::string> rest;
};

std::vector<Paragraph> paragraphs(const std::string& text) {
  std::vector<Paragraph> out;
  std::istringstream in(text);
  std::string line, field;
  bool open = false;
  while (std::getline(in, line)) {
    // A blank line closes the paragraph but opens none; the next line with text does that, so
    // several blank lines in a row make no empty paragraphs.
    if (line.find_first_not_of(" \t") == std::string::npos) {
      open = false;
      continue;
    }
    if (!open) out.emplace_back(), open = true;
    if (line[0] == ' ' || line[0] == '\t') {
      out.back().rest[field] += line + "\n";
    } else {
      std::size_t colon = line.find(':');
      EXPECT_NE(colon, std::string::npos) << line;
      // EXPECT_NE reports and goes on, so the line has to be skipped here: with colon at npos,
      // colon + 1 would wrap to 0 and the whole line would become both name and value.
      if (colon == std::string::npos) continue;
      field = line.substr(0, colon);
      EXPECT_EQ(out.back().first.count(field), 0u) << "field given twice: " << field;
      std::size_t v = line.find_first_not_of(' ', colon + 1);
      // For "License: GPL-3+" the colon is at 7 and v is 9, which stores "GPL-3+" under "License".
      out.back().first[field] = v == std::string::npos ? "" : line.substr(v);
    }
  }
  return out;
}

// "a and b or c" -> {a, b, c}
std::vector<std::string> licence_names(const std::string& expr) {
  std::vector<std::string> names;
  std::istringstream in(expr);
  std::string w;
  while (in >> w)
    if (w != "and" && w != "or") names.push_back(w);
  return names;
}

// The list may start on the field's own line, on the lines below it, or run over both, so the two
// parts are joined and split at white space. Throws when the paragraph has no Files field; callers
// check that first.
std::vector<std::string> patterns(const Paragraph& p) {
  std::vector<std::string> out;
  std::istringstream in(p.first.at("Files") + " " +
                        (p.rest.count("Files") ? p.rest.at("Files") : ""));
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The source tree's files, relative to it, without the build folders.
std::vector<std::string> source_files() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  fs::path root = ZUBO_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string rel = fs::relative(it->path(), root).string();
    std::string leaf = it->path().filename().string();
    // Build and dot folders are skipped directly under the root, by prefix, so "build-debug" goes
    // too while a "build" deeper in the tree is kept. A node_modules folder is skipped at any
    // depth.
    if (it->is_directory() && ((it.depth() == 0 && (rel.rfind("build", 0) == 0 || rel[0] == '.')) ||
                               leaf == "node_modules")) {
      // Has to come before the loop's ++it, which would otherwise step into the folder.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) out.push_back(rel);
  }
  return out;
}

const std::string kCopyright = std::string(ZUBO_SOURCE_DIR) + "/tools/deb/copyright";

TEST(Copyright, EveryParagraphIsCompleteAndEveryLicenceHasItsText) {
  std::vector<Paragraph> ps = paragraphs(read_file(kCopyright));
  // Stops the test before ps[0] is read from an empty list.
  ASSERT_GT(ps.size(), 2u);
  EXPECT_EQ(ps[0].first["Format"],
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(ps[0].first["Upstream-Name"], "zuborekal");
  // Filled in two passes, because a Files paragraph may name a licence whose text stands further
  // down.
  std::set<std::string> with_text, used;
  for (std::size_t i = 1; i < ps.size(); ++i)
    if (!ps[i].first.count("Files")) {
      ASSERT_EQ(ps[i].first.count("License"), 1u)
          << "paragraph " << i << " is neither Files nor License";
      EXPECT_FALSE(ps[i].rest["License"].empty()) << "no text for " << ps[i].first["License"];
      EXPECT_TRUE(with_text.insert(ps[i].first["License"]).second)
          << ps[i].first["License"] << " twice";
    }
  for (std::size_t i = 1; i < ps.size(); ++i) {
    if (!ps[i].first.count("Files")) continue;
    const Paragraph& p = ps[i];
    EXPECT_EQ(p.first.count("Copyright"), 1u) << p.first.at("Files");
    ASSERT_EQ(p.first.count("License"), 1u) << p.first.at("Files");
    // Text inside the Files paragraph itself serves for every name in its License field.
    bool inline_text = p.rest.count("License") && !p.rest.at("License").empty();
    for (const std::string& n : licence_names(p.first.at("License"))) {
      used.insert(n);
      EXPECT_TRUE(inline_text || with_text.count(n))
          << n << " of " << p.first.at("Files") << " has no text";
    }
  }
  // The reverse check: a licence text that no Files paragraph names is left over.
  for (const std::string& n : with_text)
    EXPECT_TRUE(used.count(n)) << "licence " << n << " applies to nothing";
}

// A pattern that matches nothing names a file that moved or went away.
TEST(Copyright, EveryPatternMatchesFilesOfTheSourceTree) {
  std::vector<std::string> files = source_files();
  ASSERT_FALSE(files.empty());
  for (const Paragraph& p : paragraphs(read_file(kCopyright))) {
    if (!p.first.count("Files")) continue;
    for (const std::string& pat : patterns(p)) {
      bool any = false;
      for (const std::string& f : files) any = any || fnmatch(pat.c_str(), f.c_str(), 0) == 0;
      EXPECT_TRUE(any) << pat << " matches no file";
    }
  }
}

// The last paragraph that matches a file gives its licence.
std::string licence_of(const std::vector<Paragraph>& ps, const std::string& file) {
  std::string licence;
  for (const Paragraph& p : ps) {
    if (!p.first.count("Files")) continue;
    for (const std::string& pat : patterns(p))
      if (fnmatch(pat.c_str(), file.c_str(), 0) == 0) licence = p.first.at("License");
  }
  return licence;
}

TEST(Copyright, EachSourceAndWhatIsMadeOfItHasItsLicence) {
  std::vector<Paragraph> ps = paragraphs(read_file(kCopyright));
  // The licence is compared as the whole License line, so "public-domain and Bolkhovityanov" must
  // stand in that order.
  struct Case {
    const char* file;
    const char* licence;
  } cases[] = {
      {"data/src/animals/u1F408.png", "Apache-2.0"},
      {"data/a0.bmp", "Apache-2.0"},
      {"data/a19f.bmp", "Apache-2.0"},
      {"data/src/map/HU-BU.json", "public-domain"},
      {"data/hungary1.bmp", "public-domain"},
      {"data/m1.bmp", "public-domain"},
      {"data/m19.bmp", "public-domain"},
      {"data/src/fonts/rowmant.jhf", "hershey-license"},
      {"platform/fonts/triplex.inc", "hershey-license"},
      {"data/src/fonts/Lat2-VGA8.psf", "public-domain and Bolkhovityanov"},
      {"platform/fonts/font8x16.inc", "public-domain and Bolkhovityanov"},
      // ours: the drawings and texts, what is drawn from them, the lake's
      // outline, the program
      {"data/src/map/balaton.txt", "GPL-3+"},
      {"data/man.dat", "GPL-3+"},
      {"data/0.bmp", "GPL-3+"},
      {"data/fine.bmp", "GPL-3+"},
      {"data/text.txt", "GPL-3+"},
      {"data/sounds.dat", "GPL-3+"},
      {"data/icons/zuborekal-48.png", "GPL-3+"},
      {"app/main.cpp", "GPL-3+"},
  };
  for (const Case& c : cases) EXPECT_EQ(licence_of(ps, c.file), c.licence) << c.file;
}

// A source from another package needs its own paragraph; only our own
// sources and the licence texts fall under the game's.
TEST(Copyright, NoSourceFromAnotherPackageFallsUnderTheGamesOwn) {
  std::vector<Paragraph> ps = paragraphs(read_file(kCopyright));
  const char* const ours[] = {"data/src/pics/*",          "data/src/texts.txt",
                              "data/src/sounds.txt",      "data/src/speech.txt",
                              "data/src/map/balaton.txt", "data/src/animals/animals.txt",
                              "data/src/*/LICENSE*",      "data/src/*/*.copyright*"};
  // Counted so that the test fails, and does not pass idly, when the walk finds no sources under
  // data/src.
  int sources = 0;
  for (const std::string& f : source_files()) {
    if (f.rfind("data/src/", 0) != 0) continue;
    ++sources;
    bool own = false;
    for (const char* o : ours) own = own || fnmatch(o, f.c_str(), 0) == 0;
    if (!own) {
      EXPECT_NE(licence_of(ps, f), "GPL-3+")
          << f
          << ": give it a paragraph of its own in tools/deb/copyright, or list it here as ours";
    }
  }
  EXPECT_GT(sources, 40);
}

// Runs of spaces and line ends as one space.
std::string one_line(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A space is added just when the output has text that does not already end in one: "a\n  b"
    // becomes "a b", and leading blanks vanish. A blank run at the end leaves one space.
    bool space = c == ' ' || c == '\n';
    if (!space)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}

// Our own code and data are GPL-3.0-or-later, with the licence's text
// named where Debian keeps it.
TEST(Copyright, OurOwnFilesAreGplThreeOrLater) {
  std::vector<Paragraph> ps = paragraphs(read_file(kCopyright));
  // Both point into ps, which is why the loop below takes its paragraphs by reference; ps must not
  // change while they are in use.
  const Paragraph* all = nullptr;
  const Paragraph* gpl = nullptr;
  for (const Paragraph& p : ps) {
    if (p.first.count("Files") && p.first.at("Files") == "*") all = &p;
    if (!p.first.count("Files") && p.first.count("License") && p.first.at("License") == "GPL-3+")
      gpl = &p;
  }
  ASSERT_NE(all, nullptr) << "no Files: * paragraph";
  EXPECT_EQ(all->first.at("License"), "GPL-3+");
  ASSERT_NE(gpl, nullptr) << "no GPL-3+ licence paragraph";
  // The licence text is wrapped and indented in the file; folded to one line, a phrase is found
  // wherever its line breaks fall.
  std::string text = one_line(gpl->rest.at("License"));
  EXPECT_NE(text.find("either version 3 of the License, or (at your option) any later version"),
            std::string::npos);
  EXPECT_NE(text.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
  std::string copying = read_file(std::string(ZUBO_SOURCE_DIR) + "/COPYING");
  EXPECT_NE(copying.find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
  EXPECT_NE(copying.find("Version 3, 29 June 2007"), std::string::npos);
}

// The SPDX identifier a file of this licence carries: ours GPL-3.0-or-later,
// another package's its own names from the copyright file.
std::string spdx_of(const std::string& licence) {
  if (licence == "GPL-3+") return "GPL-3.0-or-later";
  // "public-domain and Bolkhovityanov" becomes "LicenseRef-public-domain AND
  // LicenseRef-Bolkhovityanov".
  std::string out;
  for (const std::string& n : licence_names(licence))
    out += (out.empty() ? "" : " AND ") + ("LicenseRef-" + n);
  return out;
}

// Every source file's first lines name its licence, and the name agrees
// with the copyright file.
TEST(Copyright, EverySourceFileCarriesItsSpdxLine) {
  std::vector<Paragraph> ps = paragraphs(read_file(kCopyright));
  auto is_source = [](const std::string& f) {
    // The length test comes first, as the subtraction in compare would wrap for a name shorter
    // than the extension.
    for (const char* ext : {".cpp", ".h", ".inc", ".sh", ".cmake", ".js", ".py", ".html", ".css"})
      if (f.size() > std::strlen(ext) &&
          f.compare(f.size() - std::strlen(ext), std::string::npos, ext) == 0)
        return true;
    // 15 is the length of "/CMakeLists.txt"; the slash keeps out names that merely end in
    // CMakeLists.txt, and the root's own file, which has no slash, is matched by itself.
    return f == "CMakeLists.txt" || (f.size() > 15 && f.ends_with("/CMakeLists.txt"));
  };
  int sources = 0;
  for (const std::string& f : source_files()) {
    if (!is_source(f)) continue;
    ++sources;
    std::istringstream in(read_file(std::string(ZUBO_SOURCE_DIR) + "/" + f));
    std::string line, found;
    // Three lines leave room for a line such as a script's #! before the identifier. Without one,
    // found stays empty and differs from the expected name.
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
      std::size_t at = line.find("SPDX-License-Identifier: ");
      if (at == std::string::npos) continue;
      // 25 is the length of the searched text with its trailing space, so found starts at the
      // identifier.
      found = line.substr(at + 25);
      std::size_t end = found.find(" -->");  // an HTML comment's end
      if (end != std::string::npos) found.erase(end);
      break;
    }
    EXPECT_EQ(found, spdx_of(licence_of(ps, f))) << f;
  }
  EXPECT_GT(sources, 250);
}

// The Hershey fonts' licence asks for these two lines with the font data.
TEST(Copyright, CarriesTheHersheyAcknowledgements) {
  std::string text = one_line(read_file(kCopyright));
  // The pieces are adjacent literals that join into two strings, each on one line to suit the
  // folded text.
  for (const char* ack :
       {"The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. "
        "National "
        "Bureau of Standards.",
        "The format of the Font data in this distribution was originally created by James Hurt, "
        "Cognition, "
        "Inc., 900 Technology Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt)."})
    EXPECT_NE(text.find(ack), std::string::npos) << ack;
}

// The "--name" words of a text (troff's "\-" read as "-").
std::set<std::string> options_in(const std::string& text) {
  std::string t;
  // Drops a backslash just before a dash, so "\-\-help" reads "--help"; other backslashes stay.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-')) t += text[i];
  std::set<std::string> out;
  // Tests the bound itself, so the scan below may run up to the end of the text.
  auto letter = [&](std::size_t i) { return i < t.size() && t[i] >= 'a' && t[i] <= 'z'; };
  for (std::size_t i = t.find("--"); i != std::string::npos; i = t.find("--", i + 2)) {
    if (!letter(i + 2)) continue;
    // Takes small letters and dashes; anything else ends the name, so "--name=X" gives "--name".
    std::size_t e = i + 2;
    while (letter(e) || (e < t.size() && t[e] == '-')) ++e;
    out.insert(t.substr(i, e - i));
  }
  return out;
}

// The options of --help are those of the manual page's OPTIONS section.
TEST(ManualPage, ListsEveryOptionOfTheProgram) {
  std::string page = read_file(std::string(ZUBO_DATA_DIR) + "/zuborekal.6");
  std::size_t from = page.find(".SH OPTIONS");
  ASSERT_NE(from, std::string::npos);
  // Searched from one past the heading so as not to find it again. If OPTIONS is the last section,
  // to is npos and substr stops at the end of the page.
  std::size_t to = page.find(".SH ", from + 1);
  // The option headers only: a .TP's next line.
  std::string headers;
  std::istringstream in(page.substr(from, to - from));
  std::string line;
  bool next = false;
  while (std::getline(in, line)) {
    if (next) headers += line + "\n";
    // Set after the line is handled, so it speaks of the next one. Description lines are left out,
    // where a mention of another option would count as its entry.
    next = line == ".TP";
  }
  std::set<std::string> help;
  std::istringstream usage(usage_text());
  while (std::getline(usage, line))
    if (line.rfind("  --", 0) == 0) {
      // Cut at the first double space after the indent, where the description begins: "  --name X
      // see --other" gives just --name. Without such a gap the whole line is read.
      std::set<std::string> o = options_in(line.substr(0, line.find("  ", 2)));
      help.insert(o.begin(), o.end());
    }
  // Two empty sets would be equal, so a help text whose layout no longer fits the parsing above
  // must fail here.
  ASSERT_GE(help.size(), 10u);
  // Equal sets check both ways: an option missing from the page fails, and so does one the program
  // no longer lists.
  EXPECT_EQ(options_in(headers), help);
  EXPECT_NE(page.find(".SH EXIT STATUS"), std::string::npos);
  EXPECT_NE(page.find(".SH FILES"), std::string::npos);
}

}  // namespace
