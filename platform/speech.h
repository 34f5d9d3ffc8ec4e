// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spoken prompts, for the children who cannot read yet: where a screen
// draws its instruction, the game names the prompt by its id in
// data/src/speech.txt, say("dice"), and the platform says its words where
// the player has a voice. Nothing waits for the voice.
#include "speech_words.h"  // made from data/src/speech.txt

namespace speech_detail {
constexpr bool same(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}
// Not constexpr: a prompt id with no words in data/src/speech.txt calls it
// while compiling, and the compiler stops there naming the id.
void no_words_in_speech_txt_for_this_id();
}  // namespace speech_detail

// A prompt id, looked up while compiling.
class Prompt {
 public:
  consteval Prompt(const char* id) : index_(find(id)) {}
  int index() const { return index_; }

 private:
  static consteval int find(const char* id) {
    for (int i = 0; i < kSpeechCount; ++i)
      if (speech_detail::same(kSpeechWords[i].id, id)) return i;
    speech_detail::no_words_in_speech_txt_for_this_id();
    return -1;
  }
  int index_;
};

// A phase of a screen begins: its prompt is said, and stops the one being
// said. A screen drawn again at once (a press beside the title's boxes)
// does not say the same prompt again within ten seconds.
void say(Prompt p);
// The same, with the number that the words' {n} stands for.
void say(Prompt p, int number);
// A phase that comes back on the same screen (choosing the next piece):
// said only when ten seconds have passed since the prompt was last said.
void say_again(Prompt p);
