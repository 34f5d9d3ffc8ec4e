// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window: the picture's place and scale, pointer and key mapping,
// what a present repaints. The window tests run on SDL's dummy video
// driver, so no display is needed.
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_view.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/backends/sdl_window.h"

using namespace sdl_view;

namespace {

// ---- where the picture lies ----

struct FitCase {
  // The window's size goes in; the rest of a row is what fit_picture must answer.
  int w, h;
  FitMode mode;
  // Size of the scaled picture, then the place of its top left corner in the window. The offsets
  // go negative when the window is smaller than the picture.
  int pw, ph, off_x, off_y;
};

// Whole takes the largest whole factor that fits both ways, but at least 1: 1279 x 960 holds 640
// only once, so the left bar is (1279 - 640) / 2 = 319, rounded down. Fill takes any factor that
// keeps 4:3, again not below 1: 1366 x 768 is limited by its height, 768 * 4 / 3 = 1024 wide, with
// (1366 - 1024) / 2 = 171 at the left.
TEST(SdlViewport, AsLargeAsTheWindowTakesItCentredOnBlack) {
  const FitCase cases[] = {
      {640, 480, FitMode::Whole, 640, 480, 0, 0},        // exactly one picture
      {1280, 960, FitMode::Whole, 1280, 960, 0, 0},      // exactly two
      {1279, 960, FitMode::Whole, 640, 480, 319, 240},   // one pixel short of two: one, centred
      {1920, 1080, FitMode::Whole, 1280, 960, 320, 60},  // a wide desktop: bars left and right
      {1024, 768, FitMode::Whole, 640, 480, 192, 144},
      {2560, 1440, FitMode::Whole, 1920, 1440, 320, 0},
      {3840, 2160, FitMode::Whole, 2560, 1920, 640, 120},
      {600, 400, FitMode::Whole, 640, 480, -20, -40},  // smaller than the picture: never below 1
      {1366, 768, FitMode::Fill, 1024, 768, 171, 0},   // the display's height
      {1200, 900, FitMode::Fill, 1200, 900, 0, 0},     // a resized window, all of it
      {1279, 960, FitMode::Fill, 1279, 959, 0, 0},     // as wide as the window
      {1920, 1080, FitMode::Fill, 1440, 1080, 240, 0},
      {600, 400, FitMode::Fill, 640, 480, -20, -40},
  };
  for (const FitCase& c : cases) {
    PictureFit v = fit_picture(c.w, c.h, c.mode);
    // Names the row in a failure, since the table's rows share the same four checks.
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                             (c.mode == FitMode::Whole ? " whole" : " fill");
    EXPECT_EQ(v.w, c.pw) << what;
    EXPECT_EQ(v.h, c.ph) << what;
    EXPECT_EQ(v.off_x, c.off_x) << what;
    EXPECT_EQ(v.off_y, c.off_y) << what;
  }
}

// The mapping must round down, not towards zero. With the picture at 320 and a factor of 2, window
// column 319 is half a screen pixel to the left; cut towards zero it would become column 0 and a
// click on the black bar would hit the picture. At 1024 x 768 the factor is 1.6 and a window
// pixel's middle decides: column 174 is 3.5 / 1.6 = 2.19, so screen column 2.
TEST(SdlViewport, WindowPointsOutsideThePictureMapOutsideTheScreen) {
  struct {
    PictureFit v;
    // A window point and the screen pixel it must map to, which may lie outside 0..639 and 0..479.
    int wx, wy, sx, sy;
  } cases[] = {
      {{1280, 960, 320, 60}, 320, 60, 0, 0},  // first window pixel of the picture
      {{1280, 960, 320, 60}, 321, 61, 0, 0},  // still the same scaled pixel
      {{1280, 960, 320, 60}, 322, 62, 1, 1},
      {{1280, 960, 320, 60}, 319, 59, -1, -1},  // just left of / above: -1, not 0
      {{1280, 960, 320, 60}, 0, 0, -160, -30},
      {{1280, 960, 320, 60}, 1599, 1019, 639, 479},  // last window pixel of the picture
      {{1280, 960, 320, 60}, 1600, 1020, 640, 480},  // just right of / below
      {{1280, 960, 320, 60}, 1919, 1079, 799, 509},
      {{1024, 768, 171, 0}, 171, 0, 0, 0},  // full screen on 1366 x 768
      {{1024, 768, 171, 0}, 170, 767, -1, 479},
      {{1024, 768, 171, 0}, 174, 4, 2, 2},  // a window pixel shared by two: its middle
      {{1024, 768, 171, 0}, 1194, 767, 639, 479},
      {{1024, 768, 171, 0}, 1195, 768, 640, 480},
  };
  for (const auto& c : cases) {
    int sx, sy;
    window_to_screen(c.v, c.wx, c.wy, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.v.w << " at " << c.wx;
    EXPECT_EQ(sy, c.sy) << c.v.h << " at " << c.wy;
  }
}

// Putting the pointer on a screen pixel and reading it back must give that same pixel, or the
// pointer would creep by one on each round trip. The sizes mix whole factors with broken ones, and
// 1201 x 901 is not even exactly 4:3.
TEST(SdlViewport, WarpTargetMapsBackToTheSamePixel) {
  for (PictureFit v : {PictureFit{640, 480, 0, 0}, PictureFit{1280, 960, 320, 60},
                       PictureFit{1920, 1440, 5, 7}, PictureFit{2560, 1920, 640, 120},
                       PictureFit{1024, 768, 171, 0}, PictureFit{1201, 901, 3, 0}}) {
    // Both directions must have the same whole factor. For 1024 x 768 both divisions give 1, but
    // 1024 % 640 is 384, so it does not count as whole.
    const bool whole = v.w % SCREEN_W == 0 && v.w / SCREEN_W == v.h / SCREEN_H;
    const int k = v.w / SCREEN_W;
    // One loop covers both axes: s runs over the 640 columns, and s % SCREEN_H passes through all
    // 480 rows on the way.
    for (int s = 0; s < SCREEN_W; ++s) {
      int wx, wy, sx, sy;
      screen_to_window(v, s, s % SCREEN_H, wx, wy);
      window_to_screen(v, wx, wy, sx, sy);
      // An assertion that stops the test at the first wrong pixel, instead of one that could fail
      // 640 times for each size.
      ASSERT_EQ(sx, s) << v.w << "x" << v.h;
      ASSERT_EQ(sy, s % SCREEN_H) << v.w << "x" << v.h;
      // At a whole factor, the centre of the scaled pixel.
      if (whole) {
        // The distance from the scaled pixel's left edge: 0 at factor 1, 1 at factors 2 and 3, 2
        // at factor 4.
        EXPECT_EQ(wx - (v.off_x + s * k), k / 2);
      }
    }
  }
}

// ---- keys ----

TEST(SdlKeys, KeysAsTheBiosGivesThem) {
  // A code holds the key's scan code in its high byte and the character in its low byte: 0x1E61 is
  // the A key with 'a' (0x61). Shift and Caps Lock each turn the case and cancel each other, Ctrl
  // leaves the control character (0x01 for A), and Alt leaves 0. Ctrl+M and Enter share the low
  // byte 0x0D, so only the high byte tells the sound switch from Enter.
  struct {
    SDL_Scancode scan;
    // What the layout says the key means; for letters beyond ASCII this is the Unicode value,
    // which differs from the byte wanted in the code: 0xF6 comes out as 0x94.
    SDL_Keycode sym;
    int mod;
    // The whole 16-bit key code, or 0 when the press must give no key at all.
    int code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x011B},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0x1C0D},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 0x1C0D},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 0x3920},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 0x0E08},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, 0x0F09},
      {SDL_SCANCODE_A, SDLK_a, 0, 0x1E61},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 0x1E41},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x1E41},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 0x1E01},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, 0x1E00},
      {SDL_SCANCODE_Q, SDLK_q, 0, 0x1071},
      {SDL_SCANCODE_M, SDLK_m, 0, 0x326D},
      {SDL_SCANCODE_M, SDLK_m, KMOD_RCTRL, 0x320D},  // the sound switch
      {SDL_SCANCODE_Z, SDLK_z, 0, 0x2C7A},
      // A German or Hungarian layout: the key where Y sits on a US board
      // says 'z'; the BIOS gives the key's own scan code with the layout's letter.
      {SDL_SCANCODE_Y, SDLK_z, 0, 0x157A},
      // The Hungarian letters, in either case, on their keys of the layout.
      {SDL_SCANCODE_APOSTROPHE, 0xE1, 0, 0x28A0},
      {SDL_SCANCODE_APOSTROPHE, 0xE1, KMOD_LSHIFT, 0x288F},
      {SDL_SCANCODE_SEMICOLON, 0xE9, 0, 0x2782},
      {SDL_SCANCODE_SEMICOLON, 0xE9, KMOD_CAPS, 0x2790},
      {SDL_SCANCODE_NONUSBACKSLASH, 0xED, 0, 0x56A1},
      {SDL_SCANCODE_NONUSBACKSLASH, 0xED, KMOD_RSHIFT, 0x56D6},
      {SDL_SCANCODE_EQUALS, 0xF3, 0, 0x0DA2},
      {SDL_SCANCODE_EQUALS, 0xF3, KMOD_LSHIFT, 0x0DE0},
      {SDL_SCANCODE_0, 0xF6, 0, 0x0B94},
      {SDL_SCANCODE_0, 0xF6, KMOD_LSHIFT, 0x0B99},
      {SDL_SCANCODE_LEFTBRACKET, 0x151, 0, 0x1A8B},
      {SDL_SCANCODE_LEFTBRACKET, 0x151, KMOD_LSHIFT, 0x1A93},
      {SDL_SCANCODE_RIGHTBRACKET, 0xFA, 0, 0x1BA3},
      {SDL_SCANCODE_RIGHTBRACKET, 0xFA, KMOD_CAPS | KMOD_LSHIFT, 0x1BA3},
      {SDL_SCANCODE_RIGHTBRACKET, 0xFA, KMOD_LSHIFT, 0x1BE9},
      {SDL_SCANCODE_MINUS, 0xFC, 0, 0x0C81},
      {SDL_SCANCODE_MINUS, 0xFC, KMOD_LSHIFT, 0x0C9A},
      {SDL_SCANCODE_BACKSLASH, 0x171, 0, 0x2BFB},
      {SDL_SCANCODE_BACKSLASH, 0x171, KMOD_LSHIFT, 0x2B96},
      {SDL_SCANCODE_SEMICOLON, 0xE9, KMOD_LALT, 0x2700},
      {SDL_SCANCODE_1, SDLK_1, 0, 0x0231},
      {SDL_SCANCODE_0, SDLK_0, 0, 0x0B30},
      {SDL_SCANCODE_UP, SDLK_UP, 0, 0x4800},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 0x5000},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0x4B00},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0x4D00},
      {SDL_SCANCODE_F1, SDLK_F1, 0, 0x3B00},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 0x4838},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 0x4800},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0},  // a shift alone gives no key
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sdl_keys::bios_key(c.scan, c.sym, c.mod), c.code)
        << SDL_GetScancodeName(c.scan) << " mod " << c.mod;
}

