// SPDX-License-Identifier: GPL-3.0-or-later
// 16-colour BMP files read and drawn pixel by pixel, in any of four turns
// or as a black silhouette.
#include "pictures/bmpbe.h"

#include "platform/dos.h"
#include "platform/graphics.h"

BmpInfoHead PTim{};
kep pict{0, 0};
const char* bmp_fault = nullptr;

namespace {

std::FILE* fpT = nullptr;

// Nothing the game shows comes near this; a bigger header is damage, and
// drawing it would only keep the player waiting.
constexpr std::uint32_t kLargest = 4096;

std::uint16_t le16(const unsigned char* b) { return std::uint16_t(b[0] | b[1] << 8); }
std::uint32_t le32(const unsigned char* b) { return le16(b) | std::uint32_t(le16(b + 2)) << 16; }

BMPFileHeader file_header(const unsigned char* b) {
  return BMPFileHeader{le16(b), le32(b + 2), le16(b + 6), le16(b + 8), le32(b + 10)};
}

BmpInfoHead info_header(const unsigned char* b) {
  return BmpInfoHead{le32(b),
                     le32(b + 4),
                     le32(b + 8),
                     le16(b + 12),
                     le16(b + 14),
                     le32(b + 16),
                     std::int32_t(le32(b + 20)),
                     le32(b + 24),
                     le32(b + 28),
                     le32(b + 32),
                     le32(b + 36)};
}

// The files we cannot draw as they are meant: nothing of them is drawn.
const char* refusal(const BMPFileHeader& FH, const BmpInfoHead& h) {
  if (h.BMIHSize < 40) return "info header shorter than 40 bytes";
  if (h.Height == 0) return "height 0";
  if (std::int32_t(h.Height) < 0) return "rows stored top-down (negative height)";
  if (h.Width > kLargest || h.Height > kLargest) return "wider or taller than 4096 pixels";
  if (h.Compress != 0) return "compressed";
  if (h.BitCount != 4) return "not 16 colours (4 bits a pixel)";
  if (FH.bfOffBits < 54) return "pixel data inside the headers";
  return nullptr;
}

// One pixel of column j, file row k (0 the bottom one), by the turn: the
// upright picture starts one row below its corner, the half turn one column
// right of it, the counter-clockwise turn both.
void plot(int x0, int y0, int W, int H, int j, int k, int v, int forg) {
  if (forg < 0 || forg > 7) return;
  const bool silhouette = forg >= 4;
  if (silhouette ? v == MAGENTA : v == BLACK) return;
  const int c = silhouette ? BLACK : v;
  switch (forg & 3) {
    case 0: putpixel(x0 + j, y0 + H - k, c); break;
    case 1: putpixel(x0 + k, y0 + j, c); break;
    case 2: putpixel(x0 + W - j, y0 + k, c); break;
    case 3: putpixel(x0 + H - k, y0 + W - j, c); break;
  }
}

}  // namespace

void BeBmp(int x0, int y0, std::FILE* fipo, BmpInfoHead* BMIH, int forg) {
  unsigned char b[54];
  bmp_fault = nullptr;
  if (std::fread(b, 1, 14, fipo) != 14 || std::fseek(fipo, 14, SEEK_SET) != 0 ||
      std::fread(b + 14, 1, 40, fipo) != 40) {
    bmp_fault = "shorter than its headers";
    return;
  }
  const BMPFileHeader FH = file_header(b);
  *BMIH = info_header(b + 14);
  pict = kep{std::int16_t(BMIH->Width), std::int16_t(BMIH->Height)};

  unsigned char e[64];  // the palette: the screen's own colours are drawn instead
  if (std::fread(e, 1, sizeof e, fipo) != sizeof e) {
    bmp_fault = "shorter than 118 bytes";
    return;
  }
  if ((bmp_fault = refusal(FH, *BMIH)) != nullptr) return;

  if (BMIH->ImageSize == 0) BMIH->ImageSize = std::int32_t(FH.bfSize - FH.bfOffBits);
  if (BMIH->Width % 2 != 0) BMIH->Width += 1;
  const int W = int(BMIH->Width);
  const int H = int(BMIH->Height);

  // Padding after each row: the row length the image size gives, less the
  // row's pixel bytes. A shorter row length would read rows over each other.
  const long long Grep = (long long)(std::uint32_t(BMIH->ImageSize) / BMIH->Height) - W / 2;
  if (Grep < 0) {
    bmp_fault = "image size too small for its rows";
    return;
  }
  if (std::fseek(fipo, long(FH.bfOffBits), SEEK_SET) != 0) {
    bmp_fault = "the pixel data end early";
    return;
  }
  for (int k = 0; k < H; ++k) {
    for (int j = 0; j < W; j += 2) {
      const int buffer = std::getc(fipo);
      if (buffer == EOF) {
        bmp_fault = "the pixel data end early";
        return;
      }
      plot(x0, y0, W, H, j, k, buffer / 16, forg);
      plot(x0, y0, W, H, j + 1, k, buffer % 16, forg);
    }
    if (Grep != 0 && std::fseek(fipo, long(Grep), SEEK_CUR) != 0) {
      bmp_fault = "the pixel data end early";
      return;
    }
  }
}

kep bmpki(int x0, int y0, const char* p, int forg) {
  fpT = data_fopen(p, "rb");
  if (fpT == nullptr) {
    bmp_fault = "cannot be opened";
    closegraph();
    con_printf("Nem tudom a '%s' file-t megnyitni!", p);
    getch();
    // Back to the screen as it was, so the child can go on playing.
    restoregraph();
    return pict;
  }
  BeBmp(x0, y0, fpT, &PTim, forg);
  std::fclose(fpT);
  fpT = nullptr;
  return pict;
}
