// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken prompts: the words of a prompt chosen for the mouse or a finger,
// said no more often than a child can stand, handed to the voice.
#include "platform/speech.h"

#include <string>

#include "platform/peger.h"
#include "platform/platform_state.h"
#include "platform/sound.h"
#include "platform/voice.h"

using namespace platform_internal;

namespace {

// Long enough that a child who has just heard a prompt is not told again;
// short enough that one who has stopped to think hears it once more.
constexpr std::uint32_t kQuietMs = 10000;

bool said_within_quiet(const SpeechState& s, int index, std::uint32_t now) {
  auto it = s.said_at.find(index);
  return it != s.said_at.end() && now - it->second < kQuietMs;
}

std::string with_number(const char* words, int number) {
  std::string out = words;
  const std::string n = number < 0 ? std::string() : std::to_string(number);
  for (std::size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at)) {
    out.replace(at, 3, n);
    at += n.size();
  }
  return out;
}

void speak(int index, int number) {
  SpeechState& s = g->speech;
  const SpeechWords& w = kSpeechWords[index];
  const bool finger = w.finger && last_press_was_finger();
  const std::uint32_t now = g->pace.vnow;
  s.id = std::string(w.id) + (finger ? ".finger" : "");
  s.words = with_number(finger ? w.finger : w.mouse, number);
  s.last = index;
  s.said_at[index] = now;
  if (s.voice && !sound_muted()) s.voice->speak(now, s.id, s.words);
}

}  // namespace

void say(Prompt p, int number) {
  const SpeechState& s = g->speech;
  if (s.last == p.index() && said_within_quiet(s, p.index(), g->pace.vnow)) return;
  speak(p.index(), number);
}

void say(Prompt p) { say(p, -1); }

void say_again(Prompt p) {
  if (said_within_quiet(g->speech, p.index(), g->pace.vnow)) return;
  speak(p.index(), -1);
}

void platform_set_voice(std::unique_ptr<Voice> voice) {
  g->speech.voice = std::move(voice);
  if (g->speech.voice) g->speech.voice->sound_switched(sound_muted());
}

void speech_repeat() {
  SpeechState& s = g->speech;
  if (s.last < 0 || !s.voice || sound_muted()) return;
  s.voice->speak(g->pace.vnow, s.id, s.words);
}
