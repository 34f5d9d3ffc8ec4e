// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound file: every sound as 16-bit mono samples, one rate for
// all, each with its name and whether it loops. Written by tools/mksound,
// read by the platform.
//
// Layout, little-endian: "ZSND", u16 version (1), u16 rate, u16 count,
// u16 0; per sound u8 name length, the name, u8 flags (1: loops), u32
// samples; then the samples of every sound in that order, i16 each.
#include <cstdint>
#include <string>
#include <vector>

struct SoundClip {
  std::string name;
  bool loop = false;
  std::vector<std::int16_t> samples;
};

struct SoundBank {
  int rate = 22050;
  std::vector<SoundClip> clips;
  const SoundClip* find(const std::string& name) const;
};

constexpr const char* kSoundFileName = "sounds.dat";

std::string write_sound_file(const SoundBank& bank);
// False with `why` set for anything but a whole, well-formed file.
bool read_sound_file(const std::string& bytes, SoundBank& bank, std::string& why);
