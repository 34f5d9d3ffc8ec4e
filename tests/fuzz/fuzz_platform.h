// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless platform for the fuzz targets: graphics on, no input ever, the
// data files in memory.
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the platform once; returns the data directory.
const std::string& fuzz_start();
// Makes the input the named data file, in memory.
void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size);
// Blackens what the last input drew: the rest of the screen is black still.
void fuzz_clear_screen();
// Aborts unless every pixel drawn since the screen was cleared is a palette
// index 0..15 and lies on the screen.
void fuzz_check_screen();
// Whether nothing has been drawn since the screen was cleared.
bool fuzz_screen_blank();
