#!/usr/bin/env bash
# Measures the share of one core that the game's real window takes while it
# waits: on the title screen (its wave keeps moving) and on the information
# screen (nothing moves; it only waits for a click), each over ten seconds
# under Xvfb, from /proc/PID/stat. For comparison, the share a naive busy
# loop takes. A measurement, not a test.
# Usage: tools/scripts/idle-cpu.sh [BUILD_DIR] [SECONDS]   (default: build 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
secs=${2:-10}
game="$build/zuborekal"
[ -x "$game" ] || { echo "idle-cpu: no $game; build it first" >&2; exit 2; }
for t in Xvfb xdotool; do
  command -v "$t" >/dev/null || { echo "idle-cpu: $t is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
hz=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Share of one core that process $1 takes over $secs seconds, in per cent.
share() {
  local a b
  a=$(ticks "$1"); sleep "$secs"; b=$(ticks "$1")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
busy=""
cleanup() {
  [ -n "$busy" ] && kill "$busy" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$game" --windowed --data data >/dev/null 2>&1 &
game_pid=$!
win=$(xdotool search --sync --onlyvisible --name 'ZUBO REKAL' | head -n 1)
sleep 2
width=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=//p')

title=$(share "$game_pid")
# The "I" box of the menu, at (125, 320) of the game's 640 x 480.
xdotool mousemove --window "$win" $((125 * width / 640)) $((320 * width / 640)) click 1
sleep 2
kill -0 "$game_pid" 2>/dev/null || { echo "idle-cpu: the game ended early" >&2; exit 1; }
info=$(share "$game_pid")

( while :; do :; done ) &
busy=$!
loop=$(share "$busy")

echo "window ${width} px wide, ${secs} s each, share of one core:"
echo "  title screen (wave moving):           ${title} %"
echo "  information screen (waiting):         ${info} %"
echo "  a naive busy loop (while :; do :; done): ${loop} %"
