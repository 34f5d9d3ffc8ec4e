// The platform object: framebuffer, pacing, mouse driver, key queue, clock,
// random generator and block memory, over one Backend.
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics_internal.h"
#include "platform/script.h"

const std::uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

constexpr std::size_t kKeyQueueMax = 32;

class Sink : public InputSink {
 public:
  void pointer_moved(int x, int y) override;
  void button_changed(int button, bool down) override;
  void key_pressed(int code) override;
  void quit_requested() override;
  void script_ended() override;
};

// What a backend delivers during one wait, applied once the wait's time is
// settled: input is always taken at the end of an interval of time, so a
// recorded session replays exactly.
struct Event {
  enum Kind { Move, Button, Key, Quit, ScriptEnd } kind;
  int a = 0, b = 0;
};

class Buffer : public InputSink {
 public:
  std::vector<Event> events;
  void pointer_moved(int x, int y) override { events.push_back({Event::Move, x, y}); }
  void button_changed(int button, bool down) override {
    events.push_back({Event::Button, button, down ? 1 : 0});
  }
  void key_pressed(int code) override { events.push_back({Event::Key, code, 0}); }
  void quit_requested() override { events.push_back({Event::Quit}); }
  void script_ended() override { events.push_back({Event::ScriptEnd}); }
};

struct Platform {
  std::unique_ptr<Backend> backend;
  PlatformOptions options;
  Framebuffer fb{};
  DirtyRect dirty;
  CursorState shown_cursor;  // as last presented
  double next_frame_ms = 0;
  double frame_ms = 16.667;
  long pending_px = 0;
  long px_per_frame = 600000;
  MouseDriverState mouse;
  std::deque<int> keys;
  bool exit_pending = false;
  int exit_status = 0;
  std::uint32_t rng = 1;
  std::map<void*, std::size_t> blocks;  // with their sizes
  std::size_t block_bytes = 0, block_bytes_peak = 0;
  bool fail_alloc = false;
  int pending_scan = -1;  // getch's second half of an extended key
  Sink sink;
  Buffer buffer;
  // The game's clock runs on its own: it stands still while the game draws
  // and moves on only when the game waits. offset maps it onto the
  // backend's clock.
  std::uint32_t vnow = 0;
  std::int64_t offset = 0;
  std::uint32_t wall_start = 0;
  std::function<void(std::uint32_t, const char*)> recorder;
  std::uint32_t last_read = 0;  // when the game last looked at the mouse or keys
  std::uint32_t read_end = 0;   // the clock when the last reading returned
  std::uint64_t inputs = 0;     // every input the backends delivered so far
  std::uint64_t inputs_read = 0;  // ... when the last reading began
  double idle_ms = 0;           // how long a reading that finds nothing to do waits
};

Platform* g = nullptr;

int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Sink::pointer_moved(int x, int y) {
  g->mouse.x = x;
  g->mouse.y = y;
}

void Sink::button_changed(int button, bool down) {
  if (down) {
    g->mouse.buttons |= button;
    g->mouse.latched |= button;
  } else {
    g->mouse.buttons &= ~button;
    g->mouse.suppressed &= ~button;
  }
}

void Sink::key_pressed(int code) {
  if (g->keys.size() < kKeyQueueMax) g->keys.push_back(code & 0xFFFF);
}

void Sink::quit_requested() {
  if (!g->exit_pending) g->exit_status = 0;
  g->exit_pending = true;
}

void Sink::script_ended() {
  if (!g->exit_pending) g->exit_status = EXIT_SCRIPT_ENDED;
  g->exit_pending = true;
}

CursorState cursor_now() {
  CursorState c;
  c.visible = g->mouse.shown && graphics_on_flag();
  c.x = platform_mouse_x();
  c.y = platform_mouse_y();
  return c;
}

bool same_cursor(const CursorState& a, const CursorState& b) {
  return a.visible == b.visible && (!a.visible || (a.x == b.x && a.y == b.y));
}

bool needs_present() { return !g->dirty.empty() || !same_cursor(cursor_now(), g->shown_cursor); }

void present_now() {
  CursorState c = cursor_now();
  g->backend->present(g->fb, g->dirty, c);
  g->shown_cursor = c;
  g->dirty = DirtyRect{};
  g->next_frame_ms = double(g->vnow) + g->frame_ms;
}

