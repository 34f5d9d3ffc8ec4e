#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every data file of the game anew from its sources in data/src:
# pictures and texts, animals and map, fonts, icons, sounds.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
build/tools/mkpics data/src data
build/tools/mkconv data
build/tools/fontconv platform/fonts
build/tools/mkicon data data/icons
build/tools/mksound data/src/sounds.txt data/sounds.dat >/dev/null
git status --short data platform/fonts
