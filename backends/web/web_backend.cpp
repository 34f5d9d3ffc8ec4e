// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's backend: frames onto the page's canvas, the page's mouse,
// keys and fingers as input, its clock.
#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "backends/web/web_keys.h"
#include "platform/cursor.h"
#include "platform/input_pump.h"
#include "platform/scale.h"

// clang-format off
// The page's side (backends/web/page.js) keeps a queue of what the user did; these
// read it and draw.
EM_JS(int, web_next_event, (int* out), {
  var e = Module.zuboEvents.shift();
  if (!e) return 0;
  for (var i = 0; i < 5; i++) HEAP32[(out >> 2) + i] = e[i] | 0;
  if (e.length > 5) stringToUTF8(e[5], out + 20, 24);
  if (e.length > 6) stringToUTF8(e[6], out + 44, 24);
  return 1;
});

EM_JS(void, web_put, (const std::uint8_t* rgba, int x, int y, int w, int h), {
  Module.zuboPut(rgba, x, y, w, h);
});

// The canvas's size in device pixels, as the page last laid it out.
EM_JS(void, web_picture_size, (int* w, int* h), {
  var s = Module.zuboSize || [640, 480];
  HEAP32[w >> 2] = s[0];
  HEAP32[h >> 2] = s[1];
});

EM_JS(void, web_cursor, (const std::uint8_t* rgba, int visible, int x, int y), {
  Module.zuboCursor(rgba, visible, x, y);
});

// Sleeps up to `ms`; the page wakes it early when the user does something.
EM_ASYNC_JS(void, web_sleep, (int ms), {
  await new Promise(function(resolve) { Module.zuboSleep(ms, resolve); });
});

EM_JS(void, web_ended, (int status), { Module.zuboEnded(status); });

EM_JS(void, web_esc_gives_up_game, (int on), { Module.zuboEscEndsGame = on; });

// The sounds: each clip handed over once, then played by its id.
EM_JS(void, web_sound_clip, (int id, const std::int16_t* samples, int count, int rate, int loop), {
  Module.zuboSoundClip(id, samples, count, rate, loop);
});
EM_JS(void, web_sound, (int id), { Module.zuboSound(id); });
EM_JS(void, web_sound_stop, (int loops_only), { Module.zuboSoundStop(loops_only); });
EM_JS(void, web_sound_muted, (int muted), { Module.zuboSoundMuted(muted); });

EM_JS(void, web_say, (const char* id, const char* words), {
  Module.zuboSay(UTF8ToString(id), UTF8ToString(words));
});

// clang-format on

void web_game_ended(int status) { web_ended(status); }

namespace {

// What one queued event says; the layout web_next_event writes.
struct PageEvent {
  enum Kind : std::int32_t {
    MouseMove = 1,  // x y
    MouseButton,    // x y button down
    Key,            // shift ctrl alt locks (1 caps, 2 num); code, key
    FingerDown,     // id x y time
    FingerMove,
    FingerUp,
    FingerCancel,
    Blur,    // the page lost the keyboard and mouse
    Scale,   // the picture's CSS pixels per game pixel, times 10000
    Layout,  // the canvas has a new size (cleared): w h
  };
  std::int32_t kind, a, b, c, d;
  char code[24];
  char key[24];
};
static_assert(sizeof(PageEvent) == 68);

class WebBackend : public Backend, private InputPump::Host {
 public:
  explicit WebBackend(const WebOptions& o) : options_(o) {
    start_ms_ = emscripten_get_now();
    wall_start_ = o.seed_given ? o.seed : std::uint32_t(std::time(nullptr));
    palette_rgba(rgba_);
    // The arrow in the canvas's RGBA, clear where it is clear.
    for (int j = 0; j < CURSOR_H; ++j)
      for (int i = 0; i < CURSOR_W; ++i) {
        char k = kCursorShape[j][i];
        std::uint8_t* p = &arrow_[(j * CURSOR_W + i) * 4];
        std::uint8_t v = k == 'o' ? 255 : 0;
        p[0] = p[1] = p[2] = v;
        p[3] = k == ' ' ? 0 : 255;
      }
  }

  void present(const Framebuffer& fb, const DirtyRect& dirty, const CursorState& cursor) override {
    last_fb_ = &fb;
    if (new_size())
      paint(fb, {0, 0, SCREEN_W - 1, SCREEN_H - 1});
    else if (!dirty.empty())
      paint(fb, {dirty.x0, dirty.y0, dirty.x1, dirty.y1});
    if (!same_cursor(cursor, cursor_)) web_cursor(arrow_, cursor.visible, cursor.x, cursor.y);
    cursor_ = cursor;
  }

  void pump(InputSink& sink, std::uint32_t until_ms) override { pump_.pump(*this, sink, until_ms); }

  std::uint32_t now_ms() override { return std::uint32_t(emscripten_get_now() - start_ms_); }

  // The page laid the canvas out anew: true when its size changed, and the
  // scaler then has the new size.
  bool new_size() {
    int w = 0, h = 0;
    web_picture_size(&w, &h);
    if (w == scaler_.width() && h == scaler_.height()) return false;
    scaler_.set_size(w, h);
    return true;
  }