// Repeating depends on the modifiers as well as on the key: M repeats as a letter but not with
// Ctrl, where each repeat would flip the sound again.
TEST(SdlKeys, AHeldKeyRepeatsButEscAndTheSoundSwitchDoNot) {
  EXPECT_FALSE(sdl_keys::key_repeats(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(sdl_keys::key_repeats(SDL_SCANCODE_M, KMOD_LCTRL));
  EXPECT_TRUE(sdl_keys::key_repeats(SDL_SCANCODE_M, 0));
  for (SDL_Scancode s : {SDL_SCANCODE_A, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_SPACE,
                         SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_RETURN})
    EXPECT_TRUE(sdl_keys::key_repeats(s)) << SDL_GetScancodeName(s);
}

// ---- what a present repaints ----

long covered(const std::vector<PixelBox>& rs, int x, int y) {
  // Counts the rectangles that hold the point. Both edges of a box belong to it, and a point in
  // two overlapping boxes counts twice, which is why the callers ask for at least 1.
  long n = 0;
  for (const PixelBox& r : rs) n += x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
  return n;
}

TEST(SdlPlan, NothingChangedSendsNothing) {
  CursorState c{true, 100, 100};
  EXPECT_TRUE(plan_update(DirtyRect{}, c, c).empty());
  // Where a hidden cursor stands is of no matter: its position may change without a repaint.
  CursorState hidden{false, 5, 5}, hidden_elsewhere{false, 300, 300};
  EXPECT_TRUE(plan_update(DirtyRect{}, hidden, hidden_elsewhere).empty());
}

TEST(SdlPlan, MovedCursorRepaintsOldAndNewPlace) {
  CursorState a{true, 100, 100}, b{true, 400, 300};
  // The arguments are the changed area, the cursor as last shown and the cursor to show now. Its
  // old place needs the picture back and its new place needs the shape, so both must be covered in
  // full.
  auto rs = plan_update(DirtyRect{}, a, b);
  for (CursorState c : {a, b})
    for (int j = 0; j < CURSOR_H; ++j)
      for (int i = 0; i < CURSOR_W; ++i) EXPECT_GE(covered(rs, c.x + i, c.y + j), 1);
  // Far apart: two small rectangles, not one spanning both.
  EXPECT_EQ(rs.size(), 2u);
  // The point halfway between the two places: a single box around both would hold it.
  EXPECT_EQ(covered(rs, 250, 200), 0);
}

// When the two places overlap, one box from the old left top to the new right bottom does it. The
// ends are inclusive, hence the - 1.
TEST(SdlPlan, CursorNearItsOldPlaceIsOneRectangle) {
  auto rs = plan_update(DirtyRect{}, CursorState{true, 100, 100}, CursorState{true, 102, 101});
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0].x0, 100);
  EXPECT_EQ(rs[0].y0, 100);
  EXPECT_EQ(rs[0].x1, 102 + CURSOR_W - 1);
  EXPECT_EQ(rs[0].y1, 101 + CURSOR_H - 1);
}

