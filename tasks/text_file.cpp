// SPDX-License-Identifier: GPL-3.0-or-later
// Reading "text.txt": the texts split at "@", each decoded on its own.
#include "tasks/text_file.h"

#include <cstdio>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"

namespace {

// Windows-1250 from 0x80; 0 where it has no character.
constexpr char32_t cp1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

struct Betu {
  char32_t cp;
  int sor;
};

// The code points of one text, each with its line; false and the line and
// byte at fault when a byte fits no encoding.
bool decode(const std::string& b, std::vector<Betu>& out, text_olvasat& r) {
  Utf8 u;
  int sequences = 0, broken = 0;
  for (unsigned char c : b) {
    const bool jo = u.jo;
    u.jo = true;
    if (u.tesz(c) && c >= 0x80) ++sequences;
    if (!u.jo) ++broken;
    u.jo = u.jo && jo;
  }
  if (u.kell > 0) ++broken, u.jo = false;
  int sor = 1;
  if (u.jo || sequences > broken) {
    Utf8 d;
    unsigned char lead = 0;  // the byte that began the sequence at hand
    for (unsigned char c : b) {
      if (d.kell == 0) lead = c;
      const bool ended = d.tesz(c);
      if (!d.jo) {
        r.hiba = text_hiba::hibas_bajt, r.sor = sor, r.mi = lead;
        return false;
      }
      if (!ended) continue;
      out.push_back({d.cp, sor});
      if (d.cp == '\n') ++sor;
    }
    if (d.kell > 0) {
      r.hiba = text_hiba::hibas_bajt, r.sor = sor, r.mi = lead;
      return false;
    }
    return true;
  }
  int latin2 = 0, game = 0;
  for (unsigned char c : b) {
    if (c < 0x80) continue;
    latin2 += hungarian_letter(cp1250[c - 0x80]);
    game += hungarian_letter(game_to_unicode(c));
  }
  const bool windows = latin2 > game;
  for (unsigned char c : b) {
    const char32_t cp = c < 0x80 ? char32_t(c) : windows ? cp1250[c - 0x80] : game_to_unicode(c);
    if (cp == 0 || (cp < 0x20 && cp != '\n' && cp != '\t')) {
      r.hiba = text_hiba::hibas_bajt, r.sor = sor, r.mi = c;
      return false;
    }
    out.push_back({cp, sor});
    if (cp == '\n') ++sor;
  }
  return true;
}

// A letter with an accent written after it, as one letter; 0 when the game
// has no such letter.
char32_t joined(char32_t letter, char32_t mark) {
  static constexpr struct {
    char32_t mark;
    const char32_t *plain, *accented;
  } marks[] = {
      {0x0301, U"aeiouAEIOU", U"áéíóúÁÉÍÓÚ"},
      {0x0308, U"ouOU", U"öüÖÜ"},
      {0x030B, U"ouOU", U"őűŐŰ"},
  };
  for (const auto& m : marks)
    if (m.mark == mark)
      for (int i = 0; m.plain[i]; ++i)
        if (m.plain[i] == letter) return m.accented[i];
  return 0;
}

// Typographic signs as the plain ones the panel writes.
const char* plain(char32_t c) {
  switch (c) {
    case 0x201E:  // „
    case 0x201D:  // ”
    case 0x201C:  // “
    case 0x00AB:  // «
    case 0x00BB: return "\"";
    case 0x201A:  // ‚
    case 0x2019:  // ’
    case 0x2018: return "'";
    case 0x2013:  // –
    case 0x2014:  // —
    case 0x2212: return "-";
    case 0x2026: return "...";
    case 0x00A0:  // the no-break space
    case '\t': return " ";
    case 0xFEFF: return "";  // a byte-order mark inside, where files were joined
    default: return nullptr;
  }
}

// Where the text cursor would go, to see whether a text fits.
struct Helye {
  int ty = 6;
  int oszlop = 0;  // characters in the current line
  bool jo = true;
  void ir(unsigned char ch) {
    if (ch == '\n') {
      ty += 2;
      oszlop = 0;
      if (ty > text_max_veg_ty) jo = false;
    } else if (++oszlop > text_max_sor || ty > text_max_ty) {
      jo = false;
    }
  }
};

}  // namespace

