// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the command line, the window or the headless
// runner, then the game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/cli.h"
#include "app/data_dir.h"
#include "app/fo.h"
#include "app/screens.h"
#include "backends/headless/headless.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace {

// Names and script lines come from the user's files: shown as they are,
// their escape sequences would reach the terminal.
int fail(int status, const std::string& message) {
  std::fprintf(stderr, "zuborekal: %s\n", printable(message).c_str());
  return status;
}

// No script the game could play comes near this.
constexpr off_t kLargestScript = 64 << 20;

// A script is read whole before the game starts, so it must end: a regular
// file of bounded size. Opened without blocking, so a named pipe is refused
// instead of waited for. Empty with `why` set when it cannot be had.
bool read_script(const std::string& path, std::string& text, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    why = "it is a directory";
  else if (!S_ISREG(st.st_mode))
    why = "not a regular file";
  else if (st.st_size > kLargestScript)
    why = "larger than 64 MB";
  if (!why.empty()) {
    ::close(fd);
    return false;
  }
  text.resize(std::size_t(st.st_size));
  std::size_t got = 0;
  for (;;) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    got += std::size_t(n);
    // Grown while we read: read on, but never past the limit.
    if (got == text.size() && text.size() < std::size_t(kLargestScript))
      text.resize(std::min(text.size() * 2 + 4096, std::size_t(kLargestScript) + 1));
    if (got > std::size_t(kLargestScript)) why = "larger than 64 MB";
    if (!why.empty()) break;
  }
  ::close(fd);
  text.resize(got);
  return why.empty();
}

bool is_directory(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!parse_command_line(argc, argv, cl, error)) return fail(2, error);
  if (cl.help) {
    std::fputs(usage_text(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("zuborekal %s\n", ZUBO_VERSION);
    return 0;
  }
  if (!cl.data_given) cl.data_dir = choose_data_dir(default_data_dir(), ZUBO_SOURCE_DATA_DIR);
  if (!is_directory(cl.data_dir)) return fail(2, "no data directory '" + cl.data_dir + "'");
  // Else every screen would stop at its first picture with a message the
  // child cannot act on.
  if (!holds_game_files(cl.data_dir))
    return fail(2, "'" + cl.data_dir +
                       "' holds none of the game's files; name their folder with --data DIR");

  std::vector<ScreenEntry> screens = all_screens();
  ScreenChoice screen;
  if (!cl.screen.empty()) {
    screen = choose_screen(screens, cl.screen);
    if (!screen.entry) {
      std::string known;
      for (const ScreenEntry& e : screens) known += std::string(" ") + e.usage;
      return fail(2, "unknown screen '" + screen.name + "'; known:" + known);
    }
  }

  std::unique_ptr<Backend> backend;
  if (cl.headless) {
    std::vector<ScriptCommand> commands;
    if (!cl.script.empty()) {
      std::string text, why;
      if (!read_script(cl.script, text, why))
        return fail(2, "cannot read script '" + cl.script + "': " + why);
      ScriptError se;
      if (!parse_script(text, commands, se))
        return fail(2, cl.script + ":" + std::to_string(se.line) + ": " + se.message);
    }
    if (!cl.shots.empty() && !is_directory(cl.shots))
      return fail(2, "no shots directory '" + cl.shots + "'");
    std::string shots = cl.shots.empty() ? "." : cl.shots;
    unsigned seed = 0;
    if (!commands.empty() && commands[0].kind == ScriptCommand::Seed)
      seed = unsigned(commands[0].a);
    if (cl.seed_given) seed = cl.seed;
    auto on_shot = [shots](const std::string& name) {
      std::string path = shots + "/" + name + ".png";
      if (!write_png(path, platform_framebuffer()))
        std::fprintf(stderr, "zuborekal: cannot write %s\n", path.c_str());
    };
    backend = std::make_unique<HeadlessBackend>(
        std::make_unique<ScriptInput>(std::move(commands), on_shot), seed);
  } else {
    SdlOptions so;
    so.fullscreen = !cl.windowed && cl.scale == 0;
    so.scale = cl.scale;
    std::string notice;
    backend = make_sdl_backend(so, error, &notice);
    if (!backend) return fail(1, error);
    if (!notice.empty())
      std::fprintf(stderr, "zuborekal: --scale %d is too large: %s\n", cl.scale, notice.c_str());
  }

  std::ofstream record;
  if (!cl.record.empty()) {
    record.open(cl.record, std::ios::binary | std::ios::trunc);
    if (!record) return fail(2, "cannot write '" + cl.record + "'");
  }

  std::ofstream sound_log;
  if (!cl.sound_log.empty()) {
    sound_log.open(cl.sound_log, std::ios::binary | std::ios::trunc);
    if (!sound_log) return fail(2, "cannot write '" + cl.sound_log + "'");
  }

  PlatformOptions po;
  po.data_dir = cl.data_dir;
  po.muted = cl.mute;
  // A teacher's own texts. A headless run shows only what its data folder
  // and script hold, so that it replays the same anywhere.
  if (!cl.headless) po.player_dir = player_data_dir();
  platform_start(std::move(backend), po);
  // A script of the headless format: replayed with --headless --script it
  // gives the same frames.
  ScriptRecorder recorder(record);
  if (record.is_open()) {
    recorder.begin(platform_wall_start(), std::string("recorded by zuborekal ") + ZUBO_VERSION);
    platform_record([&recorder](std::uint32_t t, const char* line) { recorder.input(t, line); });
  }
  if (sound_log.is_open())
    platform_sound_log(
        [&sound_log](std::uint32_t t, const char* name) { sound_log << t << ' ' << name << '\n'; });
  const int status = run_program(screen.entry, screen.args);
  platform_stop();
  if (record.is_open()) recorder.end();
  return status;
}