TEST(SdlPlan, HiddenAndShownCursorRepaintItsPlace) {
  CursorState on{true, 50, 60}, off{false, 50, 60};
  // Both directions need the same box: hiding puts the picture back there, showing draws the shape
  // there.
  for (auto rs : {plan_update(DirtyRect{}, on, off), plan_update(DirtyRect{}, off, on)}) {
    EXPECT_GE(covered(rs, 50, 60), 1);
    EXPECT_GE(covered(rs, 50 + CURSOR_W - 1, 60 + CURSOR_H - 1), 1);
  }
}

TEST(SdlPlan, ChangeUnderAStillCursorRedrawsTheWholeCursor) {
  CursorState c{true, 100, 100};
  DirtyRect d;
  d.add(95, 95, 101, 101);  // covers only the cursor's tip
  // The changed area overlaps the cursor in just 2 x 2 pixels, at 100 and 101 each way, yet the
  // plan must reach the cursor's far corner.
  auto rs = plan_update(d, c, c);
  EXPECT_GE(covered(rs, 100 + CURSOR_W - 1, 100 + CURSOR_H - 1), 1);
  DirtyRect away;
  away.add(300, 300, 310, 310);
  // A change away from a still cursor must leave it out; the one rectangle is the change itself.
  rs = plan_update(away, c, c);
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(covered(rs, 105, 105), 0);
}

