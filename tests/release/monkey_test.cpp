// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey: random mouse moves, presses and keys for an hour of the
// game's own time, over every screen, the program started again whenever
// it ends. It fails on a hang, an exception, image blocks left over, or
// memory that grows from one visit of the title screen to the next.
//
// A longer soak: ZUBO_MONKEY_MINUTES=600 build/release_tests --gtest_filter='Monkey*'
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/fo.h"
#include "common/ember.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "tasks/task_view.h"
#include "tests/release/screen_watch.h"
#include "tests/support/headless_run.h"
#include "tests/support/player.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZUBO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUBO_ASAN 1
#endif
#endif
#ifdef ZUBO_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizer's runtime has it whether or not the compiler ships the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {

std::size_t heap_in_use() {
#ifdef ZUBO_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// ZUBO_MONKEY_SEED: another monkey than the suite's own, for a soak.
std::uint32_t monkey_seed(std::uint32_t own) {
  const char* s = std::getenv("ZUBO_MONKEY_SEED");
  return s && *s ? std::uint32_t(std::strtoul(s, nullptr, 10)) : own;
}

std::uint32_t run_minutes() {
  const char* m = std::getenv("ZUBO_MONKEY_MINUTES");
  int v = m && *m ? std::atoi(m) : 60;
  return std::uint32_t(v > 0 ? v : 60);
}

// Scan codes of the letter keys, for key codes as the keyboard gives them.
int letter_key(int i) {
  static const char* const rows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int first[3] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; rows[r][k]; ++k)
      if (i-- == 0) return (first[r] + k) << 8 | rows[r][k];
  return 0x1E61;
}

class Monkey {
 public:
  Monkey(std::uint32_t seed, std::uint32_t limit_ms) : rng_(seed), limit_ms_(limit_ms) {
    // A gesture at a time, the next one planned when the last is played.
    pl_.then = [this](Player& p) {
      queued_to_ = p.now;
      if (p.now >= limit_ms_)
        home(p.now);
      else
        gesture(p.now);
    };
  }

  ScreenWatch watch{60};
  std::set<int> task_kinds;  // field colours of the tasks set
  int programs = 0;          // starts of the program
  int games_ended = 0;
  int samples = 0;
  std::size_t baseline = 0, highest = 0;
  std::string failure;
  std::atomic<long> calls{0};

  static constexpr std::size_t kSlack = 16 * 1024;

  // Once past the time limit the monkey takes the way out: "Elég volt".
  bool done() const { return left_; }

  std::uint32_t operator()(std::uint32_t now, InputSink& sink) {
    calls.fetch_add(1, std::memory_order_relaxed);
    if (failure.empty() && platform_now() - platform_last_input_read() > 60000)
      failure =
          std::string("no input read for a minute on the screen ") + screen_name(watch.settled());
    if (failure.empty() && now > limit_ms_ + kHomeMs)
      failure = std::string("no way out found, last on the screen ") + screen_name(watch.settled());
    if (!failure.empty()) {
      write_png(make_temp_dir("monkey") + "/failure.png", platform_framebuffer());
      sink.script_ended();
      return UINT32_MAX;
    }
    look(now);
    return pl_(now, sink);
  }

 private:
  static constexpr std::uint32_t kHomeMs = 10 * 60 * 1000;
  std::mt19937 rng_;
  std::uint32_t limit_ms_;
  Player pl_;
  std::uint32_t queued_to_ = 0;  // the game's time the queued input reaches
  long seen_gen_ = -1, homed_gen_ = -1;
  std::uint32_t last_esc_ = 0;
  std::uint32_t last_home_ = 0;  // the last press on the way home in the settings
  bool in_game_ = false, left_ = false;
  int held_ = 0;  // buttons the monkey holds down

  int rnd(int n) { return n > 0 ? int(rng_() % std::uint32_t(n)) : 0; }
  int between(int lo, int hi) { return lo + rnd(hi - lo + 1); }
  bool chance(int percent) { return rnd(100) < percent; }

