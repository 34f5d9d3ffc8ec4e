// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen: its frame, what a click on it opens, and the
// record it hands back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "settings/valt.h"
#include "tests/settings/settings_support.h"

using namespace settings_test;

namespace {

class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override { reset_colours(); }
};

void expect_same(const ember& a, const ember& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.hol, b.hol);
  EXPECT_EQ(a.haj, b.haj);
  EXPECT_EQ(a.polo, b.polo);
  EXPECT_EQ(a.naci, b.naci);
  EXPECT_EQ(a.nev, b.nev);
  EXPECT_EQ(a.koci, b.koci);
  EXPECT_EQ(a.feladat, b.feladat);
  EXPECT_EQ(a.katt, b.katt);
}

TEST_F(SettingsScreen, OkAtOnceReturnsTheRecordUnchanged) {
  const ember e = odd_hero();
  Visit r = run_settings(settings_ok(), e);
  ASSERT_TRUE(r.result.returned);
  expect_same(r.man, e);
}

// Clicks on the screen that must not open anything; the OK that follows
// must still end the screen with the record as it was.
struct QuietClick {
  const char* what;
  int x, y;
};
const QuietClick quiet_clicks[] = {
    {"dotted margin between the lower boxes", 405, 300},
    {"dotted margin below the clothes box", 100, 436},
    {"left of the OK rectangle", 199, 460},
    {"above the instructions", 320, 12},
};

TEST_F(SettingsScreen, ClicksOutsideTheBoxesDoNothing) {
  for (const QuietClick& c : quiet_clicks) {
    SCOPED_TRACE(c.what);
    const ember e = odd_hero();
    Visit r = run_settings(click(c.x, c.y) + "shot after\n" + settings_ok(), e);
    ASSERT_TRUE(r.result.returned);
    expect_same(r.man, e);
    // No editor drew its keyboard, figure or mark.
    const Framebuffer& fb = shot(r.result, "after");
    EXPECT_EQ(count(fb, RED, 13, 63, 627, 197), 0);
    EXPECT_EQ(count(fb, RED, 13, 213, 627, 427), 0);
  }
}

TEST_F(SettingsScreen, TheOkRectangleReachesBeyondTheEllipse) {
  const ember e = odd_hero();
  Visit r = run_settings(click(202, 442), e);
  ASSERT_TRUE(r.result.returned);
  expect_same(r.man, e);
}

// Where a click opens which editor: the keyboard's cells are red, the
// colour buttons red, the dice mark red.
struct EditorClick {
  const char* what;
  int x, y;
  int rx0, ry0, rx1, ry1;  // where the editor's red must show
  const char* leave;       // the editor's own OK
};

TEST_F(SettingsScreen, EachBoxOpensItsEditor) {
  const std::string name_ok = key(KEY_OK), colours_ok = clothes_ok(), dice_done = dice_ok();
  const EditorClick cases[] = {
      {"name box", 320, 100, 20, 80, 619, 139, name_ok.c_str()},
      {"instruction lines", 320, 25, 20, 80, 619, 139, name_ok.c_str()},
      {"name rectangle's top edge", 10, 20, 20, 80, 619, 139, name_ok.c_str()},
      {"clothes box", 100, 300, 200, 250, 260, 360, colours_ok.c_str()},
      {"clothes box corner", 400, 430, 200, 250, 260, 360, colours_ok.c_str()},
      {"dice box", 500, 300, 570, 374, 585, 390, dice_done.c_str()},
      {"dice box corner", 410, 210, 570, 374, 585, 390, dice_done.c_str()},
  };
  for (const EditorClick& c : cases) {
    SCOPED_TRACE(c.what);
    ember e = odd_hero();
    e.koci = 3;
    Visit r = run_settings(click(c.x, c.y) + "shot editor\n" + c.leave + settings_ok(), e);
    ASSERT_TRUE(r.result.returned);
    EXPECT_GT(count(shot(r.result, "editor"), RED, c.rx0, c.ry0, c.rx1, c.ry1), 0);
  }
}

