// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the text task: written as UTF-8, stored in the game's code
// page.
#include <string>

// Converts the source (texts separated by blank lines, '#' lines are
// comments) into the game's file: every line ended by a line feed, every
// text by "@". Refuses a text the panel cannot hold or a character the
// game's fonts do not draw; on a fault writes "file:line: why" to err.
bool convert_texts(const std::string& path, std::string& out, std::string& err);

inline constexpr int kMaxTextLines = 5;
inline constexpr int kMaxLineChars = 47;
inline constexpr int kMaxTexts = 49;  // the task keeps the starts of 49 texts