// Converts drawing charged so far into time to wait for.
std::uint32_t charged_until() {
  if (g->pending_px == 0) return g->vnow;
  double ms = double(g->pending_px) * 1000.0 / g->options.fill_rate;
  g->pending_px = 0;
  return g->vnow + std::uint32_t(std::ceil(ms));
}

void record(const Event& e) {
  if (!g->recorder) return;
  std::string line;
  switch (e.kind) {
    case Event::Move: line = script_move(e.a, e.b); break;
    case Event::Button: line = script_button(e.a, e.b != 0); break;
    case Event::Key: line = script_key(e.a); break;
    case Event::Quit: line = "quit"; break;
    case Event::ScriptEnd: return;
  }
  g->recorder(g->vnow, line.c_str());
}

void apply(const Event& e) {
  record(e);
  switch (e.kind) {
    case Event::Move: g->sink.pointer_moved(e.a, e.b); break;
    case Event::Button: g->sink.button_changed(e.a, e.b != 0); break;
    case Event::Key: g->sink.key_pressed(e.a); break;
    case Event::Quit: g->sink.quit_requested(); break;
    case Event::ScriptEnd: g->sink.script_ended(); break;
  }
}

// Lets the backend wait until `wake` on the game's clock at the latest, then
// settles the clock and applies what arrived. True when a button went down.
bool pump_until(std::uint32_t wake) {
  g->buffer.events.clear();
  std::int64_t real_wake = std::int64_t(wake) + g->offset;
  g->backend->pump(g->buffer, real_wake < 0 ? 0 : std::uint32_t(real_wake));
  std::int64_t r = std::int64_t(g->backend->now_ms()) - g->offset;
  // Input is taken at least a millisecond after the last time it could have
  // been, so that a replay meets it in the same wait.
  std::int64_t lo = g->vnow + (g->buffer.events.empty() ? 0 : 1);
  std::int64_t v = r > wake ? wake : r;
  if (v < lo) v = lo;
  // A machine slower than the game's pace: let the game's clock fall behind
  // instead of racing to catch up.
  if (r > std::int64_t(wake) + 250) g->offset += r - wake;
  g->vnow = std::uint32_t(v);
  g->inputs += g->buffer.events.size();
  bool pressed = false;
  for (const Event& e : g->buffer.events) {
    apply(e);
    pressed |= e.kind == Event::Button && e.b;
  }
  return pressed;
}

}  // namespace

void platform_start(std::unique_ptr<Backend> backend, const PlatformOptions& options) {
  delete g;
  g = new Platform;
  graphics_reset_all();
  console_reset();
  files_reset();
  g->backend = std::move(backend);
  g->options = options;
  g->frame_ms = options.frame_ms_x1000 / 1000.0;
  g->px_per_frame = long(options.fill_rate * g->frame_ms / 1000.0);
  if (g->px_per_frame < 1) g->px_per_frame = 1;
  g->dirty.all();
  g->vnow = 0;
  g->offset = std::int64_t(g->backend->now_ms());
  g->wall_start = g->backend->wall_seconds();
  g->next_frame_ms = 0;
}

void platform_stop() {
  if (!g) return;
  for (auto& [b, n] : g->blocks) std::free(b);
  graphics_reset_all();
  files_reset();
  delete g;
  g = nullptr;
}

bool platform_running() { return g != nullptr; }
Backend& platform_backend() { return *g->backend; }
const PlatformOptions& platform_options() { return g->options; }
Framebuffer& platform_framebuffer() { return g->fb; }

void platform_touch(int x0, int y0, int x1, int y1) { g->dirty.add(x0, y0, x1, y1); }

void platform_charge(long pixels) {
  g->pending_px += pixels;
  if (g->pending_px >= g->px_per_frame) platform_wait_until(charged_until(), false);
}

