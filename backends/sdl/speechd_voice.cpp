// SPDX-License-Identifier: GPL-3.0-or-later
// speech-dispatcher through the few calls of its C client library that the
// game needs, looked up with dlopen. A connection of its single mode: the
// library starts no thread, and a prompt costs one short exchange on a
// local socket, never a wait for the speech itself.
#include "backends/sdl/speechd_voice.h"

#include <dlfcn.h>

#include <cstring>

namespace {

// The library's own types, as its interface declares them.
struct SPDConnection;
struct SPDVoice {
  char* name;
  char* language;
  char* variant;
};
constexpr int kModeSingle = 0;    // SPD_MODE_SINGLE
constexpr int kPriorityText = 3;  // SPD_TEXT

using OpenFn = SPDConnection* (*)(const char*, const char*, const char*, int);
using CloseFn = void (*)(SPDConnection*);
using SayFn = int (*)(SPDConnection*, int, const char*);
using CancelFn = int (*)(SPDConnection*);
using SetFn = int (*)(SPDConnection*, const char*);
using ListFn = SPDVoice** (*)(SPDConnection*);

struct Calls {
  OpenFn open = nullptr;
  CloseFn close = nullptr;
  SayFn say = nullptr;
  CancelFn cancel = nullptr;
  SetFn language = nullptr;
  SetFn voice = nullptr;
  ListFn voices = nullptr;
};

template <typename F>
bool find(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

bool hungarian(const char* language) {
  return language && (std::strcmp(language, "hu") == 0 || std::strncmp(language, "hu-", 3) == 0 ||
                      std::strncmp(language, "hu_", 3) == 0);
}

class SpeechdVoice : public Voice {
 public:
  SpeechdVoice(const Calls& c, SPDConnection* conn) : c_(c), conn_(conn) {}
  ~SpeechdVoice() override { c_.close(conn_); }
  void speak(std::uint32_t, const std::string&, const std::string& words) override {
    c_.cancel(conn_);
    c_.say(conn_, kPriorityText, words.c_str());
  }
  void sound_switched(bool muted) override {
    if (muted) c_.cancel(conn_);
  }

 private:
  Calls c_;
  SPDConnection* conn_;
};

}  // namespace

std::unique_ptr<Voice> make_speechd_voice(std::string& why, const char* library) {
  // Kept loaded for the rest of the program: the connection lives in it.
  void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    why = std::string("speech-dispatcher's ") + library + " is not installed";
    return nullptr;
  }
  Calls c;
  if (!find(lib, "spd_open", c.open) || !find(lib, "spd_close", c.close) ||
      !find(lib, "spd_say", c.say) || !find(lib, "spd_cancel", c.cancel) ||
      !find(lib, "spd_set_language", c.language) ||
      !find(lib, "spd_set_synthesis_voice", c.voice) ||
      !find(lib, "spd_list_synthesis_voices", c.voices)) {
    why = std::string(library) + " lacks the calls the game uses";
    return nullptr;
  }
  SPDConnection* conn = c.open("zuborekal", "prompts", nullptr, kModeSingle);
  if (!conn) {
    why = "speech-dispatcher does not answer";
    return nullptr;
  }
  // Hungarian words in another language's voice are no help to a child:
  // without a Hungarian voice the game stays silent.
  const char* name = nullptr;
  SPDVoice** voices = c.voices(conn);
  for (SPDVoice** v = voices; v && *v && !name; ++v)
    if (hungarian((*v)->language) && (*v)->name) name = (*v)->name;
  if (!name) {
    c.close(conn);
    why = "speech-dispatcher has no Hungarian voice";
    return nullptr;
  }
  c.language(conn, "hu");
  c.voice(conn, name);
  // The list is the library's to free, with a call older versions lack.
  using FreeFn = void (*)(SPDVoice**);
  FreeFn free_voices = nullptr;
  if (find(lib, "free_spd_voices", free_voices)) free_voices(voices);
  return std::make_unique<SpeechdVoice>(c, conn);
}
