// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's texts are single bytes of its own code page: 437 with the
// Hungarian letters it lacks put where the Latin-2 DOS code page has them
// (ő 0x8B, ű 0xFB, Í 0xD6, Ó 0xE0, Ú 0xE9), and Á, Ő, Ű at 0x8F, 0x93, 0x96,
// where the game has always drawn them. The letters replaced (Å ï ô û ╓ α Θ
// √) are not in it. Writing the texts as UTF-8 in the source and converting
// at compile time keeps them readable:
//   outtextxy(10, 10, "Állatok"_cp);   // 0x8F 'l' 'l' 'a' 't' 'o' 'k'
// A character the code page lacks is a compile error.
#include <array>
#include <cstddef>

namespace cp437_detail {

// Unicode code points of bytes 0x80..0xFF.
inline constexpr char32_t high_half[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x0151, 0x00EE, 0x00EC, 0x00C4, 0x00C1,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x0150, 0x00F6, 0x00F2, 0x0170, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x00CD, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x00D3, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x00DA, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x0171, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

consteval unsigned char to_byte(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 128; ++i)
    if (high_half[i] == cp) return static_cast<unsigned char>(0x80 + i);
  throw "character not in the game's code page";
}

template <std::size_t N>
consteval std::array<char, N> convert(const char (&s)[N]) {
  std::array<char, N> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    if (c < 0x80) {
      cp = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = (char32_t(c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      i += 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = (char32_t(c & 0x0F) << 12) |
           (char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
      i += 3;
    } else {
      throw "character not in the game's code page";
    }
    out[o++] = static_cast<char>(to_byte(cp));
  }
  return out;  // the rest stays zero: a terminated string
}

template <Utf8Literal L>
struct Storage {
  static constexpr std::array<char, sizeof(L.text)> value = convert(L.text);
};

}  // namespace cp437_detail

template <cp437_detail::Utf8Literal L>
constexpr const char* operator""_cp() {
  return cp437_detail::Storage<L>::value.data();
}

// The Unicode code point a byte of the game's code page stands for.
constexpr char32_t game_to_unicode(unsigned char b) {
  return b < 0x80 ? char32_t(b) : cp437_detail::high_half[b - 0x80];
}

// The game's byte for a code point, or -1 when the code page lacks it.
constexpr int unicode_to_game(char32_t cp) {
  if (cp < 0x80) return int(cp);
  for (int i = 0; i < 128; ++i)
    if (cp437_detail::high_half[i] == cp) return 0x80 + i;
  return -1;
}

// The letters Hungarian adds to ASCII's: a text for children needs no
// other, and the code page has them all.
constexpr bool hungarian_letter(char32_t c) {
  for (char32_t h : U"áéíóöőúüűÁÉÍÓÖŐÚÜŰ")
    if (h != 0 && c == h) return true;
  return false;
}

// UTF-8, one byte at a time: whether what came so far is well formed, and
// the code points it gives.
struct Utf8 {
  bool jo = true;       // well formed so far
  bool szeles = false;  // a byte above ASCII came
  int kell = 0;         // continuation bytes still due
  int hossz = 0;        // bytes of the sequence
  char32_t cp = 0;
  // True when b completes a code point, left in cp.
  bool tesz(unsigned char b) {
    if (b >= 0x80) szeles = true;
    if (kell > 0) {
      if ((b & 0xC0) != 0x80) return hibas();
      cp = cp << 6 | (b & 0x3F);
      if (--kell > 0) return false;
      // The shortest form only, no surrogates, nothing past U+10FFFF.
      static constexpr char32_t legkisebb[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < legkisebb[hossz] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return hibas();
      return true;
    }
    if (b < 0x80) {
      cp = b;
      return true;
    }
    if ((b & 0xE0) == 0xC0)
      hossz = 2, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
      hossz = 3, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
      hossz = 4, cp = b & 0x07;
    else
      return hibas();
    kell = hossz - 1;
    return false;
  }
  bool hibas() {
    jo = false;
    kell = 0;
    return false;
  }
};
