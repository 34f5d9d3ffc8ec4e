#pragma once
// A headless platform for the fuzz targets: graphics on, no input ever, the
// data directory a fresh temporary folder.
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the platform once; returns the data directory.
const std::string& fuzz_start();
// Writes the input as the named file in the data directory; aborts when the
// file cannot be written or opened again (a reader that leaks files).
void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size);
// Aborts unless every pixel of the screen is a palette index 0..15.
void fuzz_check_screen();
// Whether nothing has been drawn since the screen was cleared.
bool fuzz_screen_blank();