TEST(SdlPlan, RectanglesAreClippedToTheScreen) {
  DirtyRect d;
  d.add(-10, -10, 700, 500);
  // One cursor with only 5 x 5 pixels left on the screen, and one wholly outside it. Moving from
  // the first to the second leaves just the old place to repaint.
  CursorState edge{true, 635, 475}, gone{true, 700, 700};
  for (auto rs : {plan_update(d, edge, edge), plan_update(DirtyRect{}, edge, gone)})
    for (const PixelBox& r : rs) {
      EXPECT_GE(r.x0, 0);
      EXPECT_GE(r.y0, 0);
      EXPECT_LE(r.x1, SCREEN_W - 1);
      EXPECT_LE(r.y1, SCREEN_H - 1);
    }
  EXPECT_TRUE(cursor_box(gone).empty());
  EXPECT_TRUE(cursor_box(CursorState{true, -20, -20}).empty());
  // At x = -5 the shape spans -5 to CURSOR_W - 6. The part left of the screen is cut off, so the
  // box starts at 0 and keeps its right end.
  PixelBox part = cursor_box(CursorState{true, -5, 470});
  EXPECT_EQ(part.x0, 0);
  EXPECT_EQ(part.x1, CURSOR_W - 6);
  EXPECT_EQ(part.y1, SCREEN_H - 1);
}

// ---- painting into a surface ----

Framebuffer pattern() {
  Framebuffer fb;
  // Neighbours always differ in colour, so a picture shifted by one pixel is noticed: a step to
  // the right adds 7 or 8 to the sum and a step down adds 3, neither a multiple of 16. Pixel (5,
  // 0) is 35 + 1 = 36, and 36 & 15 = 4.
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) fb.px[y][x] = std::uint8_t((x * 7 + y * 3 + x / 5) & 15);
  return fb;
}

Uint32 read_pixel(SDL_Surface* s, int x, int y) {
  // Rows are found by the pitch, in bytes, because a surface may pad its rows: the width times the
  // pixel size need not reach the next one.
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 4: return *reinterpret_cast<const Uint32*>(p);
    case 2: return *reinterpret_cast<const Uint16*>(p);
    // Three bytes have no integer type of their own, so the word is put together with the lowest
    // byte first, as a little-endian machine stores what SDL_MapRGB returns.
    case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    default: return *p;
  }
}

// The colours as pixel words of the surface's own format, ready to compare with read_pixel. A
// 16-bit format keeps fewer bits of each colour, so comparing with the plain RGB values would fail
// there.
struct Mapped {
  std::uint32_t c[16];
  std::uint32_t black, white;
  explicit Mapped(SDL_Surface* s) {
    // A palette entry is 0xRRGGBB. The shifts bring red, then green, into the lowest byte, and the
    // cast to Uint8 drops whatever lies above it.
    for (int i = 0; i < 16; ++i)
      c[i] = SDL_MapRGB(s->format, Uint8(kPalette[i] >> 16), Uint8(kPalette[i] >> 8),
                        Uint8(kPalette[i]));
    // Black is mapped too and not taken as 0: in a format with alpha, SDL_MapRGB sets the alpha
    // bits to opaque.
    black = SDL_MapRGB(s->format, 0, 0, 0);
    white = SDL_MapRGB(s->format, 255, 255, 255);
  }
};

// What the window must show: the picture scaled, black around it, the
// cursor over it. At a whole factor each screen pixel is a block of its
// colour; at any other size, the scaler's own picture (tested on its own)
// in the surface's format.
struct Expected {
  // Only a reference, so the Mapped must outlive this object.
  const Mapped& m;
  PictureFit v;
  // The picture with the cursor already drawn in, at screen size.
  Framebuffer shown;
  // The scaler's output as 0xRRGGBB, v.w words to a row. It stays empty at a whole factor, where
  // `at` does not read it.
  std::vector<std::uint32_t> words;
  bool whole;
  Expected(const Mapped& mapped, const Framebuffer& fb, const PictureFit& view,
           const CursorState& c)
      : m(mapped), v(view) {
    whole = v.w % SCREEN_W == 0 && v.w / SCREEN_W == v.h / SCREEN_H;
    const PixelBox all{0, 0, SCREEN_W - 1, SCREEN_H - 1};
    // The cursor goes in before scaling, so that at a broken factor its edges are mixed with the
    // picture like any others.
    compose(fb, c, all, shown);
    if (whole) return;
    SharpScaler scaler;
    // The scaler needs its size before output_box and paint, which work in scaled pixels.
    scaler.set_size(v.w, v.h);
    std::uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = kPalette[i];
    words.resize(std::size_t(v.w) * v.h);
    scaler.paint(shown.px, scaler.output_box({0, 0, SCREEN_W - 1, SCREEN_H - 1}), rgb, words.data(),
                 v.w);
  }
  Uint32 at(SDL_Surface* s, int wx, int wy) const {
    int sx, sy;
    window_to_screen(v, wx, wy, sx, sy);
    // A point that maps outside the screen lies on a black bar. Leaving here also keeps the two
    // lookups below within their arrays.
    if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H) return m.black;
    if (whole) return m.c[shown.px[sy][sx]];
    // The words start at the picture's corner, not the window's, so the offsets come off first.
    const std::uint32_t w = words[std::size_t(wy - v.off_y) * v.w + (wx - v.off_x)];
    return SDL_MapRGB(s->format, Uint8(w >> 16), Uint8(w >> 8), Uint8(w));
  }
};