TEST_F(SettingsScreen, FrameBoxesAndDottedFill) {
  Visit r = run_settings("shot screen\n" + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "screen");
  // Thick dark grey lines: frame, name box, clothes box, dice box.
  for (auto [x, y] : {std::pair{1, 300},
                      {638, 300},
                      {320, 6},
                      {320, 478},
                      {10, 100},
                      {630, 100},
                      {320, 60},
                      {320, 200},
                      {9, 300},
                      {400, 300},
                      {205, 210},
                      {205, 430},
                      {410, 300},
                      {630, 300},
                      {520, 430}})
    EXPECT_EQ(fb.px[y][x], DARKGRAY) << x << "," << y;
  // The margins are dotted: some dark grey, some black.
  EXPECT_GT(count(fb, DARKGRAY, 402, 250, 408, 400), 0);
  EXPECT_GT(count(fb, BLACK, 402, 250, 408, 400), 0);
  EXPECT_GT(count(fb, DARKGRAY, 20, 432, 190, 438), 0);
  // The insides stay black apart from the pictures.
  EXPECT_EQ(count(fb, DARKGRAY, 20, 70, 620, 190), 0);
  EXPECT_EQ(count(fb, DARKGRAY, 20, 220, 390, 420), 0);
  EXPECT_EQ(count(fb, DARKGRAY, 420, 220, 620, 420), 0);
}

TEST_F(SettingsScreen, PicturesAtTheirCorners) {
  Visit r = run_settings("shot screen\n" + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "screen");
  // Each stand-in is a 4 x 4 white block; upright pictures start a row below
  // their corner.
  EXPECT_EQ(count(fb, WHITE, 13, 61, 16, 64), 16);
  EXPECT_EQ(count(fb, WHITE, 10, 214, 13, 217), 16);
  EXPECT_EQ(count(fb, WHITE, 413, 214, 416, 217), 16);
}

TEST_F(SettingsScreen, InstructionsInEightPixelCellsWithTheirLetters) {
  Visit r = run_settings("shot screen\n" + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "screen");
  const Box first = bounds(fb, YELLOW, 0, 20, 639, 27);
  ASSERT_FALSE(first.empty());
  EXPECT_GE(first.x0, 80);
  EXPECT_LE(first.x1, 80 + 480 - 1);
  const Box second = bounds(fb, YELLOW, 0, 31, 639, 37);
  ASSERT_FALSE(second.empty());
  EXPECT_GE(second.x0, 96);
  EXPECT_LE(second.x1, 96 + 448 - 1);
  // The ő of "főhős" and "megfelelő" carry their double acute in their own
  // cells' top rows: two marks side by side; nothing stands above the lines.
  for (auto [x, y] : {std::pair{224, 20}, std::pair{240, 20}, std::pair{360, 30}}) {
    int marks = 0;
    for (int i = x; i < x + 8; ++i) marks += fb.px[y][i] == YELLOW && fb.px[y][i - 1] != YELLOW;
    EXPECT_EQ(marks, 2) << x << "," << y;
  }
  EXPECT_EQ(count(fb, YELLOW, 0, 18, 639, 19), 0);
  // The OK ellipse: dark grey inside, with its yellow letters.
  EXPECT_EQ(fb.px[455][232], DARKGRAY);
  EXPECT_EQ(fb.px[455][408], DARKGRAY);
  EXPECT_GT(count(fb, YELLOW, 260, 442, 380, 468), 20);
}

// The OK button's letters, the acute of É too, stand inside its outline
// with a dark grey row between.
TEST_F(SettingsScreen, OkLettersStayInsideTheButtonsOutline) {
  Visit r = run_settings("shot screen\n" + settings_ok(), odd_hero());
  ASSERT_TRUE(r.result.returned);
  const Framebuffer& fb = shot(r.result, "screen");
  auto outline = std::make_unique<Framebuffer>();
  run_script("wait 1", [&] {
    cleardevice();
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, DARKGRAY);
    fillellipse(320, 455, 100, 13);
    *outline = platform_framebuffer();
  });
  int letters = 0;
  for (int y = 436; y <= 474; ++y)
    for (int x = 215; x <= 425; ++x) {
      if (fb.px[y][x] != YELLOW || outline->px[y][x] == YELLOW) continue;
      ++letters;
      EXPECT_EQ(outline->px[y][x], DARKGRAY) << x << "," << y << " outside the button";
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          EXPECT_NE(outline->px[y + dy][x + dx], YELLOW) << x << "," << y << " on the outline";
    }
  EXPECT_GT(letters, 60);
}

