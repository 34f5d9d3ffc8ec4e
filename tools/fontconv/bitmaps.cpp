// The bitmap fonts: Linux console fonts (PSF 1 with a Unicode table),
// reordered by code page 437 byte.
#include <map>

#include "platform/cp437.h"
#include "tools/fontconv/fontconv.h"

namespace {

struct Psf {
  int height = 0;
  std::vector<std::uint8_t> glyphs;      // 256 x height bytes
  std::map<char32_t, int> glyph_of;      // Unicode code point -> glyph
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

char32_t game_letter(unsigned char b) {
  switch (b) {
    case 0x8F: return 0x00C1;  // Á
    case 0x93: return 0x0150;  // Ő
    case 0x96: return 0x0170;  // Ű
    default: return cp437_to_unicode(b);
  }
}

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
  font8.assign(256, Bitmap8{});
  font16.assign(256, Bitmap16{});
  // Control codes stay blank: the game writes none.
  for (int c = 32; c < 256; ++c) {
    font8[c] = lookup<8>(p8, game_letter(c));
    font16[c] = lookup<16>(p16, game_letter(c));
  }
  // The 8 x 8 font has no Ő and Ű. Its accented capitals give the accent the
  // top two rows over a shortened letter, so these are Ó and Ú with the
  // double acute of the 8 x 16 Ő (the rows where it differs from Ó) on top.
  const Bitmap16 o2 = lookup<16>(p16, 0x0150), o1 = lookup<16>(p16, 0x00D3);
  std::vector<std::uint8_t> dbl;
  for (int r = 0; r < 16; ++r)
    if (o2[r] != o1[r]) dbl.push_back(o2[r]);
  if (dbl.size() != 2) {
    error = "the 8 x 16 font's double acute is not two rows";
    return false;
  }
  const struct {
    unsigned char byte;
    char32_t acute;
  } fix[] = {{0x93, 0x00D3}, {0x96, 0x00DA}};
  for (const auto& f : fix) {
    if (font8[f.byte] != Bitmap8{}) continue;  // the font has its own
    Bitmap8 g = lookup<8>(p8, f.acute);
    g[0] = dbl[0];
    g[1] = dbl[1];
    font8[f.byte] = g;
  }
  return true;
}
