// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sound through SDL's audio device.
#include "backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sound_file.h"

namespace {
// How long the device stays open after the last sound: the next one
// usually comes sooner during play.
constexpr Uint64 kQuietCloseMs = 1000;
// 16 ms a buffer at 16 kHz: a sound starts well within 30 ms of its call.
constexpr Uint16 kBufferSamples = 256;

// A machine without a sound card has its sound library write several lines
// of its own on stderr while SDL looks for a device; we say it in one.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

SdlAudio::~SdlAudio() {
  close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::feed(void* self, Uint8* stream, int len) {
  SdlAudio& a = *static_cast<SdlAudio*>(self);
  if (a.waiting_since_) {
    const Uint64 took = SDL_GetTicks64() - a.waiting_since_;
    if (took > a.slowest_start_) a.slowest_start_ = took;
    a.waiting_since_ = 0;
  }
  a.mixer_.mix(reinterpret_cast<std::int16_t*>(stream), std::size_t(len) / 2);
}

bool SdlAudio::open(int rate) {
  if (dev_ && rate == rate_) return true;
  if (failed_) return false;
  close();
  std::string why;
  {
    QuietStderr quiet;
    if (!subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) subsystem_ = true;
    if (subsystem_) {
      SDL_AudioSpec want{}, have{};
      want.freq = rate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kBufferSamples;
      want.callback = &SdlAudio::feed;
      want.userdata = this;
      // SDL converts to whatever the device takes.
      dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (!dev_) why = SDL_GetError();
  }
  if (!dev_) {
    failed_ = true;
    std::fprintf(stderr, "zuborekal: no sound (%s); the game plays silently\n",
                 why.empty() ? "no audio device" : why.c_str());
    return false;
  }
  rate_ = rate;
  ++openings_;
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  SDL_PauseAudioDevice(dev_, 0);
  return true;
}

void SdlAudio::play(const SoundClip& clip, int rate) {
  const Uint64 asked = SDL_GetTicks64();
  if (!open(rate)) return;
  SDL_LockAudioDevice(dev_);
  mixer_.play(clip);
  if (!waiting_since_) waiting_since_ = asked;
  SDL_UnlockAudioDevice(dev_);
  quiet_ = false;
}

void SdlAudio::stop(bool loops_only) {
  if (!dev_) return;
  SDL_LockAudioDevice(dev_);
  mixer_.stop(loops_only);
  SDL_UnlockAudioDevice(dev_);
}

void SdlAudio::tick() {
  if (!dev_) return;
  SDL_LockAudioDevice(dev_);
  const bool idle = mixer_.idle();
  SDL_UnlockAudioDevice(dev_);
  const Uint64 now = SDL_GetTicks64();
  if (!idle) {
    quiet_ = false;
  } else if (!quiet_) {
    quiet_ = true;
    quiet_since_ = now;
  } else if (now - quiet_since_ >= kQuietCloseMs) {
    close();
  }
}

void SdlAudio::close() {
  if (!dev_) return;
  SDL_CloseAudioDevice(dev_);  // waits for the audio thread to end
  dev_ = 0;
  mixer_.stop(false);
  quiet_ = false;
}

std::string SdlAudio::report() {
  if (dev_) SDL_LockAudioDevice(dev_);
  const std::uint64_t started = mixer_.started(), mixed = mixer_.mixed();
  const Uint64 slowest = slowest_start_;
  if (dev_) SDL_UnlockAudioDevice(dev_);
  if (failed_) return "no audio device";
  if (started == 0) return "";
  char line[200];
  std::snprintf(line, sizeof line,
                "%s at %d Hz: %llu sounds, %llu samples mixed, opened %ld times, the slowest "
                "started %llu ms after its call",
                driver_.c_str(), rate_, static_cast<unsigned long long>(started),
                static_cast<unsigned long long>(mixed), openings_,
                static_cast<unsigned long long>(slowest));
  return line;
}
