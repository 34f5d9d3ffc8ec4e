// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's sound: SDL's audio device, opened at the first sound and
// closed again after a second of silence, so that a screen waiting for the
// child has no audio thread waking it; a machine without sound plays
// silently, said once on stderr. The game never waits for it.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "backends/sdl/sound_mixer.h"

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  void play(const SoundClip& clip, int rate);
  void stop(bool loops_only);
  // Called as the window pumps: closes the device once it has been silent
  // for a while.
  void tick();
  void close();
  bool device_open() const { return dev_ != 0; }
  // What the device did, on one line (empty when nothing was played).
  std::string report();

 private:
  bool open(int rate);
  static void feed(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID dev_ = 0;
  int rate_ = 0;
  bool failed_ = false, subsystem_ = false;
  SoundMixer mixer_;
  bool quiet_ = false;
  Uint64 quiet_since_ = 0;
  long openings_ = 0;
  std::string driver_;
  // From a sound's call to its first samples handed to the device.
  Uint64 waiting_since_ = 0;
  Uint64 slowest_start_ = 0;
};
