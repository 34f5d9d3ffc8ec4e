// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks under a finger: a carried piece hangs by its middle and drops
// where its picture lies, within the finger's tolerance; a finger's drag
// takes with its press and drops with its lift. The mouse's rules are the
// other tests' business and stay as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/task_view.h"
#include "tests/tasks/task_fixtures.h"
#include "tests/tasks/task_player.h"

namespace {

const std::string& pictures() {
  static const std::string dir = task_fixture_dir("finger-pictures");
  return dir;
}

const std::string& with_text() {
  static const std::string dir = [] {
    std::string d = task_fixture_dir("finger-text");
    write_file(d + "/text.txt",
               "Egyszer volt, hol nem volt, volt egyszer egy\n"
               "kicsi ember, aki egy piros biciklirol almodott.\n"
               "Minden nap dobott a kockaval,\n"
               "es lepett egyet-kettot a tablan,\n"
               "amig el nem erte a biciklit.@");
    return d;
  }();
  return dir;
}

enum Kind { FIGURES = 0, COUNTY = 1, TEXT = 2, ANIMALS = 3 };
const char* kind_name(int k) {
  static const char* names[] = {"figures", "county", "text", "animals"};
  return names[k];
}

// Waits until the task of `kind` has a piece on the pointer (`carrying`)
// or a piece to choose, then runs fn. The county is both from the start.
Player::Step when(int kind, bool carrying, std::function<void(Player&)> fn) {
  return [kind, carrying, fn](Player& pl) {
    const TextTaskView& t = text_task_view;
    const PictureTaskView& f = picture_task_view;
    bool ready = kind == COUNTY ? county_task_view.active
                 : kind == TEXT ? t.active && (carrying ? t.ezt >= 0 : t.ezt == -1)
                                : f.active && (carrying ? f.emekep != 7 : f.emekep == 7);
    if (!ready) return pl.again();
    fn(pl);
  };
}

// Takes piece 0 (or the first square) with a press of the current source.
void take_first(Player& p, int kind) {
  if (kind == TEXT) {
    const TextTaskView& v = text_task_view;
    p.click(v.innen[0][0] + 10, v.innen[0][1] + 10);
  } else if (kind != COUNTY) {
    const kiskep& k = picture_task_view.k[0];
    p.click(k.x + 20, k.y + 20);
  }
}

// A lifted picture piece turned to its hole's orientation (by the finger's
// long presses, right clicks to the game); returns the turns.
int turn_right(Player& p, int kind) {
  if (kind == COUNTY || kind == TEXT) return 0;
  const kiskep& k = picture_task_view.k[picture_task_view.emekep];
  int t = turns_needed(picture_task_view.igy_all, k.allas);
  for (int i = 0; i < t; ++i) p.click_here(BUTTON_RIGHT, 40);
  return t;
}

struct Placed {
  bool placed = false;
  int clicks = 0;
};

// The task's state once the drop has been taken in.
Placed look(int kind) {
  Placed o;
  if (kind == COUNTY) {
    o.placed = !county_task_view.active;
    o.clicks = county_task_view.j;
  } else if (kind == TEXT) {
    o.placed = text_task_view.kesz == 1;
    o.clicks = text_task_view.akcio;
  } else {
    o.placed = picture_task_view.k[0].kesz == IGAZ;
    o.clicks = picture_task_view.akcio;
  }
  return o;
}

// Ends what is left: a square put back is taken again (its wait hears no
// Esc), a task still going is given up, a finished one's tick clicked away.
void finish(Player& p) {
  if (text_task_view.active && text_task_view.ezt == -1)
    take_first(p, TEXT);
  else if (text_task_view.active || county_task_view.active || picture_task_view.active)
    p.key(KEY_ESC);
  else
    p.click(320, 240);
}

TaskRun play(int kind, Player& pl) {
  const int feladat = kind;
  return play_task(pl, feladat, 45, 11, kind == TEXT ? with_text() : pictures());
}

struct Tap {
  int kind;
  int source;     // SOURCE_MOUSE or SOURCE_FINGER
  int tolerance;  // the finger's, in game pixels
  int dx, dy;     // from the place's middle
  bool placed;
};

std::vector<Tap> taps() {
  std::vector<Tap> v;
  for (int kind : {FIGURES, ANIMALS, COUNTY, TEXT}) {
    for (int t : {16, 27}) {
      v.push_back({kind, SOURCE_FINGER, t, 0, 0, true});
      v.push_back({kind, SOURCE_FINGER, t, t, t, true});
      v.push_back({kind, SOURCE_FINGER, t, -t, -t, true});
      v.push_back({kind, SOURCE_FINGER, t, t + 1, 0, false});
      v.push_back({kind, SOURCE_FINGER, t, 0, -t - 1, false});
    }
    // The mouse still drops by the corner: its middle is no place for it.
    v.push_back({kind, SOURCE_MOUSE, 16, 0, 0, false});
  }
  return v;
}

class FingerTap : public ::testing::TestWithParam<Tap> {};

// A tap takes the piece, the next tap near the middle of its place drops it.
TEST_P(FingerTap, DropsByThePicturesMiddleWithinTheTolerance) {
  const Tap c = GetParam();
  Placed after;
  int turns = 0;
  Player pl;
  pl.steps = {
      when(c.kind, false,
           [&](Player& p) {
             p.source(c.source, c.tolerance);
             take_first(p, c.kind);
           }),
      when(c.kind, true,
           [&](Player& p) {
             turns = turn_right(p, c.kind);
             int mx = 0, my = 0;
             place_middle(mx, my);
             p.click(mx + c.dx, my + c.dy);
           }),
      [&](Player& p) {
        after = look(c.kind);
        p.key(KEY_ESC);
      },
  };
  pl.then = finish;
  play(c.kind, pl);
  EXPECT_EQ(after.placed, c.placed);
  // The taking click counts only in the text task; the drop always does.
  EXPECT_EQ(after.clicks, turns + 1 + (c.kind == TEXT ? 1 : 0));
  EXPECT_EQ(platform_blocks_outstanding(), 0u);
}

std::string tap_name(const ::testing::TestParamInfo<Tap>& i) {
  const Tap& c = i.param;
  auto n = [](int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); };
  return std::string(kind_name(c.kind)) + (c.source == SOURCE_MOUSE ? "_mouse" : "_finger") +
         std::to_string(c.tolerance) + "_" + n(c.dx) + "_" + n(c.dy);
}

