// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap fonts: Linux console fonts (PSF 1 with a Unicode table),
// reordered by byte of the game's code page.
#include <algorithm>
#include <map>

#include "platform/cp437.h"
#include "tools/fontconv/fontconv.h"

namespace {

struct Psf {
  int height = 0;
  std::vector<std::uint8_t> glyphs;  // 256 x height bytes
  std::map<char32_t, int> glyph_of;  // Unicode code point -> glyph
  const std::uint8_t* glyph(int i) const { return glyphs.data() + std::size_t(i) * height; }
};

bool parse_psf1(const std::vector<std::uint8_t>& b, int height, Psf& psf, std::string& error) {
  // Magic 0x36 0x04, mode, bytes per glyph; mode bit 0: 512 glyphs, bit 1: a Unicode table.
  if (b.size() < 4 || b[0] != 0x36 || b[1] != 0x04) {
    error = "not a PSF 1 font";
    return false;
  }
  const int count = (b[2] & 1) ? 512 : 256;
  if (b[3] != height || !(b[2] & 2) || count != 256) {
    error = "expected 256 glyphs of 8 x " + std::to_string(height) + " with a Unicode table";
    return false;
  }
  const std::size_t table = 4 + std::size_t(count) * height;
  if (b.size() < table) {
    error = "the glyphs are cut short";
    return false;
  }
  psf.height = height;
  psf.glyphs.assign(b.begin() + 4, b.begin() + table);
  // Per glyph: its code points (16 bits, little-endian), 0xFFFE before
  // combining sequences (not used here), 0xFFFF at the end.
  int g = 0;
  bool in_sequence = false;
  for (std::size_t i = table; i + 1 < b.size() && g < count; i += 2) {
    const unsigned v = b[i] | (b[i + 1] << 8);
    if (v == 0xFFFF) {
      ++g;
      in_sequence = false;
    } else if (v == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      psf.glyph_of.emplace(v, g);  // the first glyph named wins
    }
  }
  if (g != count) {
    error = "the Unicode table is cut short";
    return false;
  }
  return true;
}

template <std::size_t H>
std::array<std::uint8_t, H> lookup(const Psf& psf, char32_t cp) {
  std::array<std::uint8_t, H> out{};
  const auto it = psf.glyph_of.find(cp);
  if (it != psf.glyph_of.end())
    for (std::size_t r = 0; r < H; ++r) out[r] = psf.glyph(it->second)[r];
  return out;
}

}  // namespace

bool build_bitmaps(const std::vector<std::uint8_t>& psf8, const std::vector<std::uint8_t>& psf16,
                   std::vector<Bitmap8>& font8, std::vector<Bitmap16>& font16, std::string& error) {
  Psf p8, p16;
  if (!parse_psf1(psf8, 8, p8, error)) {
    error = "the 8 x 8 font: " + error;
    return false;
  }
  if (!parse_psf1(psf16, 16, p16, error)) {
    error = "the 8 x 16 font: " + error;
    return false;
  }
  using Cell = std::array<std::uint8_t, 8>;
  std::vector<Cell> cell(256, Cell{});
  font16.assign(256, Bitmap16{});
  // Control codes stay blank: the game writes none.
  for (int c = 32; c < 256; ++c) {
    cell[c] = lookup<8>(p8, game_to_unicode(c));
    font16[c] = lookup<16>(p16, game_to_unicode(c));
  }
  // The 8 x 8 font has no ő, ű, Ő, Ű: they are made with the double acute
  // of the 8 x 16 Ő (the rows where it differs from Ó) in their top two
  // rows, where the font has its accents: ő over the letter of ö, Ő and Ű
  // over those of Ó and Ú. The font's ú has its acute touching the u; two
  // marks there would run into its stems, so ű is the u one row shorter,
  // on the same line, as the font sets its ó and ö: a blank row under the
  // accent.
  const Bitmap16 o2 = lookup<16>(p16, 0x0150), o1 = lookup<16>(p16, 0x00D3);
  std::vector<std::uint8_t> dbl;
  for (int r = 0; r < 16; ++r)
    if (o2[r] != o1[r]) dbl.push_back(o2[r]);
  if (dbl.size() != 2) {
    error = "the 8 x 16 font's double acute is not two rows";
    return false;
  }
  const struct {
    char32_t letter, like;
    bool shorter = false;  // the letter's top row goes
  } doubles[] = {{0x0151, 0x00F6}, {0x0171, 'u', true}, {0x0150, 0x00D3}, {0x0170, 0x00DA}};
  for (const auto& d : doubles) {
    Cell& g = cell[unicode_to_game(d.letter)];
    if (g != Cell{}) continue;  // the font has its own
    g = lookup<8>(p8, d.like);
    g[0] = dbl[0];
    g[1] = dbl[1];
    if (d.shorter) g[2] = 0;
  }

  font8.assign(256, Bitmap8{});
  for (int c = 0; c < 256; ++c)
    std::copy(cell[c].begin(), cell[c].end(), font8[c].begin() + kRowsAbove8);
  // The font's accented capitals give the accent the top two rows over a
  // shortened letter, which reads as a small letter. The game's capitals
  // keep the plain capital's full height and wear that accent in the two
  // rows above the cell; Ű alone loses its top row, or the lower of its
  // marks would stand on the stems and read as a taller U.
  const struct {
    char32_t letter;
    unsigned char base;
    bool shorter = false;
  } capitals[] = {{0x00C1, 'A'}, {0x00C9, 'E'}, {0x00CD, 'I'}, {0x00D3, 'O'},      {0x00D6, 'O'},
                  {0x0150, 'O'}, {0x00DA, 'U'}, {0x00DC, 'U'}, {0x0170, 'U', true}};
  for (const auto& k : capitals) {
    const Cell& accented = cell[unicode_to_game(k.letter)];
    if ((accented[0] | accented[1]) == 0 || accented[2] == 0) {
      error = "an accented capital of the 8 x 8 font is not an accent over a letter";
      return false;
    }
    Bitmap8& g = font8[unicode_to_game(k.letter)];
    g = Bitmap8{};
    g[0] = accented[0];
    g[1] = accented[1];
    std::copy(cell[k.base].begin(), cell[k.base].end(), g.begin() + kRowsAbove8);
    if (k.shorter) g[kRowsAbove8] = 0;
  }
  return true;
}
