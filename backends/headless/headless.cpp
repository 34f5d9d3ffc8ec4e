// SPDX-License-Identifier: GPL-3.0-or-later
// The headless backend, its script runner, PNG screenshots and the log of
// what would be said.
#include "backends/headless/headless.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/files.h"

ScriptInput::ScriptInput(ScriptReader script, std::function<void(const std::string&)> on_shot)
    : script_(std::move(script)), on_shot_(std::move(on_shot)) {}

ScriptInput::ScriptInput(std::vector<ScriptCommand> commands,
                         std::function<void(const std::string&)> on_shot)
    : commands_(std::move(commands)), on_shot_(std::move(on_shot)) {}

bool ScriptInput::next(ScriptCommand& c) {
  if (next_ < commands_.size()) {
    c = commands_[next_++];
    return true;
  }
  return script_.next(c);
}

std::uint32_t ScriptInput::deliver(std::uint32_t now, InputSink& sink) {
  // A wait counts from when it is reached, so input is never bunched up
  // behind a long drawing. A long run of input without a wait between is
  // handed over a part at a time, so that the game's queue of it stays short.
  for (int given = 0; now >= ready_at_; ++given) {
    if (given == kMostAtOnce) return now;
    ScriptCommand c;
    if (!next(c)) {
      // The game gets a moment to act on the last input before the script
      // counts as run out.
      if (!ending_) {
        ending_ = true;
        ready_at_ = now + kEndGraceMs;
        return ready_at_;
      }
      sink.script_ended();
      return UINT32_MAX;
    }
    switch (c.kind) {
      case ScriptCommand::Wait: ready_at_ = now + std::uint32_t(c.a); break;
      case ScriptCommand::Move: sink.pointer_moved(c.a, c.b); break;
      case ScriptCommand::Press: sink.button_changed(c.a, true); break;
      case ScriptCommand::Release: sink.button_changed(c.a, false); break;
      case ScriptCommand::Key: sink.key_pressed(c.a); break;
      case ScriptCommand::Shot:
        if (on_shot_) on_shot_(c.name);
        break;
      case ScriptCommand::Quit: sink.quit_requested(); return UINT32_MAX;
      case ScriptCommand::Seed: break;
      case ScriptCommand::Source: sink.pointer_source(c.a, c.b); break;
    }
  }
  return ready_at_;
}

HeadlessBackend::HeadlessBackend(std::unique_ptr<InputSource> input, std::uint32_t start_seconds)
    : input_(std::move(input)), start_seconds_(start_seconds) {}

void HeadlessBackend::present(const Framebuffer&, const DirtyRect&, const CursorState& cursor) {
  ++frames_;
  cursor_ = cursor;
}

void HeadlessBackend::pump(InputSink& sink, std::uint32_t until_ms) {
  if (input_) next_input_ = input_->deliver(now_, sink);
  if (until_ms <= now_) return;
  std::uint32_t t = until_ms;
  if (input_ && next_input_ < t) t = next_input_;
  if (t > now_) now_ = t;
  if (input_) next_input_ = input_->deliver(now_, sink);
}

void HeadlessBackend::warp_pointer(int, int) {}

void SpeechLog::speak(std::uint32_t game_ms, const std::string& id, const std::string& words) {
  write_(std::to_string(game_ms) + ' ' + id + ' ' + words + '\n');
}

bool write_png(const std::string& path, const Framebuffer& fb, std::string* why) {
  std::string reason;
  // Without blocking, and only into a regular file or a new one: a named
  // pipe by the shot's name would stop the run for ever.
  const int fd = create_user_file(path, reason);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!f) {
    if (fd >= 0) ::close(fd);
    if (why) *why = fd < 0 ? reason : "cannot write it";
    return false;
  }
  errno = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    if (why) *why = errno ? std::strerror(errno) : "cannot write it";
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    ::unlink(path.c_str());  // half a picture is none
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color pal[16];
  for (int i = 0; i < 16; ++i) {
    pal[i].red = png_byte(kPalette[i] >> 16);
    pal[i].green = png_byte(kPalette[i] >> 8);
    pal[i].blue = png_byte(kPalette[i]);
  }
  png_set_PLTE(png, info, pal, 16);
  png_write_info(png, info);
  png_byte row[SCREEN_W / 2];
  for (int y = 0; y < SCREEN_H; ++y) {
    for (int x = 0; x < SCREEN_W; x += 2)
      row[x / 2] = png_byte((fb.px[y][x] & 15) << 4 | (fb.px[y][x + 1] & 15));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last of it is written at the close: a full disk shows only there.
  const bool flushed = std::fflush(f) == 0;
  const int error = errno;
  if (std::fclose(f) != 0 || !flushed) {
    if (why) *why = std::strerror(flushed ? errno : error);
    ::unlink(path.c_str());
    return false;
  }
  return true;
}