INSTANTIATE_TEST_SUITE_P(Tasks, FingerTap, ::testing::ValuesIn(taps()), tap_name);

// A drag from the piece takes it, the piece follows the finger, and the
// lift drops it; the drag's press is no drop and no click of its own.
class FingerDrag : public ::testing::TestWithParam<int> {};

void drag(Player& p, int x0, int y0, int x1, int y1) {
  p.source(SOURCE_FINGER_DRAG);
  p.move(x0, y0);
  p.press(BUTTON_LEFT);
  p.wait(40);
  p.move((x0 + x1) / 2, (y0 + y1) / 2);
  p.wait(40);
  p.move(x1, y1);
  p.wait(40);
  p.release(BUTTON_LEFT);
  p.wait(150);
}

TEST_P(FingerDrag, TakesWithThePressAndDropsWithTheLift) {
  const int kind = GetParam();
  Placed after;
  int turns = 0;
  Player pl;
  // The text's square is taken by the drag itself; a picture piece is
  // tapped up and turned first (a dragging finger cannot turn it); the
  // county hangs on the pointer from the start.
  auto drop_by_drag = [&](Player& p) {
    turns = turn_right(p, kind);
    int mx = 0, my = 0;
    place_middle(mx, my);
    if (kind == COUNTY)
      drag(p, county_task_view.kix + 50, county_task_view.kiy + 30, mx + 3, my - 3);
    else
      drag(p, picture_task_view.k[0].x + 20, picture_task_view.k[0].y + 20, mx + 3, my - 3);
  };
  pl.steps = {
      when(kind, false,
           [&](Player& p) {
             if (kind == TEXT) {
               const TextTaskView& v = text_task_view;
               drag(p, v.innen[0][0] + 10, v.innen[0][1] + 10, v.koc[0][0] + 28, v.koc[0][1] + 22);
             } else if (kind == COUNTY) {
               drop_by_drag(p);
             } else {
               p.source(SOURCE_FINGER);
               take_first(p, kind);
             }
           }),
      [&](Player& p) {
        if (kind == FIGURES || kind == ANIMALS) {
          if (picture_task_view.emekep == 7) return p.again();
          drop_by_drag(p);
        }
      },
      [&](Player& p) {
        after = look(kind);
        p.key(KEY_ESC);
      },
  };
  pl.then = finish;
  play(kind, pl);
  EXPECT_TRUE(after.placed) << kind_name(kind);
  EXPECT_EQ(after.clicks, turns + 1 + (kind == TEXT ? 1 : 0)) << kind_name(kind);
}

// The county hangs by its corner on the mouse and by its middle under a
// finger.
TEST(FingerCounty, HangsByItsMiddleUnderAFinger) {
  for (int source : {SOURCE_MOUSE, SOURCE_FINGER}) {
    CountyTaskView seen;
    Player pl;
    pl.steps = {when(COUNTY, false,
                     [&](Player& p) {
                       p.source(source);
                       p.move(300, 200);
                       p.wait(100);
                     }),
                [&](Player& p) {
                  seen = county_task_view;
                  p.key(KEY_ESC);
                }};
    play(COUNTY, pl);
    EXPECT_EQ(seen.kix, source == SOURCE_MOUSE ? 300 : 250) << source;
    EXPECT_EQ(seen.kiy, source == SOURCE_MOUSE ? 200 : 170) << source;
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, FingerDrag, ::testing::Values(FIGURES, ANIMALS, COUNTY, TEXT),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(kind_name(i.param));
                         });

}  // namespace
