// SPDX-License-Identifier: GPL-3.0-or-later
// The result screen and the help page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "backends/headless/headless.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/testing.h"
#include "screens/eredmeny.h"
#include "screens/info.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"
#include "tools/common/bmp4.h"

namespace {

TEST(EredmenyErtekek, FollowTheTable) {
  struct Case {
    int lepes, min;
    Ertekek want;
  } cases[] = {
      {50, 50, {50, 100, 496, 0}}, {3, 2, {2, 66, 336, 2}},     {40, 45, {40, 100, 496, 0}},
      {7, 0, {0, 0, 16, 4}},       {100, 89, {89, 89, 443, 1}}, {100, 90, {90, 90, 448, 0}},
      {100, 79, {79, 79, 395, 2}}, {100, 80, {80, 80, 400, 1}}, {100, 59, {59, 59, 299, 3}},
      {100, 60, {60, 60, 304, 2}}, {100, 39, {39, 39, 203, 4}}, {100, 40, {40, 40, 208, 3}},
      {0, 0, {0, 100, 496, 0}},  // no division by zero
  };
  for (const Case& c : cases) {
    Ertekek e = eredmeny_ertekek(c.lepes, c.min);
    EXPECT_EQ(e.min, c.want.min) << c.lepes << "/" << c.min;
    EXPECT_EQ(e.szazalek, c.want.szazalek) << c.lepes << "/" << c.min;
    EXPECT_EQ(e.t, c.want.t) << c.lepes << "/" << c.min;
    EXPECT_EQ(e.verdict, c.want.verdict) << c.lepes << "/" << c.min;
  }
}

// A data directory with a solid red bicycle and a small result picture.
RunOptions fixture() {
  std::string dir = make_temp_dir("result");
  Indexed bike(65, 34, RED);
  write_bytes(dir + "/pirbicaj.dat", encode_raw(bike));
  write_bytes(dir + "/fine.bmp", encode_bmp4(Indexed(8, 8, GREEN)));
  Indexed man(4, 6, YELLOW);
  write_bytes(dir + "/man.dat", encode_raw(man));
  RunOptions o;
  o.data_dir = dir;
  return o;
}

TEST(Eredmeny, TheBicycleRidesToThePercentageAndTheRestStaysAsItWas) {
  RunResult r = run_script(
      "wait 5000\nclick 300 300\nwait 100\n", [] { eredmeny(3, 2); }, fixture());
  ASSERT_TRUE(r.returned);
  const int t = 336;
  for (int y = 265; y <= 294; ++y) {  // the scale's thick tick begins at 295
    for (int x = 13; x < t; ++x) ASSERT_EQ(getpixel(x, y), 0u) << x << "," << y;
    for (int x = t; x <= t + 64; ++x) ASSERT_EQ(getpixel(x, y), unsigned(RED)) << x << "," << y;
    ASSERT_EQ(getpixel(t + 65, y), 0u);
  }
  // The yellow label starts at the bicycle's right edge.
  int min_x = 640;
  for (int y = 310; y < 345; ++y)
    for (int x = 0; x < 640; ++x)
      if (getpixel(x, y) == YELLOW) min_x = std::min(min_x, x);
  EXPECT_GE(min_x, t + 64);
  EXPECT_LE(min_x, t + 64 + 4);
  EXPECT_EQ(getpixel(300, 300), unsigned(WHITE));  // the scale
}

// The report as it reads: every line's ink is the ink of the whole line
// written at its place, its numbers in light red, the brown around them; the
// label beside the bicycle and the prompt likewise.
TEST(Eredmeny, ReportReadsAsWritten) {
  const struct {
    int lepes, min;
    const char *clicks, *least, *pct_red, *pct_rest, *label;
  } cases[] = {
      {3, 2, "3", "2", "66%", "-os teljesítmény."_cp, "66%"},
      {50, 50, "50", "50", "100%", "-os teljesítmény."_cp, "100%"},
      {40, 45, "40", "40", "100%", "-os teljesítmény."_cp, "100%"},
      {7, 0, "7", "0", "0%", "-os teljesítmény."_cp, "00%"},
      {1234, 1000, "1234", "1000", "81%", "-os teljesítmény."_cp, "81%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lepes << "/" << c.min);
    RunResult r = run_script(
        "wait 5000\nclick 300 300\nwait 100\n",
        [&] {
          eredmeny(c.lepes, c.min);
          const auto screen = std::make_unique<Framebuffer>(platform_framebuffer());
          const struct {
            int y;
            const char *before, *red, *after;
          } lines[] = {
              {50, "  Sikeresen teljesítetted a felada-"_cp, "", ""},
              {80, "tot, hősünk eljutott a biciklijéhez."_cp, "", ""},
              {110, "  Összesen "_cp, c.clicks, " alkalommal"},
              {140, "nyomtad meg az egered gombjait,", "", ""},
              {170, "míg "_cp, c.least, " is elegendő lett volna."_cp},
              {200, "  Ez ", c.pct_red, c.pct_rest},
          };
          settextjustify(LEFT_TEXT, TOP_TEXT);
          for (const auto& l : lines) {
            SCOPED_TRACE(l.y);
            settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
            cleardevice();
            setcolor(BROWN);
            outtextxy(275, l.y, (std::string(l.before) + l.red + l.after).c_str());
            const int red0 = 275 + textwidth(l.before), red1 = red0 + textwidth(l.red);
            int reds = 0;
            for (int y = l.y; y < l.y + 30; ++y)
              for (int x = 275; x <= 628; ++x) {
                const unsigned got = screen->px[y][x];
                ASSERT_EQ(got != 0, getpixel(x, y) != 0) << x << "," << y;
                if (got == LIGHTRED) {
                  ++reds;
                  ASSERT_TRUE(x >= red0 && x <= red1) << x << "," << y;
                } else if (got != 0) {
                  ASSERT_EQ(got, unsigned(BROWN)) << x << "," << y;
                  ASSERT_FALSE(x > red0 && x < red1) << x << "," << y;
                }
              }
            EXPECT_EQ(reds > 0, *l.red != 0);
          }
          // The yellow label at the bicycle's right edge, over the white "100%".
          const int t = eredmeny_ertekek(c.lepes, c.min).t;
          cleardevice();
          setcolor(YELLOW);
          outtextxy(t + 64, 310, c.label);
          for (int y = 300; y < 355; ++y)
            for (int x = 0; x < 640; ++x)
              ASSERT_EQ(screen->px[y][x] == YELLOW, getpixel(x, y) == YELLOW)
                  << "label " << x << "," << y;
          cleardevice();
          setcolor(BROWN);
          settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
          outtextxy(500, 460, "Kattints egyet!");
          for (int y = 455; y < 469; ++y)
            for (int x = 400; x < 629; ++x)
              ASSERT_EQ(screen->px[y][x], getpixel(x, y)) << "prompt " << x << "," << y;
        },
        fixture());
    EXPECT_TRUE(r.returned);
  }
}

TEST(Eredmeny, WithoutABufferTheBicycleStaysAtTheStart) {
  RunResult r = run_script(
      "wait 2000\nclick 300 300\nwait 100\n",
      [] {
        platform_fail_allocations(true);
        eredmeny(3, 2);
        platform_fail_allocations(false);
      },
      fixture());
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(getpixel(13, 265), unsigned(RED));
  EXPECT_EQ(getpixel(336, 280), 0u);
}

TEST(Eredmeny, CountsAboveNineHundredNinetyNineAreShownWhole) {
  RunResult r = run_script(
      "wait 5000\nclick 300 300\nwait 100\n", [] { eredmeny(1234, 1000); }, fixture());
  ASSERT_TRUE(r.returned);
  // "  Összesen 1234 alkalommal" is one digit wider than with 234.
  int right_1234 = 0;
  for (int y = 110; y < 135; ++y)
    for (int x = 275; x < 640; ++x)
      if (getpixel(x, y) == LIGHTRED) right_1234 = std::max(right_1234, x);
  run_script(
      "wait 5000\nclick 300 300\nwait 100\n", [] { eredmeny(234, 100); }, fixture());
  int right_234 = 0;
  for (int y = 110; y < 135; ++y)
    for (int x = 275; x < 640; ++x)
      if (getpixel(x, y) == LIGHTRED) right_234 = std::max(right_234, x);
  EXPECT_GT(right_1234, right_234 + 5);
}

// The verdict's colour changes at most three times a second, and a click
// still ends the screen at once.
TEST(Eredmeny, VerdictFlickersSlowlyAndTheClickIsSeenAtOnce) {
  std::vector<std::uint32_t> changes;
  std::vector<int> seen;
  const std::uint32_t press_at = 9000;
  auto look = [&](std::uint32_t now) {
    const Framebuffer& f = platform_framebuffer();
    int colour = -1;
    for (int y = 360; y < 400 && colour < 0; ++y)
      for (int x = 250; x < 390; ++x)
        if (f.px[y][x]) {
          colour = f.px[y][x];
          break;
        }
    if (now > 3000 && (seen.empty() || seen.back() != colour)) {
      if (!seen.empty()) changes.push_back(now);  // the first sample is no change
      seen.push_back(colour);
    }
  };
  Player p;
  p.wait(press_at).press(BUTTON_LEFT);
  RunResult r = run_player(
      watched(p, look), [] { eredmeny(3, 2); }, fixture());
  ASSERT_TRUE(r.returned);
  EXPECT_LE(r.end_ms, press_at + 20);
  ASSERT_GT(changes.size(), 4u);
  for (std::size_t i = 3; i < changes.size(); ++i)
    EXPECT_GE(changes[i] - changes[i - 3], 1000u) << i << ": at " << changes[i];
}

// The bicycle takes a while to ride to its place: a click made meanwhile,
// quick or held, is not the answer to "Kattints egyet!".
TEST(Eredmeny, AClickWhileTheBicycleRidesDoesNotEndIt) {
  for (const char* early :
       {"wait 100\nclick 300 300\n", "wait 100\npress left\nwait 3000\nrelease left\n"}) {
    std::uint32_t ended = 0;
    RunResult r = run_script(
        std::string(early) + "wait 4000\nclick 300 300\nwait 100\n",
        [&] {
          eredmeny(50, 50);
          ended = platform_now();
        },
        fixture());
    ASSERT_TRUE(r.returned) << early;
    EXPECT_GE(ended, 4000u) << early;
  }
}

TEST(Eredmeny, LeavesTheThickLineForTheBoard) {
  RunResult r = run_script(
      "wait 3000\nclick 300 300\nwait 100\n",
      [] {
        eredmeny(3, 2);
        setcolor(WHITE);
        line(100, 420, 200, 420);
        EXPECT_EQ(getpixel(150, 419), unsigned(WHITE));
        EXPECT_EQ(getpixel(150, 421), unsigned(WHITE));
      },
      fixture());
  EXPECT_TRUE(r.returned);
}

TEST(Info, HelpLinesFitTheInnerFrame) {
  RunResult r = run_script(
      "wait 1000\nclick 300 300\nwait 100\n", [] { info(default_hero()); }, fixture());
  ASSERT_TRUE(r.returned);
  // Nothing brown outside the inner frame's text area.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (getpixel(x, y) == BROWN) {
        ASSERT_GE(x, 20) << y;
        ASSERT_LT(x, 630) << y;
        ASSERT_GE(y, 45);
        ASSERT_LT(y, 470);
      }
}

TEST(Info, LineThreeGoesOnInTheColoursOfTheFields) {
  RunResult r = run_script(
      "wait 1000\nclick 300 300\nwait 100\n", [] { info(default_hero()); }, fixture());
  ASSERT_TRUE(r.returned);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  int d = textheight("A") + 7;
  int y0 = 45 + 3 * d, y1 = y0 + d - 2;
  auto first_x = [&](int c) {
    for (int x = 0; x < 640; ++x)
      for (int y = y0; y < y1; ++y)
        if (getpixel(x, y) == unsigned(c)) return x;
    return -1;
  };
  int red = first_x(RED), green = first_x(GREEN), yellow = first_x(YELLOW), blue = first_x(BLUE);
  ASSERT_GT(red, 20);
  EXPECT_LT(red, green);
  EXPECT_LT(green, yellow);
  EXPECT_LT(yellow, blue);
}

TEST(Info, TheHeroStandsInTheCornerWithHisName) {
  ember man = default_hero();
  man.nev = "ABC";
  man.haj = RED;  // the fixture's figure is all "hair" in its top rows
  RunResult r = run_script(
      "wait 1000\nclick 300 300\nwait 100\n", [&] { info(man); }, fixture());
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(getpixel(580, 44), unsigned(RED));
  int white = 0;
  for (int y = 50; y < 58; ++y)
    for (int x = 560; x < 610; ++x) white += getpixel(x, y) == WHITE;
  EXPECT_GT(white, 10);
}

// Under the hero in the real figure's corner, a long name keeps clear of
// help line 2 (to x 548) and of the frame (from x 629): only the first
// letters that fit are drawn, centred as a short name is.
TEST(Info, ALongNameShowsOnlyTheLettersThatFitBesideTheHelpText) {
  int mennyx = 0, mennyy = 0;
  {
    std::FILE* f = std::fopen((std::string(ZUBO_DATA_DIR) + "/man.dat").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    mennyx = std::fgetc(f);
    mennyy = std::fgetc(f);
    std::fclose(f);
  }
  const int cx = 580 + mennyx / 2, top = 44 + mennyy;
  const std::string names[] = {"ABC", "ABCDEFGHI", "ABCDEFGHIJ", "ABCDEFGHIJKL",
                               std::string(29, 'W')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ember man = default_hero();
    man.nev = name.c_str();
    man.polo = GREEN;  // white only in the name
    Framebuffer seen{};
    RunResult r = run_script("wait 1000\nclick 300 300\nwait 100\n", [&] {
      info(man);
      seen = platform_framebuffer();
    });
    ASSERT_TRUE(r.returned);
    // The longest start of the name whose pixels stay inside, drawn alone.
    Framebuffer want{};
    run_script("", [&] {
      settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
      settextjustify(CENTER_TEXT, TOP_TEXT);
      setcolor(WHITE);
      for (std::size_t k = name.size() + 1; k-- > 0;) {
        cleardevice();
        outtextxy(cx, top, name.substr(0, k).c_str());
        bool inside = true;
        for (int y = top; y < top + 8; ++y)
          for (int x = 0; x < 640; ++x)
            if (getpixel(x, y) == WHITE && (x <= 548 || x >= 629)) inside = false;
        if (inside) break;
      }
      want = platform_framebuffer();
    });
    int wrong = 0, white = 0;
    for (int y = top; y < top + 8; ++y)
      for (int x = 540; x < 640; ++x) {
        wrong += (seen.px[y][x] == WHITE) != (want.px[y][x] == WHITE);
        white += seen.px[y][x] == WHITE;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(white, 0);
  }
}

// Only a press made once the page is drawn ends it: a click made while it
// is drawn, quick or still held, is not an answer.
TEST(Info, AClickMadeWhileItIsDrawnDoesNotEndIt) {
  for (const char* early :
       {"press left\nwait 1\nrelease left\n", "press left\nwait 200\nrelease left\n"}) {
    std::uint32_t drawn = 0;
    RunResult r = run_script(
        std::string(early) + "wait 1000\nclick 300 300\nwait 100\n",
        [&] {
          info(default_hero());
          drawn = platform_now();
        },
        fixture());
    ASSERT_TRUE(r.returned) << early;
    EXPECT_GE(drawn, 1000u) << early;
  }
}

TEST(Info, AnyButtonEndsItAndKeysDoNothing) {
  for (const char* b : {"left", "right", "middle"}) {
    std::string script =
        std::string("wait 500\nkey esc\nkey a\nwait 500\nclick 10 10 ") + b + "\nwait 100\n";
    RunResult r = run_script(
        script, [] { info(default_hero()); }, fixture());
    EXPECT_TRUE(r.returned) << b;
    EXPECT_GE(r.end_ms, 1000u) << b;
  }
}

// The times the game woke to look for input.
class WakeLog : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::vector<std::uint32_t> wakes;
  void pump(InputSink& sink, std::uint32_t until_ms) override {
    HeadlessBackend::pump(sink, until_ms);
    wakes.push_back(now_ms());
  }
};

// Drawn once, the page sleeps between its readings: after its first second
// it wakes at most ten times a second, and a click still ends it at once.
TEST(Info, WaitingItWakesAtMostTenTimesASecondAndAClickEndsItAtOnce) {
  for (std::uint32_t click : {5000u, 5678u}) {
    SCOPED_TRACE(click);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parse_script("wait " + std::to_string(click) + "\nclick 300 300\nwait 100\n",
                             commands, error));
    auto backend = std::make_unique<WakeLog>(std::make_unique<ScriptInput>(commands, nullptr), 1);
    const std::vector<std::uint32_t>& wakes = backend->wakes;
    PlatformOptions po;
    po.data_dir = fixture().data_dir;
    platform_start(std::move(backend), po);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    registerbgifont(&triplex_font);
    info(default_hero());
    EXPECT_GE(platform_now(), click);
    EXPECT_LE(platform_now(), click + 17);
    for (std::uint32_t s = 1000; s + 1000 <= click; s += 1000) {
      const auto n = std::count_if(wakes.begin(), wakes.end(),
                                   [s](std::uint32_t t) { return t >= s && t < s + 1000; });
      EXPECT_LE(n, 10) << "second from " << s;
      EXPECT_GE(n, 9) << "second from " << s;
    }
    platform_stop();
  }
}

}  // namespace