  void look(std::uint32_t now) {
    const Screen s = watch.look(now);
    if (watch.seen() == Screen::task_box) task_kinds.insert(task_box_colour());
    if (watch.generation() == seen_gen_) return;
    seen_gen_ = watch.generation();
    if (s == Screen::dice) in_game_ = true;
    if (s != Screen::title) return;
    if (in_game_) {
      in_game_ = false;
      ++games_ended;
    }
    if (platform_blocks_outstanding() != 0 && failure.empty())
      failure = std::to_string(platform_blocks_outstanding()) + " image blocks left over";
    // Memory in use, each time the title shows after the first game.
    if (games_ended == 0) return;
    const std::size_t used = heap_in_use();
    if (samples++ == 0) baseline = used;
    if (used > highest) highest = used;
    if (used > baseline + kSlack && failure.empty())
      failure = "memory grew from " + std::to_string(baseline) + " to " + std::to_string(used) +
                " bytes after " + std::to_string(games_ended) + " games";
  }

  // The player, with what it has queued brought up to `t` of the game's
  // clock: what is queued next happens then.
  Player& at(std::uint32_t t) {
    if (t > queued_to_) {
      pl_.wait(t - queued_to_);
      queued_to_ = t;
    }
    return pl_;
  }

  // A move at `t` to a point drawn in the rectangle.
  void move_somewhere(std::uint32_t t, int x0, int x1, int y0, int y1) {
    const int y = between(y0, y1), x = between(x0, x1);
    at(t).move(x, y);
  }

  // A press of `buttons` at (x, y), held for `hold` ms.
  void press_at(std::uint32_t& t, int x, int y, int buttons, int hold) {
    at(t).move(x, y);
    at(t).press(buttons);
    t += std::uint32_t(hold);
    // Released in the order pressed, which the player's release() is not.
    for (int b : {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE})
      if (buttons & b) at(t).release(b);
  }

  int any_buttons() {
    int r = rnd(20);
    if (r < 14) return BUTTON_LEFT;
    if (r < 16) return BUTTON_RIGHT;
    if (r < 17) return BUTTON_MIDDLE;
    return BUTTON_LEFT | BUTTON_RIGHT;
  }

  int hold_time() { return chance(8) ? between(300, 2500) : between(15, 150); }

  // A place worth pressing on the screen now, and the button for it.
  bool hot_spot(Screen s, int& x, int& y, int& b) {
    b = chance(85) ? BUTTON_LEFT : any_buttons();
    switch (s) {
      case Screen::title: {
        static const int tops[4] = {235, 295, 355, 415};
        int r = rnd(20), item = r < 10 ? 0 : r < 13 ? 1 : r < 18 ? 2 : 3;
        x = between(100, 150);
        y = tops[item] + between(0, 50);
        return true;
      }
      case Screen::settings: {
        static const int boxes[4][4] = {
            {20, 25, 620, 195}, {15, 215, 395, 425}, {415, 215, 625, 425}, {230, 445, 410, 470}};
        const int* r = boxes[rnd(4)];
        x = between(r[0], r[2]);
        y = between(r[1], r[3]);
        return true;
      }
      case Screen::name_editor: {
        int i = chance(12) ? 37 + rnd(3) : rnd(37);
        x = 20 + 30 * (i % 20) + between(2, 27);
        y = (i < 20 ? 80 : 110) + between(2, 27);
        return true;
      }
      case Screen::clothes_editor:
        if (chance(20)) {
          x = between(310, 340);
          y = between(280, 340);
        } else {
          x = between(202, 258);
          y = 250 + 40 * rnd(3) + between(2, 28);
        }
        return true;
      case Screen::dice_editor: {
        static const int rows[4] = {292, 334, 375, 340};
        int i = rnd(4);
        x = i == 3 ? between(601, 613) : between(587, 595);
        y = rows[i] + between(-6, 6);
        return true;
      }
      case Screen::dice:
        // The pointer is pinned on the STOP button; any button stops the dice.
        x = between(60, 120);
        y = between(450, 470);
        b = any_buttons();
        return true;
      case Screen::picture: return picture_spot(x, y, b);
      case Screen::text: {
        const TextTaskView& v = text_task_view;
        b = BUTTON_LEFT;
        if (v.ezt < 0) {
          int k = rnd(2);
          x = v.innen[k][0] + between(2, 48);
          y = v.innen[k][1] + between(2, 48);
        } else if (chance(80)) {
          x = v.koc[v.ezt][0] + between(-12, 12);
          y = v.koc[v.ezt][1] + between(-12, 12);
        } else {
          x = between(0, 99);
          y = between(240, 470);
        }
        return true;
      }
      case Screen::county: {
        const CountyTaskView& v = county_task_view;
        x = v.celx + between(-12, 12);
        y = v.cely + between(-12, 12);
        return true;
      }
      default: return false;
    }
  }

