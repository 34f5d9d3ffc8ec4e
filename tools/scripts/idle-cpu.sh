#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what the game's real window costs while it waits, from outside,
# under Xvfb: the share of one core (the time on a core of all its threads,
# from /proc/PID/task/*/schedstat) and the wake-ups a second (voluntary
# context switches of all its threads, from /proc/PID/task/*/status), each
# over SECONDS, on the information screen (also once reached through the
# menu, whose choice is heard), a task waiting for a click, the
# settings screen and, for comparison, the title screen (its wave keeps
# moving). Then how soon the sleeping information screen takes a click:
# from the click sent (the start of xdotool included) until the press
# stands in the game's --record file, which the game writes as it takes
# each input. And, for comparison, what a naive busy loop takes. A
# measurement, not a test.
# Usage: tools/scripts/idle-cpu.sh [BUILD_DIR] [SECONDS] [DISPLAY_SIZE] [full]
#   (default: build 10 1600x1200, a window; "full": full screen on a display
#   of DISPLAY_SIZE, such as 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
secs=${2:-10}
screen_size=${3:-1600x1200}
how=--windowed mode=window
if [ "${4:-}" = full ]; then how="" mode="full screen"; fi
game="$build/zuborekal"
[ -x "$game" ] || { echo "idle-cpu: no $game; build it first" >&2; exit 2; }
for t in Xvfb xdotool; do
  command -v "$t" >/dev/null || { echo "idle-cpu: $t is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
hz=$(getconf CLK_TCK)
tmp=$(mktemp -d)

# Time on a core of all the threads of a process, in nanoseconds: from
# schedstat where the kernel keeps it, else utime + stime in clock ticks.
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n }'
  else
    sed 's/^.*) //' "/proc/$1/stat" | awk -v hz="$hz" '{ printf "%.0f", ($12 + $13) * 1e9 / hz }'
  fi
}

# Voluntary context switches of all the threads of a process.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# "SHARE WAKEUPS" of process $1 over $secs seconds: per cent of one core,
# wake-ups a second.
measure() {
  local a b wa wb
  a=$(cpu_ns "$1"); wa=$(switches "$1")
  sleep "$secs"
  b=$(cpu_ns "$1"); wb=$(switches "$1")
  awk -v d=$((b - a)) -v w=$((wb - wa)) -v s="$secs" \
    'BEGIN { printf "%.3f %.1f", 100 * d / 1e9 / s, w / s }'
}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 "${screen_size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
busy=""
cleanup() {
  [ -n "$busy" ] && kill "$busy" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

win=""
width=640
# Starts the game on one screen and waits until its window is up and the
# screen has settled.
start() {
  "$game" $how --data data --screen "$1" --record "$tmp/$1.txt" >/dev/null 2>&1 &
  game_pid=$!
  win=$(xdotool search --sync --onlyvisible --name 'ZUBO REKAL' | head -n 1)
  width=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=//p')
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { echo "idle-cpu: the $1 screen ended early" >&2; exit 1; }
}
stop() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

start title; title=$(measure "$game_pid"); stop
start task:3; task=$(measure "$game_pid"); stop
start settings; settings=$(measure "$game_pid"); stop
# The information screen reached through the menu, whose choice is heard
# (SDL's dummy audio driver): the audio device closes a second later.
# Always in a 4:3 window, where the menu's place follows from its width.
SDL_AUDIODRIVER=dummy "$game" --windowed --data data >/dev/null 2>&1 &
game_pid=$!
win=$(xdotool search --sync --onlyvisible --name 'ZUBO REKAL' | head -n 1)
width=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=//p')
sleep 2
xdotool mousemove --window "$win" $((125 * width / 640)) $((320 * width / 640)) click 1
sleep 3
heard=$(measure "$game_pid"); stop
start info; info=$(measure "$game_pid")

# The pointer moved onto the text, the screen left to fall asleep again,
# then a click.
xdotool mousemove --window "$win" $((300 * width / 640)) $((300 * width / 640))
sleep 1
t0=$(date +%s%N)
xdotool mousedown 1
for _ in $(seq 5000); do grep -q '^press' "$tmp/info.txt" && break; sleep 0.001; done
t1=$(date +%s%N)
grep -q '^press' "$tmp/info.txt" || { echo "idle-cpu: the click was never taken" >&2; exit 1; }
xdotool mouseup 1
stop
answer=$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.1f", d / 1e6 }')

( while :; do :; done ) &
busy=$!
loop=$(measure "$busy")

echo "$mode ${width} px wide on ${screen_size}, ${secs} s each: share of one core, wake-ups a second"
printf '  %-40s %7s %%  %6s /s\n' "title screen (wave moving)" $title
printf '  %-40s %7s %%  %6s /s\n' "information screen (waiting)" $info
printf '  %-40s %7s %%  %6s /s\n' "information after a sound (window)" $heard
printf '  %-40s %7s %%  %6s /s\n' "animals task (waiting for a click)" $task
printf '  %-40s %7s %%  %6s /s\n' "settings screen (waiting)" $settings
printf '  %-40s %7s %%  %6s /s\n' "a naive busy loop" $loop
echo "a click on the sleeping information screen taken within ${answer} ms"