TEST_F(SettingsScreen, NameColoursAndDiceTogether) {
  ember e;
  e.nev = "Manó"_cp;
  Visit r = run_settings(name_colours_dice(), e);
  ASSERT_TRUE(r.result.returned);
  EXPECT_STREQ(r.man.nev, "A_B");
  EXPECT_EQ(r.man.nev, neve);
  EXPECT_EQ(r.man.haj, 15);
  EXPECT_EQ(r.man.polo, 1);
  EXPECT_EQ(r.man.naci, 8);
  EXPECT_EQ(r.man.koci, 1);
  // The rest of the record is untouched.
  EXPECT_EQ(r.man.x, 20);
  EXPECT_EQ(r.man.hol, 0);
}

// The same with the game's own pictures: nothing of the result depends on
// what they show.
TEST_F(SettingsScreen, NameColoursAndDiceWithTheGamePictures) {
  ember e;
  e.nev = "Manó"_cp;
  Visit r = run_settings(name_colours_dice(), e, RunOptions{});
  ASSERT_TRUE(r.result.returned);
  EXPECT_STREQ(r.man.nev, "A_B");
  EXPECT_EQ(r.man.haj, 15);
  EXPECT_EQ(r.man.polo, 1);
  EXPECT_EQ(r.man.naci, 8);
  EXPECT_EQ(r.man.koci, 1);
}

// Each editor's OK, held down: the boxes are redrawn with the cursor at
// (320, 200), in the name rectangle, and the held button must not open the
// name editor there. The screen's OK must then still end it.
TEST_F(SettingsScreen, AHeldEditorOkDoesNotReopenTheNameEditor) {
  auto held = [](int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) +
           "\npress left\nwait 900\nrelease left\nwait 250\n";
  };
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"name editor", open_name() + held(key_x(KEY_OK) + 15, 125)},
      {"colour editor", open_clothes() + held(325, 310)},
      {"dice selector", open_dice() + held(607, 342)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Visit r = run_settings(c.script + "shot back\n" + settings_ok(), odd_hero());
    ASSERT_TRUE(r.result.returned);
    EXPECT_EQ(count(shot(r.result, "back"), RED, 20, 80, 619, 139), 0);
  }
}

// The boxes are drawn with the cursor put at (320, 200), inside the name
// rectangle: a press there without moving opens the name editor, and the
// cursor is back there when the editor closes.
TEST_F(SettingsScreen, TheCursorWaitsInTheNameRectangle) {
  auto at = std::make_shared<std::vector<std::pair<int, int>>>();
  auto keyboard = std::make_shared<bool>(false);
  auto record = [at] { at->push_back({platform_mouse_x(), platform_mouse_y()}); };
  Player p;
  p.until([] { return platform_mouse_state().shown; }).call(record);
  p.press(1).wait(30).release(1).wait(250);
  p.call([keyboard] { *keyboard = platform_mouse_state().min_y == 80; });
  p.script(key(KEY_OK)).call(record).script(settings_ok());
  Visit r = run_settings(p, odd_hero());
  ASSERT_TRUE(r.result.returned);
  EXPECT_TRUE(*keyboard);
  ASSERT_EQ(at->size(), 2u);
  EXPECT_EQ((*at)[0], std::make_pair(320, 200));
  EXPECT_EQ((*at)[1], std::make_pair(320, 200));
  EXPECT_STREQ(r.man.nev, "Pötyi"_cp);
}

// Greying: each editor leaves its own box bright and dims the other two.
// The stand-in pictures are white outlines with a 4 x 4 block in the
// top-left corner: the name box's covers x 13..626, y 61..197, the clothes
// box's x 10..397, y 214..427 and the dice box's x 413..627, y 214..427.
struct Expect {
  int x0, y0, x1, y1, colour;
};
struct GreyCase {
  const char* what;
  std::string open, leave;
  std::vector<Expect> expect;  // every pixel of each rectangle
};

