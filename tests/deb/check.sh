#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: it builds, lintian finds no error or warning, it holds
# every file where it belongs and nothing else, and (as root) it installs,
# the installed game plays from its own data, and removing it leaves nothing.
# Usage: tests/deb/check.sh [BUILD_DIR]   (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/../.."
src=$PWD
dir=${1:-build-deb}
./tools/scripts/install-deps.sh lintian man-db desktop-file-utils
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

deb=$(tools/deb/build.sh "$dir" | tail -n 1)
echo "package: $deb"
built=$(cd "$dir" && pwd)/zuborekal

# The control fields.
version=$(sed -n 's/^project(zuborekal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zuborekal ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(dpkg-parsechangelog -l tools/deb/changelog -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not version $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(basename "$deb")" = "zuborekal_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"
for lib in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  field Depends | tr ',' '\n' | grep -q "^ *$lib " || fail "Depends lacks $lib: $(field Depends)"
done
[ "$(field Suggests)" = speech-dispatcher ] || fail "Suggests is '$(field Suggests)', not speech-dispatcher"
field Description | grep -q "board game for children" || fail "no English description"
field Description | grep -q "Társasjáték gyerekeknek" || fail "no Hungarian description"

# lintian: the tags it gives are listed; an error or a warning fails.
echo "lintian:"
lintian --pedantic --display-info "$deb" 2>/dev/null | sed 's/^/  /' || true
if lintian --fail-on error,warning "$deb" >/dev/null 2>&1; then :; else
  fail "lintian reports errors or warnings"
fi

# Every file where it belongs and nothing else: the expected list is made
# from the source tree, the same way the install rules pick the files.
expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT
{
  echo usr/games/zuborekal
  for f in data/*.bmp data/*.dat data/text.txt; do echo "usr/share/games/zuborekal/$(basename "$f")"; done
  echo usr/share/applications/zuborekal.desktop
  for n in 48 64 128 256; do echo "usr/share/icons/hicolor/${n}x$n/apps/zuborekal.png"; done
  echo usr/share/man/man6/zuborekal.6.gz
  for f in copyright changelog.gz SOURCES.md; do echo "usr/share/doc/zuborekal/$f"; done
  echo usr/share/lintian/overrides/zuborekal
} | while read -r f; do
  # each file with every folder above it
  d=$f
  echo "$f"
  while [ "$d" != "${d%/*}" ]; do
    d=${d%/*}
    echo "$d/"
  done
done | sort -u >"$expected"
dpkg-deb -c "$deb" | awk '{ sub(/^\.\//, "", $6); print $6 }' | grep -v '^$' | sort >"$actual"
if ! diff -u "$expected" "$actual" >/dev/null; then
  fail "the package's files differ from the expected list (- expected, + in the package):"
  diff -u "$expected" "$actual" | sed -n '3,$p' | grep '^[-+]' | sed 's/^/  /' || true
fi
# Owned by root; the program and the folders 755, every other file 644.
dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print "  owner " $2 ": " $6; bad = 1 }
  $6 ~ /\/$/ && $1 != "drwxr-xr-x" { print "  mode " $1 ": " $6; bad = 1 }
  $6 == "./usr/games/zuborekal" && $1 != "-rwxr-xr-x" { print "  mode " $1 ": " $6; bad = 1 }
  $6 !~ /\/$/ && $6 != "./usr/games/zuborekal" && $1 != "-rw-r--r--" { print "  mode " $1 ": " $6; bad = 1 }
  END { exit bad }' || fail "owners or modes as listed above"
# The data files are the source tree's, byte for byte.
unpacked=$(mktemp -d)
trap 'rm -f "$expected" "$actual"; rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for f in data/*.bmp data/*.dat data/text.txt; do
  cmp -s "$f" "$unpacked/usr/share/games/zuborekal/$(basename "$f")" || fail "the package's $(basename "$f") is not data/$(basename "$f")"
done
# The packaged game reads its installed data, never the builder's sources.
grep -qF "$src/data" "$unpacked/usr/games/zuborekal" && fail "the packaged program names the source tree's data folder"
cmp -s tools/deb/copyright "$unpacked/usr/share/doc/zuborekal/copyright" || fail "the copyright file is not tools/deb/copyright"
desktop-file-validate "$unpacked/usr/share/applications/zuborekal.desktop" | grep -v ': hint: ' | grep . &&
  fail "desktop-file-validate finds faults in the menu entry"

# A scripted run: the title, a game's board (given up on the dice), the
# settings, then "Elég volt". The installed game must draw the same screens
# from its own data as the built one from the source tree's.
script=$unpacked/run.txt
cat >"$script" <<'EOF'
seed 1797951058
wait 1500
shot title
click 125 260
wait 2500
shot board
key esc
wait 2500
click 120 380
wait 1500
shot settings
click 320 455
wait 1500
click 120 440
wait 500
EOF
mkdir "$unpacked/built" "$unpacked/installed"
(cd "$unpacked" && "$built" --headless --data "$src/data" --script "$script" --shots built) ||
  fail "the built game's scripted run ended with status $?"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing and removing the package needs root (dpkg -i, dpkg -r); run this as root to check it"
else
  round_trip() {
    if dpkg-query -W -f='${Status}' zuborekal 2>/dev/null | grep -q " installed$"; then
      echo "SKIPPED: the install round trip: zuborekal is already installed here, and removing it is not this test's to do"
      return
    fi
    local paths=() p
    while read -r p; do paths+=("/$p"); done <"$actual"
    for p in "${paths[@]}"; do
      if [ "${p%/}" = "$p" ] && [ -e "$p" ]; then
        echo "SKIPPED: the install round trip: $p exists already and is no package's"
        return
      fi
    done
    local before
    before=$(for p in "${paths[@]}"; do [ -e "$p" ] && echo "$p"; done || true)
    # Another install on the machine may hold dpkg's lock for a while.
    dpkg_waiting() {
      local out
      for _ in $(seq 1 120); do
        if out=$(dpkg "$@" 2>&1); then return 0; fi
        grep -q "lock" <<<"$out" || { echo "$out"; return 1; }
        sleep 5
      done
      echo "$out"
      return 1
    }
    dpkg_waiting -i "$deb" || { fail "dpkg -i"; return; }
    # The PATH a user logs in with (root's has no /usr/games).
    local user_path
    user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)
    user_path=${user_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}
    [ "$(env PATH="$user_path" zuborekal --version)" = "zuborekal $version" ] ||
      fail "zuborekal --version from the PATH: '$(env PATH="$user_path" zuborekal --version 2>&1)'"
    # The menu starts the entry's Exec command with the user's PATH.
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/zuborekal.desktop)
    [ "$(env PATH="$user_path" sh -c 'command -v "$1"' sh "${exec_line%% *}")" = /usr/games/zuborekal ] ||
      fail "the menu entry's command '$exec_line' is not /usr/games/zuborekal on the PATH"
    [ "$(env PATH="$user_path" sh -c "$exec_line --version")" = "zuborekal $version" ] ||
      fail "the menu entry's command '$exec_line' does not run the game"
    [ "$(man -w zuborekal 2>&1)" = /usr/share/man/man6/zuborekal.6.gz ] ||
      fail "man -w zuborekal: '$(man -w zuborekal 2>&1)'"
    (cd "$unpacked" && env PATH="$user_path" zuborekal --headless --script "$script" --shots installed) ||
      fail "the installed game's scripted run ended with status $?"
    for s in title board settings; do
      cmp -s "$unpacked/built/$s.png" "$unpacked/installed/$s.png" ||
        fail "the installed game's $s screen differs from the built game's"
    done
    dpkg_waiting -r zuborekal || { fail "dpkg -r"; return; }
    local left=()
    for p in "${paths[@]}"; do
      [ -e "$p" ] && ! grep -qxF "$p" <<<"$before" && left+=("$p")
    done
    [ ${#left[@]} -eq 0 ] || fail "dpkg -r left behind: ${left[*]}"
    echo "install round trip: done"
  }
  round_trip
fi

if [ "$failures" -ne 0 ]; then
  echo "== the Debian package: $failures failed"
  exit 1
fi
echo "== the Debian package: all passed"