text_olvasat text_olvas(const std::string& bytes) {
  text_olvasat r;
  std::vector<Betu> cps;
  if (!decode(bytes, cps, r)) return r;
  std::string out;
  Helye h;
  r.ures = true;
  for (std::size_t k = 0; k < cps.size(); ++k) {
    char32_t c = cps[k].cp;
    const int sor = cps[k].sor;
    if (k + 1 < cps.size())
      if (char32_t j = joined(c, cps[k + 1].cp)) c = j, ++k;
    std::string jelek;
    if (const char* p = plain(c)) {
      jelek = p;
    } else {
      const int g = unicode_to_game(c);
      if (g < 0) {
        r.hiba = text_hiba::idegen_betu, r.sor = sor, r.mi = c;
        r.ures = false;
        return r;
      }
      jelek = char(g);
    }
    for (char ch : jelek) {
      if (ch != ' ' && ch != '\n') r.ures = false;
      h.ir(static_cast<unsigned char>(ch));
      if (!h.jo && r.hiba == text_hiba::jo) r.hiba = text_hiba::nem_fer, r.sor = sor;
      out += ch;
    }
  }
  // An empty text is passed over, whatever its length.
  if (r.ures) r.hiba = text_hiba::jo, r.sor = 0;
  r.szoveg = std::move(out);
  return r;
}

namespace {

struct Fajl {
  std::vector<text_olvasat> szovegek;
  bool sajat = false;
  std::string path;
};

text_hiba beolvas(int handle, Fajl& f) {
  std::string all;
  unsigned char buf[4096];
  int n;
  while ((n = dos_read(handle, buf, sizeof buf)) > 0) all.append(reinterpret_cast<char*>(buf), n);
  if (n < 0) return text_hiba::olvashatatlan;
  f.sajat = dos_players(handle);
  f.path = dos_path(handle);
  std::size_t start = all.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  for (std::size_t at; int(f.szovegek.size()) < text_max_szoveg &&
                       (at = all.find('@', start)) != std::string::npos;) {
    text_olvasat t = text_olvas(all.substr(start, at - start));
    if (!t.ures) f.szovegek.push_back(std::move(t));
    start = at + 1;
    // "@" on a line of its own: the line end after it is not the next text's.
    if (start < all.size() && all[start] == '\n') ++start;
  }
  return f.szovegek.empty() ? text_hiba::ures : text_hiba::jo;
}

text_hiba fajlbol(int handle, text_valasztas& v, Fajl& f) {
  if (handle < 0) return text_hiba::nincs;
  text_hiba r = beolvas(handle, f);
  dos_close(handle);
  if (r != text_hiba::jo) return r;
  const int textek = int(f.szovegek.size());
  v = text_valasztas{};
  v.textek = textek;
  v.sajat = f.sajat;
  const int drawn = random(textek);
  for (int k = 0; k < textek; ++k) {
    const int i = (drawn + k) % textek;
    const text_olvasat& t = f.szovegek[std::size_t(i)];
    if (t.hiba == text_hiba::jo) {
      v.i = i;
      v.hossz = int(t.szoveg.size());
      t.szoveg.copy(v.szoveg, t.szoveg.size());
      v.szoveg[v.hossz] = 0;
      return text_hiba::jo;
    }
    if (k == 0) {
      v.hiba = t.hiba, v.rossz = i, v.sor = t.sor, v.mi = t.mi;
      v.i = i;
    }
  }
  return v.hiba;
}

}  // namespace

text_hiba text_valaszt(text_valasztas& v) {
  Fajl f;
  text_hiba r = fajlbol(dos_open("text.txt"), v, f);
  if (r == text_hiba::jo || !f.sajat) return r;
  std::fprintf(stderr, "zuborekal: %s holds no text the game can use; it shows its own texts\n",
               f.path.c_str());
  Fajl sajat;
  return fajlbol(dos_open_shipped("text.txt"), v, sajat);
}