namespace {
// A screen that shows nothing new and gets no input sleeps longer and
// longer between its readings, up to this long.
constexpr double kIdleWaitMaxMs = 100;

enum class Stop { Never, OnPress, OnInput };

// Lets time pass until `until_ms`, showing frames as they fall due. A poll
// ends early when a button goes down, so that a click shorter than a frame
// is still seen by the game; an idle poll ends at any input.
void wait_for(std::uint32_t until_ms, bool may_exit, Stop stop) {
  for (;;) {
    bool due = needs_present();
    if (due && double(g->vnow) >= g->next_frame_ms) {
      present_now();
      due = false;
    }
    if (may_exit && g->exit_pending) throw ProgramExit{g->exit_status};
    if (g->vnow >= until_ms) break;
    std::uint32_t wake = until_ms;
    if (due) {
      std::uint32_t f = std::uint32_t(std::ceil(g->next_frame_ms));
      if (f < wake) wake = f;
    }
    const std::uint64_t before = g->inputs;
    const bool pressed = pump_until(wake);
    if ((pressed && stop != Stop::Never) || (g->inputs != before && stop == Stop::OnInput)) {
      if (may_exit && g->exit_pending) throw ProgramExit{g->exit_status};
      break;
    }
  }
}
}  // namespace

void platform_wait_until(std::uint32_t until_ms, bool may_exit) {
  wait_for(until_ms, may_exit, Stop::Never);
}

void platform_poll() {
  g->last_read = g->vnow;
  // Time has passed since the last reading (a delay, or drawing that took
  // longer than a frame): the game has waited already, and the reading
  // waits only for its own drawing.
  const bool waited = g->vnow != g->read_end;
  const bool idle =
      !waited && g->pending_px == 0 && g->inputs == g->inputs_read && !needs_present();
  g->inputs_read = g->inputs;
  std::uint32_t until = charged_until();
  std::uint32_t now = g->vnow;
  Stop stop = Stop::OnPress;
  if (idle)
    g->idle_ms = g->idle_ms == 0 ? g->frame_ms : std::min(2 * g->idle_ms, kIdleWaitMaxMs);
  else
    g->idle_ms = 0;
  if (g->idle_ms > g->frame_ms) {
    until = now + std::uint32_t(g->idle_ms);
    stop = Stop::OnInput;
  } else if (!waited) {
    // One frame per poll: a loop that draws is shown at the display rate,
    // and a loop that only polls sleeps between readings.
    std::uint32_t next = std::uint32_t(std::ceil(g->next_frame_ms));
    if (next <= now) next = now + std::uint32_t(g->frame_ms);
    if (next > until) until = next;
  }
  wait_for(until, true, stop);
  g->read_end = g->vnow;
}

void platform_settle_drawing() { platform_wait_until(charged_until(), true); }

void platform_flush() {
  if (g && needs_present()) present_now();
}

std::uint32_t platform_now() { return g->vnow; }

// ---- mouse driver ----

const MouseDriverState& platform_mouse_state() { return g->mouse; }

void platform_suppress_held_buttons() {
  g->mouse.suppressed = g->mouse.buttons;
  g->mouse.latched = 0;
}

int platform_mouse_x() {
  return clampi(clampi(g->mouse.x, 0, SCREEN_W - 1), g->mouse.min_x, g->mouse.max_x);
}
int platform_mouse_y() {
  return clampi(clampi(g->mouse.y, 0, SCREEN_H - 1), g->mouse.min_y, g->mouse.max_y);
}
int platform_mouse_buttons() { return g->mouse.buttons & ~g->mouse.suppressed; }

int platform_mouse_take_buttons() {
  int b = (g->mouse.buttons | g->mouse.latched) & ~g->mouse.suppressed;
  g->mouse.latched = 0;
  return b;
}

void platform_mouse_reset(int x, int y) {
  MouseDriverState& m = g->mouse;
  m.min_x = 0;
  m.min_y = 0;
  m.max_x = SCREEN_W - 1;
  m.max_y = SCREEN_H - 1;
  m.shown = false;
  platform_suppress_held_buttons();
  m.x = clampi(x, 0, SCREEN_W - 1);
  m.y = clampi(y, 0, SCREEN_H - 1);
  g->backend->warp_pointer(m.x, m.y);
}

void platform_mouse_show(bool shown) { g->mouse.shown = shown; }