  // Pieces to lift, turns, holes to drop on, and the way back to the place.
  bool picture_spot(int& x, int& y, int& b) {
    const PictureTaskView& v = picture_task_view;
    if (v.emekep == 7) {
      const kiskep& k = v.k[rnd(v.ossz > 0 ? v.ossz : 1)];
      x = k.x + between(5, 140);
      y = k.y + between(5, 140);
      b = BUTTON_LEFT;
      return true;
    }
    int r = rnd(10);
    if (r < 4) {
      b = BUTTON_RIGHT;
      x = between(0, 639);
      y = between(0, 479);
    } else if (r < 8 && v.emekep < v.kepszam) {
      const kiskep& k = v.k[v.emekep];
      b = BUTTON_LEFT;
      x = k.lyuk[0] + between(-12, 12);
      y = k.lyuk[1] + between(-12, 12);
    } else {
      b = BUTTON_LEFT;
      x = between(480, 630);
      y = between(310, 470);
    }
    return true;
  }

  // The next gesture, starting at `now`.
  void gesture(std::uint32_t now) {
    std::uint32_t t = now + std::uint32_t(between(10, 250));
    const Screen s = watch.settled();
    int x = 0, y = 0, b = BUTTON_LEFT;
    int r = rnd(100);
    if (r < 40) {
      if (!hot_spot(s, x, y, b)) {
        x = between(0, 639);
        y = between(0, 479);
        b = any_buttons();
      }
      press_at(t, x, y, b, hold_time());
    } else if (r < 55) {
      press_at(t, between(-20, 659), between(-20, 499), any_buttons(), hold_time());
    } else if (r < 75) {
      move_somewhere(t, -20, 659, -20, 499);
    } else if (r < 82) {
      // A drag: down at one place, through two more, up at the last.
      b = any_buttons();
      move_somewhere(t, 0, 639, 0, 479);
      at(t).press(b);
      for (int i = 0; i < 3; ++i) {
        const int py = between(0, 479), px = between(0, 639);
        at(t += std::uint32_t(between(20, 300))).move(px, py);
      }
      for (int k : {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE})
        if (b & k) at(t).release(k);
    } else if (r < 92) {
      int k = rnd(100);
      int code = k < 8 ? KEY_ESC : k < 20 ? KEY_ENTER : k < 30 ? KEY_SPACE : letter_key(rnd(26));
      at(t).key(code);
      // Now and then a burst, as a child leaning on the keyboard.
      if (chance(10))
        for (int i = 0; i < 5; ++i) at(t += 30).key(letter_key(rnd(26)));
    } else {
      t += std::uint32_t(between(500, 4000));  // looks at the screen a while
      move_somewhere(t, 0, 639, 0, 479);
    }
  }