Uint32 expected_pixel(const Mapped& m, const Framebuffer& fb, const PictureFit& v,
                      const CursorState& c, int wx, int wy) {
  // Reads the cursor's shape directly instead of going through compose, so that at a whole factor
  // an error in compose cannot hide by being in both pictures. It knows only unmixed colours and
  // so cannot judge a broken factor.
  int sx, sy;
  window_to_screen(v, wx, wy, sx, sy);
  if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H) return m.black;
  if (c.visible && sx >= c.x && sx < c.x + CURSOR_W && sy >= c.y && sy < c.y + CURSOR_H) {
    // 'X' is black and 'o' is white; any other character is see-through and falls to the picture
    // below.
    char k = kCursorShape[sy - c.y][sx - c.x];
    if (k == 'X') return m.black;
    if (k == 'o') return m.white;
  }
  return m.c[fb.px[sy][sx]];
}

// The first window pixel that differs from what it must show, or "".
std::string first_difference(SDL_Surface* s, const Framebuffer& fb, const PictureFit& v,
                             const CursorState& c) {
  // Both are built once for the whole surface, as Expected composes and may scale a full picture.
  // The scan goes row by row, so the pixel named is the leftmost wrong one of the topmost wrong
  // row.
  Mapped m(s);
  Expected e(m, fb, v, c);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // At a whole factor also against the screen pixel's own colour.
      const Uint32 want = e.whole ? expected_pixel(m, fb, v, c, x, y) : e.at(s, x, y);
      if (read_pixel(s, x, y) != want)
        return "window pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

struct SurfaceCase {
  Uint32 format;
  int w, h;
  FitMode mode;
};

// The fixture is empty and only carries the parameter. The plain SdlPaint tests further down do
// not use it.
class SdlPaint : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(SdlPaint, WholePictureScaledWithCursorOnTop) {
  const SurfaceCase& p = GetParam();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, p.format);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  Mapped m(s);
  PictureFit v = fit_picture(p.w, p.h, p.mode);
  Framebuffer fb = pattern(), shown{};
  CursorState c{true, 630, 3};  // runs over the right edge
  // paint_rect leaves everything outside the picture alone, so the bars must be black beforehand
  // for the comparison to hold.
  SDL_FillRect(s, nullptr, m.black);
  SharpScaler scaler;
  const PixelBox all{0, 0, SCREEN_W - 1, SCREEN_H - 1};
  // paint_rect knows nothing of the cursor; compose puts it over the picture in `shown`, and that
  // copy is painted while fb stays as it was.
  compose(fb, c, all, shown);
  paint_rect(s, v, scaler, shown, all);
  EXPECT_EQ(first_difference(s, fb, v, c), "");
  SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SdlPaint,
    ::testing::Values(
        SurfaceCase{SDL_PIXELFORMAT_RGB888, 640, 480, FitMode::Whole},
        SurfaceCase{SDL_PIXELFORMAT_RGB888, 1300, 1000, FitMode::Whole},  // odd letterbox
        SurfaceCase{SDL_PIXELFORMAT_ARGB8888, 1920, 1080, FitMode::Whole},
        SurfaceCase{SDL_PIXELFORMAT_RGB565, 1280, 960, FitMode::Whole},
        SurfaceCase{SDL_PIXELFORMAT_RGB24, 700, 500, FitMode::Whole},
        SurfaceCase{SDL_PIXELFORMAT_RGB888, 601, 433, FitMode::Whole},  // picture cut off
        SurfaceCase{SDL_PIXELFORMAT_RGB888, 1366, 768, FitMode::Fill},
        SurfaceCase{SDL_PIXELFORMAT_ABGR8888, 1200, 900, FitMode::Fill},
        SurfaceCase{SDL_PIXELFORMAT_RGB565, 1111, 833, FitMode::Fill},
        SurfaceCase{SDL_PIXELFORMAT_RGB24, 1301, 1000, FitMode::Fill}));

TEST(SdlPaint, PictureCutOffInsideAScaledPixel) {
  // A window smaller than the picture at this scale: its edges cut scaled
  // pixels in two.
  for (PictureFit v : {PictureFit{1280, 960, -1, -1}, PictureFit{1920, 1440, -4, -2},
                       PictureFit{3200, 2400, -7, -3}, PictureFit{1024, 768, -3, -5}}) {
    // With the picture 1920 wide at -4, the factor is 3: the first screen pixel is gone entirely
    // and the second has lost one of its three columns, so window column 0 shows screen column 1.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 703, 511, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(s, nullptr);
    Mapped m(s);
    Framebuffer fb = pattern();
    SDL_FillRect(s, nullptr, m.black);
    SharpScaler scaler;
    // The plain framebuffer is painted without compose, so the picture to match has no cursor.
    paint_rect(s, v, scaler, fb, PixelBox{0, 0, SCREEN_W - 1, SCREEN_H - 1});
    EXPECT_EQ(first_difference(s, fb, v, CursorState{}), "") << v.w << "x" << v.h;
    SDL_FreeSurface(s);
  }
}

