// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running task shows, copied out as it changes so that tests can
// play the task through the mouse and keys like a child who looks at the
// screen. The game itself never reads these.
#include "tasks/kiskep.h"

struct PictureTaskView {
  bool active = false;        // between the set-up and the return
  int kepszam = 0, ossz = 0;  // holes; pieces on screen
  kiskep k[6]{};
  int emekep = 7;   // the lifted piece, 7 for none
  int igy_all = 0;  // the lifted piece's shown orientation
  int akcio = 0, johelyen = 0;
  int mennyi[6]{};
};

struct TextTaskView {
  bool active = false;
  int textek = 0, valasztott = 0;  // texts in the file; the one shown
  int ty = 0;                      // the text cursor's row after the text
  int koc[2][2]{};                 // the gaps
  int innen[2][2]{};               // the tray slots
  int ezt = -1, kesz = 0, akcio = 0;
};

struct CountyTaskView {
  bool active = false;
  int i = 0;               // the county, 1..19
  int celx = 0, cely = 0;  // its place on the screen
  int szel = 0, mag = 0;   // its picture's size
  int kix = 0, kiy = 0;    // where its image is drawn now
  int j = 0;               // left clicks
};

extern PictureTaskView picture_task_view;
extern TextTaskView text_task_view;
extern CountyTaskView county_task_view;
