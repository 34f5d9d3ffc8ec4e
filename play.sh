#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and starts it (full screen;
# pass --windowed for a window, --help for the options). With --deb it builds
# the Debian package into build-deb/ instead and says where it is; with --web
# it builds the browser version and serves it on http://127.0.0.1:8000/.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--deb" ]; then
  ./tools/scripts/install-deps.sh
  deb=$(./tools/deb/build.sh build-deb | tail -n 1)
  echo "The package: $deb"
  echo "Install it with: sudo apt install $deb"
  exit 0
fi
if [ "${1:-}" = "--web" ]; then
  # The browser version, served on this machine only.
  ./tools/scripts/build-web.sh
  ./tools/scripts/install-deps.sh python3
  echo "ZUBO REKAL? in a browser: http://127.0.0.1:8000/  (Ctrl+C stops the server)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
fi
./tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBO_TESTS=OFF -DZUBO_BENCH=OFF -DZUBO_TOOLS=OFF >/dev/null
cmake --build build --target zuborekal
exec ./build/zuborekal --data data "$@"
