// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A few voices of the game's sounds mixed into one stream of 16-bit
// samples: a voice plays its clip once or loops it until stopped. Plain
// code, called under the audio device's lock.
#include <cstddef>
#include <cstdint>

struct SoundClip;

class SoundMixer {
 public:
  static constexpr int kVoices = 6;
  // A stopped voice fades out over this many samples instead of being cut,
  // which would click.
  static constexpr int kFade = 128;

  // Starts the clip; with every voice busy the oldest that does not loop
  // gives way.
  void play(const SoundClip& clip);
  // Ends the voices that loop, or all of them, each with a short fade.
  void stop(bool loops_only);
  // Fills `out` with the next `n` samples (silence where nothing plays).
  void mix(std::int16_t* out, std::size_t n);
  bool idle() const;
  // Samples of clips handed out so far, and voices started.
  std::uint64_t mixed() const { return mixed_; }
  std::uint64_t started() const { return started_; }

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    std::size_t at = 0;
    std::uint64_t order = 0;  // when it started
    int fade = -1;            // samples left of its fade; -1: not fading
  };
  Voice voices_[kVoices];
  std::uint64_t mixed_ = 0, started_ = 0;
};
