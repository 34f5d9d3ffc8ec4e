// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the text-piece task, from "text.txt": texts ended by "@",
// line feeds ending lines, read through a low-level handle in text mode.
// A file in the game's code page is shown byte for byte; one written in
// UTF-8 (valid UTF-8 and not plain ASCII) is converted to the code page.

// What can be wrong with the file.
enum class text_hiba {
  jo,             // a text was chosen and fits the panel
  nincs,          // the file cannot be opened
  olvashatatlan,  // it cannot be read
  ures,           // it holds no text ended by "@"
  nem_fer,        // the chosen text does not fit the panel
  idegen_betu,    // the chosen text holds a letter the code page lacks
};

constexpr int text_max_szoveg = 49;  // texts used; later ones are ignored
constexpr int text_max_sor = 47;     // characters a line
constexpr int text_max_ty = 14;      // the last console row that lies on the panel
constexpr int text_max_veg_ty = 16;  // ... and where the text may end, so that the
                                     // squares cut from it stay on the panel

struct text_valasztas {
  int textek = 0;                             // texts in the file
  int i = 0;                                  // the one chosen
  char szoveg[5 * (text_max_sor + 1) + 1]{};  // its characters, without the "@"
  int hossz = 0;
  int sor = 0;  // idegen_betu: the line of the letter, from 1
};

// Counts the texts, chooses one with random(textek) and reads it. Draws no
// random number when the file holds no text.
text_hiba text_valaszt(text_valasztas& v);