TEST(SdlPaint, PartialRectangleTouchesNothingElse) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1400, 1000, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(s, nullptr);
  Mapped m(s);
  // Fills the surface before each paint, so that a pixel written outside the rectangle no longer
  // reads as the marker.
  const Uint32 marker = SDL_MapRGB(s->format, 1, 2, 3);
  const Framebuffer fb = pattern();
  // Ends included: 20 pixels wide and 5 high.
  const PixelBox r{10, 20, 29, 24};
  for (FitMode mode : {FitMode::Whole, FitMode::Fill}) {
    PictureFit v = fit_picture(1400, 1000, mode);
    SDL_FillRect(s, nullptr, marker);
    SharpScaler scaler;
    paint_rect(s, v, scaler, fb, r);
    // Left, top, width and height in the surface, unlike PixelBox, which holds its last column and
    // row.
    int w[4];
    window_rect(s, v, r, w);
    Expected e(m, fb, v, CursorState{});
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const bool inside = x >= w[0] && x < w[0] + w[2] && y >= w[1] && y < w[1] + w[3];
        ASSERT_EQ(read_pixel(s, x, y), inside ? e.at(s, x, y) : marker) << x << "," << y;
      }
    if (mode == FitMode::Whole) {  // exactly the changed pixels, twice as large
      EXPECT_EQ(w[0], v.off_x + 20);
      EXPECT_EQ(w[1], v.off_y + 40);
      EXPECT_EQ(w[2], 40);
      EXPECT_EQ(w[3], 10);
    } else {  // 1333 x 1000: the changed pixels and the mixed ones at their edges
      // The left and top edges are rounded down and the right and bottom ones up, so that partly
      // covered window pixels are repainted too: 43 x 12 in all.
      EXPECT_EQ(w[0], v.off_x + 20);  // 10 * 2.083 = 20.8: the pixel holding the edge
      EXPECT_EQ(w[1], v.off_y + 41);  // 20 * 2.083 = 41.7
      EXPECT_EQ(w[2], 63 - 20);       // up to 30 * 2.083 = 62.5
      EXPECT_EQ(w[3], 53 - 41);       // up to 25 * 2.083 = 52.1
    }
  }
  SDL_FreeSurface(s);
}

// ---- the backend on the dummy driver ----

struct Recorder : InputSink {
  // Each call becomes one line of text in the order it came, so a test checks the events and their
  // order in a single comparison.
  std::vector<std::string> log;
  void pointer_moved(int x, int y) override {
    log.push_back("move " + std::to_string(x) + " " + std::to_string(y));
  }
  void button_changed(int b, bool down) override {
    // Buttons are numbered 1 for left, 2 for right and 4 for middle, as the tests below have them.
    log.push_back((down ? "down " : "up ") + std::to_string(b));
  }
  void key_pressed(int code) override { log.push_back("key " + std::to_string(code)); }
  void quit_requested() override { log.push_back("quit"); }
  void script_ended() override { log.push_back("ended"); }
};

class SdlDummy : public ::testing::Test {
 protected:
  // Each test starts with its own backend. The helpers below put made-up events on SDL's queue,
  // and nothing reaches the Recorder until the backend is pumped.
  std::unique_ptr<Backend> open(bool fullscreen, int scale) {
    // The override priority makes the dummy driver win over an SDL_VIDEODRIVER set in the
    // environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    auto b = make_sdl_backend(SdlOptions{fullscreen, scale}, error);
    // A fatal assertion cannot stand in a function that returns a value, so each test asserts on
    // the result before using it.
    EXPECT_TRUE(b) << error;
    return b;
  }
  static SDL_Window* window() { return sdl_window(); }
  static void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL's mouse, key and window events name their window; the tests fill in the backend's own.
    e.motion.windowID = SDL_GetWindowID(window());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void push_button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A button event brings its own position, which is why the logs below show a move before the
    // press even when no motion was sent.
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // A finger at window pixel (x, y) of a window of w x h.
  static void push_finger(Uint32 type, SDL_FingerID id, int x, int y, int w, int h) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives fingers as fractions of the window, from 0 to 1. Half a pixel is added to aim at
    // its middle: 241.5 / 1280 times 1280 is 241 once cut, where 241 / 1280 might come back just
    // below and give 240.
    e.tfinger.x = (float(x) + 0.5f) / float(w);
    e.tfinger.y = (float(y) + 0.5f) / float(h);
    SDL_PushEvent(&e);
  }
  // The mouse that SDL makes of a finger (when its emulation is on).
  static void push_touch_mouse(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    // A motion 50 pixels to the right of the finger: if the backend took it, the log would show a
    // move to another place.
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.which = SDL_TOUCH_MOUSEID;
    m.motion.x = x + 50;
    m.motion.y = y;
    SDL_PushEvent(&m);
  }
  static void push_window_event(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window());
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  static void push_key(SDL_Scancode scan, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    // Only presses are sent, with the repeat flag left at 0.
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scan;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  // Until the queue is empty: a pump stops after each button change.
  static void pump_all(Backend& b, Recorder& r) {
    // A deadline of now means no waiting for input. Twenty passes are far more than the few button
    // changes queued by any test here.
    for (int i = 0; i < 20; ++i) b.pump(r, b.now_ms());
  }
  static DirtyRect all() {
    DirtyRect d;
    d.all();
    return d;
  }
};

