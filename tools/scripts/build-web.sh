#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser version into build-web/ (the site in build-web/site/),
# installing Emscripten first if it is missing.
# Usage: build-web.sh [cmake build type, default Release]
set -euo pipefail
cd "$(dirname "$0")/../.."
./tools/scripts/install-deps.sh emscripten
# Emscripten's own scripts need acorn, which Debian keeps with its Node
# modules; a Node of another origin does not look there by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE="${1:-Release}" -DZUBO_WERROR=ON >/dev/null
cmake --build build-web -j "$(nproc 2>/dev/null || echo 2)"