  // Past the time limit: out of every screen by its own way, up to the
  // title, and there "Elég volt".
  void home(std::uint32_t now) {
    std::uint32_t t = now + 100;
    const Screen s = watch.settled();
    const bool fresh = homed_gen_ != watch.generation();
    homed_gen_ = watch.generation();
    switch (s) {
      case Screen::title:
        if (!fresh) break;
        left_ = true;
        return press_at(t, 125, 440, BUTTON_LEFT, 40);
      case Screen::text:
        // Esc counts only with a square on the pointer.
        if (text_task_view.ezt < 0)
          return press_at(t, text_task_view.innen[0][0] + 10, text_task_view.innen[0][1] + 10,
                          BUTTON_LEFT, 40);
        [[fallthrough]];
      case Screen::dice:
      case Screen::picture:
      case Screen::county:
        if (now - last_esc_ < 1500) break;
        last_esc_ = now;
        at(t).key(KEY_ESC);
        return;
      case Screen::settings:
      case Screen::name_editor:
      case Screen::clothes_editor:
      case Screen::dice_editor: {
        // The watch sees a new screen only once it has settled: pressing the
        // same place again at once would land on the screen behind.
        if (!fresh && now - last_home_ < 1000) break;
        last_home_ = now;
        if (s == Screen::settings) return press_at(t, 320, 455, BUTTON_LEFT, 40);
        if (s == Screen::name_editor) return press_at(t, 575, 125, BUTTON_LEFT, 40);
        if (s == Screen::clothes_editor) return press_at(t, 325, 310, BUTTON_LEFT, 40);
        return press_at(t, 607, 340, BUTTON_LEFT, 40);
      }
      case Screen::info:
      case Screen::task_box:
      case Screen::text_end:
      case Screen::result:
        if (fresh) return press_at(t, 320, 240, BUTTON_LEFT, 40);
        break;
      case Screen::walk:
      case Screen::unknown: break;
    }
    // Let go of anything still held and look again a little later.
    at(t).release(BUTTON_LEFT);
    at(t).release(BUTTON_RIGHT);
    at(t).release(BUTTON_MIDDLE);
    at(t + 400).move(320, 240);
  }
};

// Aborts with a message when the game stops calling for input in real
// time: a loop that neither draws nor waits.
class Watchdog {
 public:
  Watchdog(const Monkey& m, int seconds)
      : thread_([this, &m, seconds] {
          long last = -1;
          auto since = std::chrono::steady_clock::now();
          while (!stop_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            long c = m.calls.load(std::memory_order_relaxed);
            auto now = std::chrono::steady_clock::now();
            if (c != last) {
              last = c;
              since = now;
            } else if (now - since > std::chrono::seconds(seconds)) {
              std::fprintf(stderr, "monkey: the game has not asked for input for %d s\n", seconds);
              std::abort();
            }
          }
        }) {}
  ~Watchdog() {
    stop_.store(true);
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Monkeys : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Monkeys, AnHourOfRandomInput) {
  const std::uint32_t minutes = run_minutes();
  const std::uint32_t limit = minutes * 60 * 1000;
  const std::uint32_t seed = monkey_seed(GetParam());
  Monkey m(seed, limit);
  Watchdog dog(m, 120);
  RunOptions opt;
  opt.seed_seconds = seed % 100000;
  const auto start = std::chrono::steady_clock::now();
  RunResult r = run_player([&m](std::uint32_t t, InputSink& s) { return m(t, s); },
                           [&m] {
                             fresh_program_state();
                             try {
                               while (!m.done()) {
                                 ++m.programs;
                                 fo_main();
                               }
                             } catch (const ProgramExit&) {
                               throw;
                             } catch (const std::exception& e) {
                               ADD_FAILURE() << "exception: " << e.what();
                             } catch (...) {
                               ADD_FAILURE() << "an exception of unknown type";
                             }
                           },
                           opt);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::string visits;
  for (int i = 0; i < kScreens; ++i)
    visits += std::string(screen_name(Screen(i))) + "=" + std::to_string(m.watch.glimpses[i]) +
              "/" + std::to_string(m.watch.visits[i]) + " ";
  std::printf(
      "monkey %u: %u virtual minutes in %.1f s; %d starts, %d games; %s\n"
      "monkey: heap at the title %zu to %zu bytes over %d samples\n",
      seed, minutes, seconds, m.programs, m.games_ended, visits.c_str(), m.baseline, m.highest,
      m.samples);

  ASSERT_EQ(m.failure, "") << visits;
  EXPECT_TRUE(r.returned) << "the program did not end through \"Elég volt\"";
  EXPECT_GE(r.end_ms, limit);
  for (int i = 1; i < kScreens; ++i)
    EXPECT_GT(m.watch.glimpses[i], 0) << "never on the screen " << screen_name(Screen(i));
  EXPECT_EQ(m.task_kinds, (std::set<int>{GREEN, RED, YELLOW, BLUE}));
  EXPECT_GE(m.samples, 2) << "the title screen after the first game";
}

// Two monkeys, each its own hour.
INSTANTIATE_TEST_SUITE_P(Monkey, Monkeys, ::testing::Values(20240611u, 31337u));

}  // namespace