TEST_F(SdlDummy, FullScreenFillsAndMapsThePointer) {
  auto b = open(true, 0);
  ASSERT_TRUE(b);
  SDL_Surface* s = SDL_GetWindowSurface(window());
  ASSERT_NE(s, nullptr);
  PictureFit v = fit_picture(s->w, s->h, FitMode::Fill);
  EXPECT_TRUE(v.w == s->w || v.h == s->h);
  Framebuffer fb = pattern();
  b->present(fb, all(), CursorState{});
  // The surface is asked for again after the present and not kept, since SDL may replace it when
  // the window changes and the old pointer is then invalid.
  s = SDL_GetWindowSurface(window());
  EXPECT_EQ(first_difference(s, fb, v, CursorState{}), "");

  Recorder r;
  // x10 to y479 are window positions of the screen pixels they are named after. sx0 and sy0 are
  // the reverse, the screen position of the window's corner, negative where a bar lies there.
  int x10, y20, x639, y479, sx0, sy0;
  screen_to_window(v, 10, 20, x10, y20);
  screen_to_window(v, 639, 479, x639, y479);
  window_to_screen(v, 0, 0, sx0, sy0);
  push_motion(x10, y20);
  push_motion(0, 0);
  push_button(SDL_BUTTON_RIGHT, true, x639, y479);
  push_button(SDL_BUTTON_RIGHT, false, x639, y479);
  pump_all(*b, r);
  // The motions are passed on one by one, even the one that may lie on a bar, and each button
  // change has its position first.
  std::vector<std::string> want = {
      "move 10 20",   "move " + std::to_string(sx0) + " " + std::to_string(sy0),
      "move 639 479", "down 2",
      "move 639 479", "up 2"};
  EXPECT_EQ(r.log, want);
}

TEST_F(SdlDummy, WindowAtScaleTwoMapsClicksToScreenPixels) {
  auto b = open(false, 2);
  ASSERT_TRUE(b);
  int w, h;
  SDL_GetWindowSize(window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  Recorder r;
  // At factor 2, window point 241, 881 is halved and rounded down to 120, 440; one pixel further
  // begins screen pixel 121, 441. Letting the left button go leaves the middle one alone.
  push_button(SDL_BUTTON_LEFT, true, 241, 881);
  push_button(SDL_BUTTON_MIDDLE, true, 242, 882);
  push_button(SDL_BUTTON_LEFT, false, 242, 882);
  pump_all(*b, r);
  std::vector<std::string> want = {"move 120 440", "down 1",       "move 121 441",
                                   "down 4",       "move 121 441", "up 1"};
  EXPECT_EQ(r.log, want);
}

TEST_F(SdlDummy, QuickTapIsSeenDownBeforeItsRelease) {
  // A touch screen's tap can bring press and release in one batch; the
  // game must get to read the press first.
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  // Takes in the window's own start-up events, so that the log holds only the tap.
  pump_all(*b, r);
  r.log.clear();
  push_button(SDL_BUTTON_LEFT, true, 30, 40);
  push_button(SDL_BUTTON_LEFT, false, 30, 40);
  // The deadline is a second away, yet the pump must come back right after the press, with the
  // release still queued.
  b->pump(r, b->now_ms() + 1000);
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 30 40", "down 1"}));
  std::uint32_t t0 = b->now_ms();
  b->pump(r, t0 + 1000);
  // Well under the second allowed: a pump that slept until its deadline would fail here.
  EXPECT_LT(b->now_ms() - t0, 500u);  // the release was already waiting
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 30 40", "down 1", "move 30 40", "up 1"}));
}

TEST_F(SdlDummy, KeysReachTheSinkButTheFullScreenToggleDoesNot) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
  // F11 and Alt+Enter are the toggle and must be swallowed. Alt+Enter has the same scan code as
  // the plain Enter after it, so only the modifier tells them apart.
  push_key(SDL_SCANCODE_F11, SDLK_F11, 0);
  push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
  push_key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  // One pump is enough for all five, as it stops early only at button changes.
  b->pump(r, b->now_ms());
  std::vector<std::string> want = {"key 283", "key 7181"};  // 0x011B, 0x1C0D
  EXPECT_EQ(r.log, want);
}

TEST_F(SdlDummy, QuitIsReportedOnce) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  // SDL sends both events when its last window is closed; the game must hear of it once.
  push_window_event(SDL_WINDOWEVENT_CLOSE);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  b->pump(r, b->now_ms());
  EXPECT_EQ(r.log, std::vector<std::string>{"quit"});
}

TEST_F(SdlDummy, LosingFocusLetsGoOfAHeldButton) {
  // The button is let go in another window: its release never comes here.
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  pump_all(*b, r);
  r.log.clear();
  // The lost focus itself gives "up 1", with no move. The release that follows still brings its
  // position, but no second "up 1", as the button is no longer held.
  push_button(SDL_BUTTON_LEFT, true, 30, 40);
  push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  push_button(SDL_BUTTON_LEFT, false, 50, 60);  // a late release changes nothing more
  pump_all(*b, r);
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 30 40", "down 1", "up 1", "move 50 60"}));
}

TEST_F(SdlDummy, PumpWaitsUntilItsTimeWhenNothingComes) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  b->pump(r, b->now_ms());  // the window's own start-up events
  std::uint32_t t0 = b->now_ms();
  b->pump(r, t0 + 30);
  // Only the lower limit is checked, since a busy machine may wake the pump late.
  EXPECT_GE(b->now_ms(), t0 + 30);
  EXPECT_TRUE(r.log.empty());
}

