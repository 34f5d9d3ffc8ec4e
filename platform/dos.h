#pragma once
// Keyboard, time, random numbers, the text console, data files and block
// memory, as the game used them from its old machine's libraries.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// bioskey(1): non-zero while a key waits (the key stays queued).
// bioskey(0): takes the next key, waiting for one: scan code * 256 + character.
int bioskey(int cmd);
// Waits for one key and returns its character (0 for keys without one).
int getch();

enum : int {
  KEY_ESC = 0x011B,
  KEY_ENTER = 0x1C0D,
  KEY_SPACE = 0x3920,
};

void delay(unsigned milliseconds);
// Milliseconds since the program started, on the platform's clock. Not part
// of the old libraries: used where a screen must limit how fast it changes.
std::uint32_t millis();

// Seeds the generator with the clock's whole seconds.
void randomize();
void srand_game(unsigned seed);
// 0 .. n-1 for n >= 1, 0 for n = 0, n+1 .. 0 for negative n.
int random(int n);
// The generator itself: 15 bits, 0 .. 32767.
int rand_game();

// The console: 80 x 30 cells of 8 x 16 pixels over the graphics screen,
// columns and rows counted from 1. Every character paints its whole cell.
void gotoxy(int column, int row);
int wherex();
int wherey();
void con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void con_putch(int c);

// Data files, read only, by plain name from the data directory. A name with
// a directory part is refused (returns null / -1).
std::FILE* data_fopen(const char* name, const char* mode);
// Low-level handles in text mode: carriage returns are dropped and a
// Ctrl-Z ends the file. These are the texts a player may write himself:
// his own copy of the file, in his own folder, is read before the data
// folder's.
int dos_open(const char* name);
int dos_read(int handle, void* buffer, unsigned count);
int dos_eof(int handle);
long dos_lseek(int handle, long offset, int whence);
int dos_close(int handle);

// Block memory for screen images. Returns null when the block cannot be had.
void* farmalloc(std::size_t bytes);
void farfree(void* block);
