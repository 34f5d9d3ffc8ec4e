#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package zuborekal_VERSION_ARCH.deb in a Release build
# and prints its path as the last line.
# Usage: tools/deb/build.sh [BUILD_DIR]   (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-deb}
./tools/scripts/install-deps.sh dpkg-dev file
# Debian's compiler and linker flags, with all its hardening, as a package
# built by dpkg-buildpackage with hardening=+all has them; its -O2 stands, as
# the Release flags only add NDEBUG. Given on every run: a build folder
# configured before keeps none from the environment.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUBO_DEB=ON \
  -DZUBO_TESTS=OFF -DZUBO_BENCH=OFF -DZUBO_TOOLS=OFF \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" >&2
rm -f "$dir"/zuborekal_*.deb
(cd "$dir" && cpack -G DEB >&2)
debs=("$dir"/zuborekal_*.deb)
[ -f "${debs[0]}" ] || { echo "build.sh: cpack made no package in $dir" >&2; exit 1; }
realpath "${debs[0]}"