TEST_F(SdlDummy, PumpReturnsAtOnceWhenInputWaits) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  push_motion(5, 6);
  std::uint32_t t0 = b->now_ms();
  b->pump(r, t0 + 5000);
  // The wide limit allows for a slow machine and is still far from the five seconds the pump was
  // given.
  EXPECT_LT(b->now_ms() - t0, 1000u);
  EXPECT_EQ(r.log, std::vector<std::string>{"move 5 6"});
}

TEST_F(SdlDummy, MovingCursorLeavesNoTrailAndNeverTouchesTheFramebuffer) {
  auto b = open(false, 2);
  ASSERT_TRUE(b);
  Framebuffer fb = pattern();
  // A copy to compare with at the end: the cursor must be drawn over the picture somewhere else,
  // not into the game's own framebuffer.
  const Framebuffer before = fb;
  PictureFit v{1280, 960, 0, 0};
  // A short step whose places overlap, a far jump, hiding, showing again close to the right bottom
  // corner, and a jump to the opposite corner.
  CursorState path[] = {{true, 100, 100},  {true, 104, 103}, {true, 400, 300},
                        {false, 400, 300}, {true, 630, 470}, {true, 0, 0}};
  b->present(fb, all(), path[0]);
  // The first stop is presented a second time with nothing changed, which must leave the window
  // right as well.
  for (const CursorState& c : path) {
    // The changed area is empty, so the cursor alone must make the backend repaint. Comparing the
    // whole window at each stop finds any remains at an earlier place.
    b->present(fb, DirtyRect{}, c);
    SDL_Surface* s = SDL_GetWindowSurface(window());
    ASSERT_EQ(first_difference(s, fb, v, c), "") << "cursor at " << c.x << "," << c.y;
  }
  EXPECT_EQ(std::memcmp(&fb, &before, sizeof fb), 0);
}

TEST_F(SdlDummy, OnlyTheChangedRectangleIsRepainted) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Framebuffer fb = pattern();
  CursorState c{true, 200, 200};
  b->present(fb, all(), c);
  // Changed everywhere, but only a band is said to have changed.
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) fb.px[y][x] = std::uint8_t((fb.px[y][x] + 1) & 15);
  DirtyRect band;
  // Rows 195 to 205 meet only the top of the cursor at 200, so the rest of its box must be redrawn
  // because of the cursor.
  band.add(0, 195, SCREEN_W - 1, 205);  // runs under the cursor
  b->present(fb, band, c);
  SDL_Surface* s = SDL_GetWindowSurface(window());
  Mapped m(s);
  Framebuffer old = pattern();
  PictureFit v{640, 480, 0, 0};
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) {
      bool in_band = y >= 195 && y <= 205;
      bool in_cursor = x >= 200 && x < 200 + CURSOR_W && y >= 200 && y < 200 + CURSOR_H;
      // The new colours may show in the band and in the cursor's box. Elsewhere the old ones must
      // remain, which proves that the present kept to what it was told.
      const Framebuffer& shown = in_band || in_cursor ? fb : old;
      ASSERT_EQ(read_pixel(s, x, y), expected_pixel(m, shown, v, c, x, y)) << x << "," << y;
    }
}

}  // namespace

namespace {

TEST_F(SdlDummy, FingerTapIsOneLeftClickAndSdlsOwnTouchMouseIsIgnored) {
  auto b = open(false, 2);
  ASSERT_TRUE(b);
  Recorder r;
  pump_all(*b, r);
  r.log.clear();
  // The touch that SDL copies to its mouse is mixed in between. Taken as a real mouse, it would
  // add a second click and moves to 145, since (241 + 50) / 2 is 145.
  push_finger(SDL_FINGERDOWN, 7, 241, 881, 1280, 960);
  push_touch_mouse(SDL_BUTTON_LEFT, true, 241, 881);
  push_finger(SDL_FINGERUP, 7, 241, 881, 1280, 960);
  push_touch_mouse(SDL_BUTTON_LEFT, false, 241, 881);
  pump_all(*b, r);
  // One move only, at the finger's place; the left press cannot be sent before it is known that
  // the finger is not being held.
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 120 440", "down 1", "up 1"}));
}

TEST_F(SdlDummy, FingerHeldStillIsARightClickWithoutFurtherEvents) {
  auto b = open(false, 1);
  ASSERT_TRUE(b);
  Recorder r;
  pump_all(*b, r);
  r.log.clear();
  // The loop below gives up after ten seconds. It compares times by their signed difference, which
  // stays right when the 32-bit millisecond count wraps: with give_up at 0xFFFFFFF0 and the clock
  // at 5, the difference is 21, not a huge negative number.
  push_finger(SDL_FINGERDOWN, 3, 100, 200, 640, 480);
  // Nothing more comes: the pump itself must wake for the long press.
  std::uint32_t give_up = b->now_ms() + 10000;
  while (r.log.size() < 2 && std::int32_t(b->now_ms() - give_up) < 0) b->pump(r, give_up);
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 100 200", "down 2"}));
  // Further pumps with the finger still down must add nothing; only lifting it brings "up 2",
  // without another move or a left click.
  pump_all(*b, r);
  push_finger(SDL_FINGERUP, 3, 100, 200, 640, 480);
  pump_all(*b, r);
  EXPECT_EQ(r.log, (std::vector<std::string>{"move 100 200", "down 2", "up 2"}));
}

}  // namespace
