// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lies under the drawing library: a place to show frames, a source of
// input, and a clock. Three implementations, in backends/: the SDL window,
// the headless runner of the tests and previews, and the browser's page.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound_file.h"

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

struct Framebuffer {
  std::uint8_t px[SCREEN_H][SCREEN_W];  // palette indexes 0..15
};

// Rows and columns touched since the last present, both ends included.
struct DirtyRect {
  int x0 = SCREEN_W, y0 = SCREEN_H, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  void add(int ax0, int ay0, int ax1, int ay1) {
    if (ax0 < x0) x0 = ax0;
    if (ay0 < y0) y0 = ay0;
    if (ax1 > x1) x1 = ax1;
    if (ay1 > y1) y1 = ay1;
  }
  void all() { *this = DirtyRect{0, 0, SCREEN_W - 1, SCREEN_H - 1}; }
};

struct CursorState {
  bool visible = false;
  int x = 0, y = 0;  // screen pixels
};

// The same on the screen: a hidden cursor is hidden wherever it is.
inline bool same_cursor(const CursorState& a, const CursorState& b) {
  return a.visible == b.visible && (!a.visible || (a.x == b.x && a.y == b.y));
}

// The standard 16 colours, 0xRRGGBB.
extern const std::uint32_t kPalette[16];

enum MouseButton : int { BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 4 };

// What moves the pointer and presses its buttons. A finger's drag is a
// source of its own: its press only takes, and its lift drops where it is.
enum PointerSource : int { SOURCE_MOUSE = 0, SOURCE_FINGER = 1, SOURCE_FINGER_DRAG = 2 };

// A finger's drop tolerance and long-press stillness follow the picture's
// size on the screen: at least 4 mm (16 device pixels at 96 dpi, the CSS
// pixel) and never less than 9 game pixels. The default is the picture at
// its own size at 96 dpi.
constexpr int kFingerToleranceMin = 9;
constexpr int kFingerToleranceMax = 200;
constexpr int kFingerToleranceDefault = 16;
constexpr double kCssPxPerMm = 96 / 25.4;

// Where a backend delivers what the user did.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void pointer_moved(int x, int y) = 0;  // screen pixels, may lie outside
  virtual void button_changed(int button, bool down) = 0;
  virtual void key_pressed(int code) = 0;  // scan code * 256 + character
  virtual void quit_requested() = 0;       // window closed
  virtual void script_ended() = 0;         // headless: the script ran out
  // Said before the moves and buttons of another source than the last;
  // `finger_tolerance` in game pixels. A sink that knows no fingers ignores it.
  virtual void pointer_source(int source, int finger_tolerance) {
    (void)source;
    (void)finger_tolerance;
  }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the frame; the cursor is drawn over it, never into it.
  virtual void present(const Framebuffer& fb, const DirtyRect& dirty,
                       const CursorState& cursor) = 0;
  // Delivers pending input, waiting for it until `until_ms` at the latest;
  // returns early once something arrived. until_ms <= now_ms() never waits.
  virtual void pump(InputSink& sink, std::uint32_t until_ms) = 0;
  virtual std::uint32_t now_ms() = 0;
  // Seconds of the wall clock (the generator's seed).
  virtual std::uint32_t wall_seconds() = 0;
  // The game moved the pointer (mouse reset).
  virtual void warp_pointer(int x, int y) = 0;
  // Esc gives up the whole game now: a touch screen's way out asks twice.
  virtual void esc_gives_up_game(bool on) { (void)on; }
  // Starts one of the game's sounds (`id` is its Sound; the clip outlives
  // the platform's run) and returns at once. A backend without sound
  // ignores it.
  virtual void play_sound(int id, const SoundClip& clip, int rate) {
    (void)id, (void)clip, (void)rate;
  }
  // Ends the sounds that loop, or every sound.
  virtual void stop_sounds(bool loops_only) { (void)loops_only; }
  // The player turned sound off or on (a page shows it on its button).
  virtual void sound_muted_changed(bool muted) { (void)muted; }
  // What the sound device did, on one line for the end of a sound log;
  // empty for a backend without one.
  virtual std::string sound_report() { return ""; }
};