TEST_F(SettingsScreen, EachEditorGreysTheOtherBoxes) {
  const GreyCase cases[] = {
      {"name editor",
       open_name(),
       key(KEY_OK),
       {{13, 61, 626, 61, WHITE},  // above the cleared name box
        {13, 62, 16, 62, WHITE},
        {13, 63, 16, 64, BLACK},    // cleared for the keyboard
        {10, 214, 10, 427, WHITE},  // left of the greyed area
        {10, 214, 11, 217, WHITE},
        {12, 214, 397, 214, DARKGRAY},  // the clothes picture's edges
        {12, 427, 397, 427, DARKGRAY},
        {397, 214, 397, 427, DARKGRAY},
        {12, 215, 13, 217, DARKGRAY},
        {413, 214, 627, 214, DARKGRAY},  // the dice picture's edges
        {413, 427, 627, 427, DARKGRAY},
        {413, 214, 413, 427, DARKGRAY},
        {627, 214, 627, 427, DARKGRAY}}},
      {"colour editor",
       open_clothes(),
       clothes_ok(),
       {{13, 61, 626, 61, WHITE},  // the greying starts at row 62
        {13, 62, 13, 197, DARKGRAY},
        {626, 62, 626, 197, DARKGRAY},
        {13, 197, 626, 197, DARKGRAY},
        {13, 62, 16, 64, DARKGRAY},
        {10, 214, 10, 427, WHITE},  // on the frame, left of the cleared box
        {10, 214, 13, 217, WHITE},
        {397, 214, 397, 427, WHITE},  // right of the cleared box
        {14, 427, 396, 427, WHITE},   // below it
        {413, 214, 627, 214, DARKGRAY},
        {413, 427, 627, 427, DARKGRAY},
        {627, 214, 627, 427, DARKGRAY}}},
      {"dice selector",
       open_dice(),
       dice_ok(),
       {{13, 61, 626, 61, WHITE},
        {13, 62, 16, 64, DARKGRAY},
        {13, 197, 626, 197, DARKGRAY},
        {10, 214, 10, 427, WHITE},
        {10, 214, 11, 217, WHITE},
        {12, 214, 397, 214, DARKGRAY},
        {12, 427, 397, 427, DARKGRAY},
        {397, 214, 397, 427, DARKGRAY},
        {413, 214, 627, 214, WHITE},  // the choice picture's own edges
        {627, 214, 627, 427, WHITE},
        {413, 214, 416, 217, WHITE}}},
  };
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Visit r = run_settings(c.open + "shot editor\n" + c.leave + "shot back\n" + settings_ok(),
                           odd_hero());
    ASSERT_TRUE(r.result.returned);
    const Framebuffer& fb = shot(r.result, "editor");
    for (const Expect& e : c.expect)
      EXPECT_EQ(count(fb, e.colour, e.x0, e.y0, e.x1, e.y1), (e.x1 - e.x0 + 1) * (e.y1 - e.y0 + 1))
          << "at " << e.x0 << "," << e.y0 << " colour " << e.colour;
    // Back on the screen every box shows its picture again.
    const Framebuffer& back = shot(r.result, "back");
    EXPECT_EQ(count(back, WHITE, 13, 61, 16, 64), 16);
    EXPECT_EQ(count(back, WHITE, 10, 214, 13, 217), 16);
    EXPECT_EQ(count(back, WHITE, 413, 214, 416, 217), 16);
  }
}

// What one visit sets is what the next visit starts from; a visit that
// opens no editor hands the record back as it came.
TEST_F(SettingsScreen, SettingsLastFromVisitToVisit) {
  ember e;
  e.nev = "Manó"_cp;
  Player p;
  p.script(open_name() + key(KEY_B) + key(KEY_I) + key(KEY_OK) + open_clothes());
  colour_click(p, 0);
  colour_click(p, 0);
  colour_ok(p);
  p.script(open_dice() + dice(2) + dice_ok() + settings_ok());
  Visit first = run_settings(p, e);
  ASSERT_TRUE(first.result.returned);
  EXPECT_STREQ(first.man.nev, "BI");
  EXPECT_EQ(first.man.haj, 1);
  EXPECT_EQ(first.man.koci, 2);

  Visit again = run_settings(settings_ok(), first.man);
  ASSERT_TRUE(again.result.returned);
  expect_same(again.man, first.man);
  EXPECT_STREQ(again.man.nev, "BI");

  // The colour editor starts from the colours chosen last time and shows
  // the figure in them; leaving it at once keeps them.
  Visit colours = run_settings(open_clothes() + "shot figure\n" + clothes_ok() + settings_ok(), e);
  ASSERT_TRUE(colours.result.returned);
  EXPECT_EQ(colours.man.haj, 1);
  EXPECT_EQ(colours.man.polo, 15);
  EXPECT_EQ(colours.man.naci, 7);
  EXPECT_EQ(shot(colours.result, "figure").px[HAJ_PONT_Y][HAJ_PONT_X], 1);

  // The name editor starts from an empty name line; OK on it keeps the
  // name typed the visit before.
  Visit name = run_settings(open_name() + key(KEY_OK) + settings_ok(), first.man);
  ASSERT_TRUE(name.result.returned);
  EXPECT_STREQ(name.man.nev, "BI");
  EXPECT_EQ(name.man.haj, 1);
}

}  // namespace
