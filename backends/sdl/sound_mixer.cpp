// SPDX-License-Identifier: GPL-3.0-or-later
// Mixing the game's sounds.
#include "backends/sdl/sound_mixer.h"

#include <algorithm>

#include "platform/sound_file.h"

void SoundMixer::play(const SoundClip& clip) {
  if (clip.samples.empty()) return;
  Voice* v = nullptr;
  for (Voice& f : voices_)
    if (!f.clip) v = &f;
  if (!v)
    for (Voice& f : voices_)
      if (!f.clip->loop && (!v || f.order < v->order)) v = &f;
  if (!v) return;  // every voice loops: the game never starts so many
  *v = Voice{&clip, 0, ++started_, -1};
}

void SoundMixer::stop(bool loops_only) {
  for (Voice& v : voices_)
    if (v.clip && (!loops_only || v.clip->loop) && v.fade < 0) v.fade = kFade;
}

bool SoundMixer::idle() const {
  return std::none_of(std::begin(voices_), std::end(voices_),
                      [](const Voice& v) { return v.clip; });
}

void SoundMixer::mix(std::int16_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    int sum = 0;
    for (Voice& v : voices_) {
      if (!v.clip) continue;
      const int s = v.clip->samples[v.at++];
      sum += v.fade < 0 ? s : s * v.fade / kFade;
      ++mixed_;
      if (v.fade == 0) {
        v.clip = nullptr;
        continue;
      }
      if (v.fade > 0) --v.fade;
      if (v.at == v.clip->samples.size()) {
        if (v.clip->loop)
          v.at = 0;
        else
          v.clip = nullptr;
      }
    }
    // Each sound peaks well below full scale; only several at their peaks
    // at once could go over.
    out[i] = std::int16_t(std::clamp(sum, -32767, 32767));
  }
}
