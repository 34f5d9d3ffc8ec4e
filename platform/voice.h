// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What says the prompts: the browser's speech, speech-dispatcher in the
// window, a log in the headless runner. For the program's start-up and the
// backends; the game names its prompts through speech.h.
#include <cstdint>
#include <memory>
#include <string>

class Voice {
 public:
  virtual ~Voice() = default;
  // Says `words` (UTF-8) now, stopping what is being said. `id` is the
  // prompt's, with ".finger" for a finger's words; `game_ms` the game's
  // clock. Must not wait for the speech.
  virtual void speak(std::uint32_t game_ms, const std::string& id, const std::string& words) = 0;
  // The sound switch, at the start and whenever it is turned: muted, what
  // is being said stops and nothing more is said.
  virtual void sound_switched(bool muted) { (void)muted; }
};

// Speech is on while a voice is set; none (the default) is silence.
void platform_set_voice(std::unique_ptr<Voice> voice);
// Says the last prompt again (F1, the page's "again").
void speech_repeat();
