// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the command line, the window or the headless
// runner, then the game.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/cli.h"
#include "app/data_dir.h"
#include "app/fo.h"
#include "app/screens.h"
#include "backends/headless/headless.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/speechd_voice.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/voice.h"

namespace {

// Names and script lines come from the user's files: shown as they are,
// their escape sequences would reach the terminal.
void say(const std::string& message) {
  std::fprintf(stderr, "zuborekal: %s\n", printable(message).c_str());
}

int fail(int status, const std::string& message) {
  say(message);
  return status;
}

// No script the game could play comes near this.
constexpr std::size_t kLargestScript = 64 << 20;

bool is_directory(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The headless runner on the script (read whole before the game starts, so
// that a malformed line is refused at once, and played a line at a time).
// Null with `status` set when it cannot be had.
std::unique_ptr<Backend> headless_backend(const CommandLine& cl, int& status) {
  ScriptReader script;
  ScriptSummary summary;
  if (!cl.script.empty()) {
    std::string text, why;
    if (!read_user_file(cl.script, kLargestScript, text, why)) {
      status = fail(2, "cannot read script '" + cl.script + "': " + why);
      return nullptr;
    }
    script = ScriptReader(std::move(text));
    ScriptError se;
    if (!script.check(se, summary)) {
      status = fail(2, cl.script + ":" + std::to_string(se.line) + ": " + se.message);
      return nullptr;
    }
  }
  if (!cl.shots.empty() && !is_directory(cl.shots)) {
    status = fail(2, "no shots directory '" + cl.shots + "'");
    return nullptr;
  }
  const unsigned seed = cl.seed_given ? cl.seed : summary.seed;
  // A user's script replayed as it came writes nothing: shots only go
  // where they were asked for.
  std::function<void(const std::string&)> on_shot;
  if (cl.shots.empty()) {
    if (const long n = summary.shots)
      say("the script's " + std::to_string(n) + " shot line" + (n == 1 ? " is" : "s are") +
          " skipped: --shots DIR writes them");
  } else {
    on_shot = [dir = cl.shots](const std::string& name) {
      const std::string path = dir + "/" + name + ".png";
      std::string why;
      if (write_png(path, platform_framebuffer(), &why)) return;
      say("cannot write the shot '" + path + "': " + why);
      throw ProgramExit{2};
    };
  }
  return std::make_unique<HeadlessBackend>(
      std::make_unique<ScriptInput>(std::move(script), std::move(on_shot)), seed);
}

std::unique_ptr<Backend> window_backend(const CommandLine& cl, int& status) {
  SdlOptions so;
  so.fullscreen = !cl.windowed && cl.scale == 0;
  so.scale = cl.scale;
  so.fit = cl.whole ? FitMode::Whole : FitMode::Fill;
  std::string error, notice;
  std::unique_ptr<Backend> backend = make_sdl_backend(so, error, &notice);
  if (!backend) {
    status = fail(1, error);
    return nullptr;
  }
  if (!notice.empty()) say("--scale " + std::to_string(cl.scale) + " is too large: " + notice);
  return backend;
}

// The backend the command line asks for; null with the exit status set
// when it cannot be had.
std::unique_ptr<Backend> make_backend(const CommandLine& cl, int& status) {
  return cl.headless ? headless_backend(cl, status) : window_backend(cl, status);
}

// A file the program writes as the game is played (the recording, the
// sound log), a whole line at a time. The first line that cannot be written
// stops it with a line on stderr; the game goes on, and the program's status
// says the file is not whole.
class OutputFile {
 public:
  explicit OutputFile(const char* what) : what_(what) {}
  bool open(const std::string& path, std::string& why) {
    path_ = path;
    fd_ = create_user_file(path, why);
    return fd_ >= 0;
  }
  bool is_open() const { return fd_ >= 0; }

  bool write(const std::string& line) {
    if (lost_) return false;
    std::string why;
    if (append_whole(fd_, line, why)) {
      ++lines_;
      return true;
    }
    stopped(why);
    return false;
  }

  // Closes the file; false when any of it was lost.
  bool close() {
    std::string why;
    if (!close_user_file(fd_, why) && !lost_) stopped(why);
    fd_ = -1;
    return !lost_;
  }

 private:
  void stopped(const std::string& why) {
    lost_ = true;
    say(std::string(what_) + " '" + path_ + "' stopped at line " + std::to_string(lines_ + 1) +
        ", " + std::to_string(platform_running() ? platform_now() / 1000 : 0) +
        " s into the game: " + why + "; the game goes on");
  }

  const char* what_;
  std::string path_;
  int fd_ = -1;
  long lines_ = 0;
  bool lost_ = false;
};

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

  int status = 0;
  std::unique_ptr<Backend> backend = make_backend(cl, status);
  if (!backend) return status;

  OutputFile record("the recording");
  if (!cl.record.empty() && !record.open(cl.record, error))
    return fail(2, "cannot write '" + cl.record + "': " + error);
  OutputFile sound_log("the sound log");
  if (!cl.sound_log.empty() && !sound_log.open(cl.sound_log, error))
    return fail(2, "cannot write '" + cl.sound_log + "': " + error);
  OutputFile speech_log("the speech log");
  if (!cl.speech_log.empty() && !speech_log.open(cl.speech_log, error))
    return fail(2, "cannot write '" + cl.speech_log + "': " + error);
  // The prompts: logged headless, said in the window only when asked for,
  // since its voices are not yet good enough for children.
  std::unique_ptr<Voice> voice;
  if (cl.speech != 0 && speech_log.is_open()) {
    voice = std::make_unique<SpeechLog>(
        [&speech_log](const std::string& line) { return speech_log.write(line); });
  } else if (cl.speech == 1 && !cl.headless) {
    std::string why;
    voice = make_speechd_voice(why);
    if (!voice) std::fprintf(stderr, "zuborekal: no speech: %s\n", why.c_str());
  }

  PlatformOptions po;
  po.data_dir = cl.data_dir;
  po.muted = cl.mute;
  // A teacher's own texts. A headless run shows only what its data folder
  // and script hold, so that it replays the same anywhere.
  if (!cl.headless) po.player_dir = player_data_dir();
  platform_start(std::move(backend), po);
  platform_set_voice(std::move(voice));
  // A script of the headless format: replayed with --headless --script it
  // gives the same frames.
  ScriptRecorder recorder([&record](const std::string& line) { return record.write(line); });
  if (record.is_open()) {
    recorder.begin(platform_wall_start(), std::string("recorded by zuborekal ") + ZUBO_VERSION);
    platform_record([&recorder](std::uint32_t t, const char* line) { recorder.input(t, line); });
  }
  if (sound_log.is_open())
    platform_sound_log([&sound_log](std::uint32_t t, const char* name) {
      sound_log.write(std::to_string(t) + " " + name + "\n");
    });
  status = run_program(screen.entry, screen.args);
  if (record.is_open()) recorder.end();
  // The window says what its audio device did, on a comment line a replay
  // of the headless runner does not write.
  const std::string audio = platform_backend().sound_report();
  if (sound_log.is_open() && !audio.empty()) sound_log.write("# audio: " + audio + "\n");
  bool whole = true;
  for (OutputFile* f : {&record, &sound_log, &speech_log})
    if (f->is_open()) whole = f->close() && whole;
  if (!whole && status == 0) status = EXIT_WRITING_LOST;
  platform_stop();
  return status;
}
