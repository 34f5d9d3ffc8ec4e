// SPDX-License-Identifier: GPL-3.0-or-later
// mksound SOURCES.txt OUTPUT [WAV_DIR]
// Synthesizes every sound described in SOURCES.txt into the game's sound
// file OUTPUT and prints each sound's length, peak and loudness. With
// WAV_DIR, also one WAV file a sound there, to listen to. The same sources
// give the same bytes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/mksound/synth.h"

namespace {
void put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

std::string wav(const SoundClip& c, int rate) {
  std::string s = "RIFF";
  put(s, 36 + 2 * std::uint32_t(c.samples.size()), 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);  // PCM
  put(s, 1, 2);  // mono
  put(s, std::uint32_t(rate), 4);
  put(s, std::uint32_t(rate) * 2, 4);
  put(s, 2, 2);
  put(s, 16, 2);
  s += "data";
  put(s, 2 * std::uint32_t(c.samples.size()), 4);
  for (std::int16_t v : c.samples) put(s, std::uint16_t(v), 2);
  return s;
}

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f.flush());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: mksound SOURCES.txt OUTPUT [WAV_DIR]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mksound: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SoundsSource src;
  std::string error;
  if (!parse_sounds(text, argv[1], src, error)) {
    std::fprintf(stderr, "mksound: %s\n", error.c_str());
    return 1;
  }
  SoundBank bank;
  bank.rate = src.rate;
  for (Rendered& r : render_sounds(src)) {
    std::printf("%-10s %5.0f ms  peak %6.1f dBFS  loudness %6.1f dBFS%s\n", r.clip.name.c_str(),
                1000.0 * double(r.clip.samples.size()) / src.rate, r.peak_db, r.loudness_db,
                r.clip.loop ? "  loops" : "");
    if (argc == 4 &&
        !write(std::string(argv[3]) + "/" + r.clip.name + ".wav", wav(r.clip, src.rate))) {
      std::fprintf(stderr, "mksound: cannot write %s/%s.wav\n", argv[3], r.clip.name.c_str());
      return 1;
    }
    bank.clips.push_back(std::move(r.clip));
  }
  const std::string bytes = write_sound_file(bank);
  if (!write(argv[2], bytes)) {
    std::fprintf(stderr, "mksound: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu sounds, %zu bytes\n", bank.clips.size(), bytes.size());
  return 0;
}
