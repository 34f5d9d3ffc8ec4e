// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small synthesizer for the game's sounds: sine, triangle, square and
// noise voices with soft envelopes, pitch slides and a one-pole low-pass,
// mixed and levelled to one loudness. Only + - * / and sqrt touch the
// samples, so the same sources give the same bytes on every machine.
#include <string>
#include <vector>

#include "platform/sound_file.h"

struct Voice {
  enum Wave { Sine, Triangle, Square, Noise } wave = Sine;
  double from_hz = 0, to_hz = 0;  // a slide when they differ
  double start_ms = 0, length_ms = 0;
  double attack_ms = 2, release_ms = 10;  // raised-cosine edges
  double decay_ms = 0;                    // exponential fall after the attack; 0: none
  double gain = 1;
  double lowpass_hz = 0;  // 0: none
  double duty = 0.5;      // square
  int line = 0;
};

struct SoundSource {
  std::string name;
  bool loop = false;
  double length_ms = 0;  // loops: the loop's length; else the last voice's end
  std::vector<Voice> voices;
  int line = 0;
};

struct SoundsSource {
  int rate = 16000;
  double loudness_db = -20;  // every sound's loudness: RMS of its loudest 50 ms
  double peak_db = -7;       // and no sample above this
  std::vector<SoundSource> sounds;
};

// Reads the text; on a fault returns false with "PATH:LINE: what" in `error`.
bool parse_sounds(const std::string& text, const std::string& path, SoundsSource& out,
                  std::string& error);

struct Rendered {
  SoundClip clip;
  double peak_db = 0, loudness_db = 0;
};
std::vector<Rendered> render_sounds(const SoundsSource& src);

// The loudness of samples at `rate`: the RMS of the loudest 50 ms, dBFS.
double loudness_db(const std::vector<std::int16_t>& s, int rate);
double peak_db(const std::vector<std::int16_t>& s);
