#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the animal pictures out of Noto Color Emoji into data/src/animals/.

Run by hand once (Debian's python3 with python3-fonttools); its output is
committed, so building the game needs neither the font nor this script.
The PNG of each glyph is copied out of the font's CBDT table byte for byte.
"""
import os
import sys

from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# Picture number in the game, code point, English and Hungarian name, and
# options for mkconv: mix=N mixes far-apart colours more readily than the
# usual 20 (the pig's peach would turn grey, and it must be pink); mirror
# turns the turtle to face right, away from the pig; lean=X0,Y0,X1,Y1,DX,DY
# bends the snail's upright stalks forward and shortens them, or its hole
# would look like the rabbit's ears.
ANIMALS = [
    (0, 0x1F408, "cat", "macska"),
    (1, 0x1F415, "dog", "kutya"),
    (2, 0x1F40E, "horse", "ló"),
    (3, 0x1F404, "cow", "tehén"),
    (4, 0x1F416, "pig", "malac", "mix=30"),
    (5, 0x1F407, "rabbit", "nyúl"),
    (6, 0x1F41D, "bee", "méh"),
    (7, 0x1F411, "sheep", "bárány"),
    (8, 0x1F418, "elephant", "elefánt"),
    (9, 0x1F41E, "ladybird", "katica"),
    (10, 0x1F986, "duck", "kacsa"),
    (11, 0x1F41F, "fish", "hal"),
    (12, 0x1F989, "owl", "bagoly"),
    (13, 0x1F401, "mouse", "egér"),
    (14, 0x1F43F, "squirrel", "mókus"),
    (15, 0x1F413, "rooster", "kakas"),
    (16, 0x1F422, "turtle", "teknős", "mirror"),
    (17, 0x1F412, "monkey", "majom"),
    (18, 0x1F992, "giraffe", "zsiráf"),
    (19, 0x1F40C, "snail", "csiga", "lean=24,4,55,45,-22,18"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "src", "animals")
    font = TTFont(FONT)
    cmap = font.getBestCmap()
    strike = font["CBDT"].strikeData[0]
    lines = []
    for n, cp, en, hu, *options in ANIMALS:
        glyph = cmap[cp]
        bitmap = strike[glyph]
        bitmap.decompile()
        name = "u%04X.png" % cp
        with open(os.path.join(out, name), "wb") as f:
            f.write(bitmap.imageData)
        lines.append(" ".join(["%d" % n, name, en, hu] + options) + "\n")
    with open(os.path.join(out, "animals.txt"), "w", encoding="utf-8") as f:
        f.write("# number, PNG from Noto Color Emoji, English and Hungarian name, options\n")
        f.writelines(lines)


if __name__ == "__main__":
    main()
