// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's command line (the game itself takes none).
#include <string>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool windowed = false;
  int scale = 0;
  bool whole = false;  // --fit whole: the picture by whole factors only
  std::string data_dir = ".";
  bool data_given = false;  // --data DIR: else the installed data, or "."
  bool headless = false;
  std::string script;  // a file
  std::string shots;   // a directory
  bool seed_given = false;
  unsigned seed = 0;
  std::string screen;  // NAME[:ARGS]
  std::string record;  // a file
  bool mute = false;
  std::string sound_log;   // a file
  int speech = -1;         // --speech 1, --no-speech 0, else the default
  std::string speech_log;  // a file
};

// Exit status of a game that ended while its --record or --sound-log file
// could not be written in full (what was written before stays, whole lines).
constexpr int EXIT_WRITING_LOST = 4;

// Fills `out`; on a bad option returns false with a one-line message.
bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error);
const char* usage_text();

// `s` fit for a terminal: control characters (escape sequences among them)
// and bytes that are no UTF-8 letter are written as \xHH.
std::string printable(const std::string& s);
