/* SPDX-License-Identifier: GPL-3.0-or-later */
/* A stand-in for speech-dispatcher's client library, for the window's voice
   tests: the calls the game makes, written down in order; the voices it
   offers set by the test. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  char* name;
  char* language;
  char* variant;
} SPDVoice;

static char log_text[4096];
static int refuse_open;
static SPDVoice voice_list[4];
static SPDVoice* voice_ptrs[5];
static int connection;

static void note(const char* what, const char* arg) {
  size_t n = strlen(log_text);
  snprintf(log_text + n, sizeof log_text - n, "%s%s%s;", what, arg ? " " : "", arg ? arg : "");
}

/* The test's side. `languages`: one voice per space-separated code. */
void stand_in_setup(const char* languages, int refuse) {
  static char copy[256];
  log_text[0] = 0;
  refuse_open = refuse;
  snprintf(copy, sizeof copy, "%s", languages);
  int n = 0;
  for (char* t = strtok(copy, " "); t && n < 4; t = strtok(NULL, " "), ++n) {
    voice_list[n].name = t;
    voice_list[n].language = t;
    voice_list[n].variant = NULL;
    voice_ptrs[n] = &voice_list[n];
  }
  voice_ptrs[n] = NULL;
}
const char* stand_in_log(void) { return log_text; }

/* The library's. */
void* spd_open(const char* client, const char* conn, const char* user, int mode) {
  (void)conn, (void)user;
  char m[64];
  snprintf(m, sizeof m, "%s mode=%d", client, mode);
  note("open", m);
  return refuse_open ? NULL : &connection;
}
void spd_close(void* c) { (void)c, note("close", NULL); }
int spd_say(void* c, int priority, const char* text) {
  (void)c, (void)priority;
  note("say", text);
  return 0;
}
int spd_cancel(void* c) { return (void)c, note("cancel", NULL), 0; }
int spd_set_language(void* c, const char* l) { return (void)c, note("language", l), 0; }
int spd_set_synthesis_voice(void* c, const char* v) { return (void)c, note("voice", v), 0; }
SPDVoice** spd_list_synthesis_voices(void* c) { return (void)c, voice_ptrs; }
