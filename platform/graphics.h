// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing library the game is written against: 640 x 480 pixels,
// 16 palette colours, one global drawing state, in the manner of the
// old Borland graphics library. Everything is clipped to the screen.
#include <cstddef>

enum COLORS {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};

enum fill_patterns {
  EMPTY_FILL = 0,
  SOLID_FILL = 1,
  LINE_FILL,
  LTSLASH_FILL,
  SLASH_FILL,
  BKSLASH_FILL,
  LTBKSLASH_FILL,
  HATCH_FILL,
  XHATCH_FILL,
  INTERLEAVE_FILL = 9,
  WIDE_DOT_FILL = 10,
  CLOSE_DOT_FILL = 11
};

enum line_styles {
  SOLID_LINE = 0,
  DOTTED_LINE = 1,
  CENTER_LINE = 2,
  DASHED_LINE = 3,
  USERBIT_LINE = 4
};
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2 };
enum { HORIZ_DIR = 0 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1 };

enum { DETECT = 0 };

// The linked stroked font, handed to registerbgifont at start-up.
struct LinkedFont;
extern const LinkedFont triplex_font;

// Enters graphics mode, or, while it is on, clears the screen and restores
// every drawing default.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
// Leaves graphics mode: the screen becomes the text console.
void closegraph();
// Back to graphics mode after closegraph, with the screen and drawing state
// as they were when it closed.
void restoregraph();
bool graphics_on();
int registerbgifont(const LinkedFont* font);

int getmaxx();
int getmaxy();

void cleardevice();
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);

void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);

void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void rectangle(int left, int top, int right, int bottom);
// points: num_points (x, y) pairs, joined in order.
void drawpoly(int num_points, const int* points);
void bar(int left, int top, int right, int bottom);
void fillellipse(int x, int y, int xradius, int yradius);
void arc(int x, int y, int stangle, int endangle, int radius);
void floodfill(int x, int y, int border);

void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void outtext(const char* textstring);
void outtextxy(int x, int y, const char* textstring);
int textwidth(const char* textstring);
int textheight(const char* textstring);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
