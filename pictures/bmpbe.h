// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 16-colour BMP pictures drawn straight from their files.
#include <cstdint>
#include <cstdio>

struct kep {
  std::int16_t szel;  // width as stored
  std::int16_t mag;   // height
};

// forg 0..3: upright, a quarter turn clockwise, a half turn, a quarter turn
// counter-clockwise, value 0 transparent; 4..7: the same as black
// silhouettes, value 5 transparent. Returns the stored width and height.
kep bmpki(int x0, int y0, const char* p, int forg);

// The file header, 14 bytes at offset 0.
struct BMPFileHeader {
  std::uint16_t bfType;
  std::uint32_t bfSize;
  std::uint16_t bfReserved1;
  std::uint16_t bfReserved2;
  std::uint32_t bfOffBits;
};

// The info header, 40 bytes at offset 14.
struct BmpInfoHead {
  std::uint32_t BMIHSize;
  std::uint32_t Width;
  std::uint32_t Height;
  std::uint16_t Planes;
  std::uint16_t BitCount;
  std::uint32_t Compress;
  std::int32_t ImageSize;
  std::uint32_t XDpi;
  std::uint32_t YDpi;
  std::uint32_t ColorUsed;
  std::uint32_t ColorImportant;
};

// Reads the headers of the open file into BMIH, sets pict and draws.
void BeBmp(int x0, int y0, std::FILE* fipo, BmpInfoHead* BMIH, int forg);

// The header of the picture drawn last, its width made even and its image
// size filled in.
extern BmpInfoHead PTim;
// The size of the last picture whose headers were read; what bmpki returns,
// also when a file fails.
extern kep pict;
// Why the last picture was not drawn whole, or null when it was. The game
// never looks; the picture viewer tells the people who make the files.
extern const char* bmp_fault;