void platform_mouse_range(int x0, int y0, int x1, int y1) {
  MouseDriverState& m = g->mouse;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  m.min_x = clampi(x0, 0, SCREEN_W - 1);
  m.max_x = clampi(x1, 0, SCREEN_W - 1);
  m.min_y = clampi(y0, 0, SCREEN_H - 1);
  m.max_y = clampi(y1, 0, SCREEN_H - 1);
  // The driver moves the pointer into the new range.
  int cx = platform_mouse_x(), cy = platform_mouse_y();
  if (cx != m.x || cy != m.y) {
    m.x = cx;
    m.y = cy;
    g->backend->warp_pointer(cx, cy);
  }
}

// ---- keyboard ----

bool platform_key_waiting() { return !g->keys.empty(); }

int platform_key_take() {
  if (g->keys.empty()) return 0;
  int k = g->keys.front();
  g->keys.pop_front();
  return k;
}

void platform_key_flush() {
  g->keys.clear();
  g->pending_scan = -1;
}

void platform_forget_input() {
  platform_suppress_held_buttons();
  platform_key_flush();
}

namespace {
// Input arrives only while time passes (the game's loops that look at the
// keys also read the mouse, which waits).
void pump_now() {
  if (g->exit_pending) throw ProgramExit{g->exit_status};
}
}  // namespace

int bioskey(int cmd) {
  g->last_read = g->vnow;
  if (cmd == 1) {
    pump_now();
    return g->keys.empty() ? 0 : g->keys.front();
  }
  while (g->keys.empty()) platform_poll();
  return platform_key_take();
}

int getch() {
  if (g->pending_scan >= 0) {
    int s = g->pending_scan;
    g->pending_scan = -1;
    return s;
  }
  int k = bioskey(0);
  int c = k & 0xFF;
  if (c == 0) g->pending_scan = (k >> 8) & 0xFF;
  return c;
}

// ---- time and random numbers ----

void delay(unsigned milliseconds) {
  std::uint32_t from = charged_until();
  platform_wait_until(from + milliseconds, true);
}

std::uint32_t millis() { return g->vnow; }

void srand_game(unsigned seed) { g->rng = seed; }

int rand_game() {
  g->rng = g->rng * 22695477u + 1u;
  return int((g->rng >> 16) & 0x7FFF);
}

void randomize() { srand_game(g->wall_start + g->vnow / 1000); }

int random(int n) {
  std::int32_t bound = std::int16_t(n);
  std::int32_t r = rand_game();
  return std::int16_t((bound * r) / 32768);
}

// ---- block memory ----

void* farmalloc(std::size_t bytes) {
  if (g->fail_alloc || bytes == 0) return nullptr;
  void* p = std::malloc(bytes);
  if (p) {
    g->blocks[p] = bytes;
    g->block_bytes += bytes;
    g->block_bytes_peak = std::max(g->block_bytes_peak, g->block_bytes);
  }
  return p;
}

void farfree(void* block) {
  if (!block) return;
  auto it = g->blocks.find(block);
  if (it == g->blocks.end()) return;
  g->block_bytes -= it->second;
  g->blocks.erase(it);
  std::free(block);
}

std::size_t platform_blocks_outstanding() { return g->blocks.size(); }
std::size_t platform_block_bytes_peak() { return g->block_bytes_peak; }
void platform_fail_allocations(bool fail) { g->fail_alloc = fail; }

// ---- data files ----

namespace {
// A plain name in `dir`; empty for a name with a directory part.
std::string in_folder(const std::string& dir, const char* name) {
  if (!name || !*name) return "";
  std::string n(name);
  if (n == "." || n == ".." || n.find('/') != std::string::npos ||
      n.find('\\') != std::string::npos)
    return "";
  // A symbolic link in the folder may still lead out of it: the player chose
  // the folder and may link its files from anywhere he can read.
  return dir.empty() ? n : dir + "/" + n;
}
}  // namespace

std::string platform_data_path(const char* name) {
  return in_folder(g ? g->options.data_dir : std::string("."), name);
}

std::string platform_player_path(const char* name) {
  if (!g || g->options.player_dir.empty()) return "";
  return in_folder(g->options.player_dir, name);
}

void platform_record(std::function<void(std::uint32_t, const char*)> recorder) {
  g->recorder = std::move(recorder);
}

std::uint32_t platform_wall_start() { return g->wall_start; }

void platform_note_input_read() { g->last_read = g->vnow; }
std::uint32_t platform_last_input_read() { return g->last_read; }