  // What the game pixels of `r` reach on the canvas, scaled as the window
  // scales them, handed over in one piece.
  void paint(const Framebuffer& fb, const PixelBox& r) {
    const PixelBox o = scaler_.output_box(r);
    if (o.empty()) return;
    const int w = o.x1 - o.x0 + 1, h = o.y1 - o.y0 + 1;
    words_.resize(std::size_t(w) * h);
    scaler_.paint(fb.px, o, rgba_, words_.data(), w);
    web_put(reinterpret_cast<const std::uint8_t*>(words_.data()), o.x0, o.y0, w, h);
  }
  std::uint32_t wall_seconds() override {
    if (options_.seed_given) return wall_start_ + now_ms() / 1000;
    return std::uint32_t(std::time(nullptr));
  }
  void esc_gives_up_game(bool on) override { web_esc_gives_up_game(on ? 1 : 0); }
  // A page cannot move the user's pointer; the arrow follows the next move.
  void warp_pointer(int, int) override {}

  void play_sound(int id, const SoundClip& clip, int rate) override {
    if (id < 0 || id >= int(sent_.size())) return;
    if (!sent_[std::size_t(id)]) {
      web_sound_clip(id, clip.samples.data(), int(clip.samples.size()), rate, clip.loop ? 1 : 0);
      sent_[std::size_t(id)] = true;
    }
    web_sound(id);
  }
  void stop_sounds(bool loops_only) override { web_sound_stop(loops_only ? 1 : 0); }
  void sound_muted_changed(bool muted) override { web_sound_muted(muted ? 1 : 0); }

 private:
  std::vector<bool> sent_ = std::vector<bool>(64, false);  // clips the page holds, by id

  void wait(std::uint32_t ms) override { web_sleep(int(std::min<std::uint32_t>(ms, 1000))); }

  // The page's next queued event, handed to the sink.
  InputPump::Event next_event(InputSink& sink) override {
    PageEvent e{};
    if (!web_next_event(&e.kind)) return InputPump::NONE_LEFT;
    switch (e.kind) {
      case PageEvent::MouseMove: return pump_.mouse_moved(sink, e.a, e.b);
      case PageEvent::MouseButton:
        return pump_.button(sink, e.a, e.b, e.c & (BUTTON_LEFT | BUTTON_RIGHT | BUTTON_MIDDLE),
                            e.d != 0);
      case PageEvent::Key: {
        int code = web_bios_key(e.code, e.key, e.a != 0, e.b != 0, e.c != 0, (e.d & 1) != 0,
                                (e.d & 2) != 0);
        if (!code) return InputPump::IGNORED;
        sink.key_pressed(code);
        return InputPump::DELIVERED;
      }
      case PageEvent::FingerDown: touch_.down(e.a, e.b, e.c, page_time(e.d)); break;
      case PageEvent::FingerMove: touch_.move(e.a, e.b, e.c, page_time(e.d)); break;
      case PageEvent::FingerUp: touch_.up(e.a, e.b, e.c, page_time(e.d)); break;
      case PageEvent::FingerCancel: touch_.cancel(); break;
      case PageEvent::Layout:
        // Cleared by its new size: painted again whole, whatever the game does.
        if (last_fb_) {
          new_size();
          paint(*last_fb_, {0, 0, SCREEN_W - 1, SCREEN_H - 1});
        }
        break;
      case PageEvent::Scale:
        // CSS pixels are the browser's own physical size: 96 to the inch.
        if (e.a > 0) touch_.set_scale(e.a / 10000.0, kCssPxPerMm);
        break;
      case PageEvent::Blur: return pump_.focus_lost(sink);
    }
    return InputPump::IGNORED;  // the pump hands on what the fingers did
  }

  // The page's time stamp on our clock: a long press counts from when the
  // finger went down, not from when the game got round to reading it.
  std::uint32_t page_time(std::int32_t stamp) const {
    return std::uint32_t(std::int64_t(stamp) - std::int64_t(start_ms_));
  }

  WebOptions options_;
  double start_ms_ = 0;
  std::uint32_t wall_start_ = 0;
  std::uint32_t rgba_[16] = {};
  SharpScaler scaler_;
  std::vector<std::uint32_t> words_;
  const Framebuffer* last_fb_ = nullptr;
  std::uint8_t arrow_[CURSOR_W * CURSOR_H * 4]{};
  CursorState cursor_;
  InputPump pump_;
  TouchReader& touch_ = pump_.touch();
};

}  // namespace

namespace {
class WebVoice : public Voice {
 public:
  void speak(std::uint32_t, const std::string& id, const std::string& words) override {
    web_say(id.c_str(), words.c_str());
  }
};
}  // namespace

std::unique_ptr<Voice> make_web_voice() { return std::make_unique<WebVoice>(); }

std::unique_ptr<Backend> make_web_backend(const WebOptions& options) {
  return std::make_unique<WebBackend>(options);
}
