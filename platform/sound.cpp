// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sounds: the data folder's sound file, the mute switch and the
// sound log; the backend plays them.
#include "platform/sound.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/platform_state.h"

using namespace platform_internal;

namespace {
const char* const kNames[SOUND_COUNT] = {
    "rattle",   "dice_stop", "step",     "task_box", "take",     "turn",
    "drop",     "miss",      "tick",     "menu",     "key",      "bell",
    "verdict0", "verdict1",  "verdict2", "verdict3", "verdict4",
};
// A sound file many times the game's: something else stands in its place.
constexpr std::size_t kLargestSoundFile = 8 << 20;

void log_line(const char* what) {
  if (g->sounds.log) g->sounds.log(g->pace.vnow, what);
}
}  // namespace

namespace platform_internal {
void sounds_start() {
  std::string bytes, why;
  // A pipe or a device in its place is refused at once: it would never end.
  if (read_data_file(kSoundFileName, kLargestSoundFile, bytes, why))
    read_sound_file(bytes, g->sounds.bank, why);
  if (!why.empty())
    std::fprintf(stderr, "zuborekal: %s: %s; playing without sound\n",
                 platform_data_path(kSoundFileName).c_str(), why.c_str());
}
}  // namespace platform_internal

const char* sound_name(Sound s) { return s >= 0 && s < SOUND_COUNT ? kNames[s] : "?"; }

void sound(Sound s) {
  if (!g || g->sounds.muted || s < 0 || s >= SOUND_COUNT) return;
  log_line(kNames[s]);
  const SoundClip* clip = g->sounds.bank.find(kNames[s]);
  if (clip) g->backend->play_sound(int(s), *clip, g->sounds.bank.rate);
}

void nosound() {
  if (!g || g->sounds.muted) return;
  log_line("nosound");
  g->backend->stop_sounds(true);
}

bool sound_muted() { return g && g->sounds.muted; }

void set_sound_muted(bool muted) {
  if (!g || g->sounds.muted == muted) return;
  g->sounds.muted = muted;
  if (muted) g->backend->stop_sounds(false);
  g->backend->sound_muted_changed(muted);
  if (g->speech.voice) g->speech.voice->sound_switched(muted);
}

void platform_sound_log(std::function<void(std::uint32_t, const char*)> log) {
  g->sounds.log = std::move(log);
}
