// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the text-piece task, from "text.txt": texts ended by "@",
// line feeds ending lines, read through a low-level handle in text mode.
// Each text is decoded on its own, so that one odd text spoils no other:
//   1. all of it well-formed UTF-8 (a byte-order mark at the start of the
//      file dropped): UTF-8;
//   2. not well-formed, yet with more well-formed sequences of two or more
//      bytes than bytes that break it: UTF-8 with a broken byte, which the
//      task names with its line;
//   3. else one byte a letter: Windows-1250 (for every Hungarian letter the
//      same as ISO-8859-2) when more of its bytes are Hungarian letters there
//      (0xE1 á, 0xE9 é, 0xF6 ö, 0xF5 ő, 0xFB ű, 0xC1 Á ...) than in the
//      game's code page (0xA0 á, 0x82 é, 0x94 ö, 0x8B ő, 0xFB ű, 0x8F Á ...);
//      on a tie, the game's code page.
// Accents written after their letter (o and U+0308) are joined to it;
// typographic quotes, dashes, the ellipsis and the no-break space become
// the plain signs. A line end right after "@" and texts that hold nothing
// are passed over.
#include <string>

// What can be wrong with the file or with a text.
enum class text_hiba {
  jo,             // a text was chosen and fits the panel
  nincs,          // the file cannot be opened
  olvashatatlan,  // it cannot be read
  ures,           // it holds no text ended by "@"
  nem_fer,        // a text does not fit the panel
  idegen_betu,    // a text holds a letter the code page lacks
  hibas_bajt,     // a text holds a byte no encoding makes a letter of
};

constexpr int text_max_szoveg = 49;  // texts used; later ones are ignored
constexpr int text_max_sor = 47;     // characters a line
constexpr int text_max_ty = 14;      // the last console row that lies on the panel
constexpr int text_max_veg_ty = 16;  // ... and where the text may end, so that the
                                     // squares cut from it stay on the panel

struct text_valasztas {
  int textek = 0;                             // texts in the file
  int i = 0;                                  // the one shown
  char szoveg[5 * (text_max_sor + 1) + 1]{};  // its characters, without the "@"
  int hossz = 0;
  // The text drawn first, when it could not be used and text i is shown
  // instead (or, when no text is usable, the one that was drawn).
  text_hiba hiba = text_hiba::jo;
  int rossz = -1;      // its number, from 0; -1: none
  int sor = 0;         // the line of the fault, from 1
  char32_t mi = 0;     // the letter (idegen_betu) or the byte (hibas_bajt)
  bool sajat = false;  // read from the player's own folder
};

// Reads the file, draws one text with random(textek) and, when that one
// cannot be used, takes the next usable one. A player's file without any
// usable text gives way to the game's own, with one line on stderr. Draws
// no random number when the file holds no text.
text_hiba text_valaszt(text_valasztas& v);

// The reading of one text's bytes into the game's code page: jo, nem_fer,
// idegen_betu or hibas_bajt, with the line and the letter or byte at fault.
struct text_olvasat {
  text_hiba hiba = text_hiba::jo;
  int sor = 0;
  char32_t mi = 0;
  bool ures = false;   // nothing but blanks and line ends
  std::string szoveg;  // in the game's code page
};
text_olvasat text_olvas(const std::string& bytes);
