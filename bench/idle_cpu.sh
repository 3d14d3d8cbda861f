#!/usr/bin/env bash
# CPU of the waiting program: starts it in Xvfb, waits for the first screen (with "drill": then
# opens the finger trainer's first letter drill with xdotool, which waits for its first key; with
# "keyboard" the keyboard trainer's, whose finger keeps moving while it waits), then reads the
# process's user+system time over SECONDS (default 20) and prints the share of one core.
set -euo pipefail
program="${1:?usage: idle_cpu.sh PATH/TO/zelvorin [SECONDS] [drill|keyboard]}"
seconds="${2:-20}"
display=":$((150 + RANDOM % 40))"
Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $pid 2>/dev/null || true' EXIT
sleep 1
record=$(mktemp)
ZELVORIN_SCREEN_RECORD="$record" XDG_RUNTIME_DIR=$(mktemp -d) DISPLAY="$display" "$program" >/dev/null 2>&1 &
pid=$!
sleep 3
if [ "${3:-}" = drill ] || [ "${3:-}" = keyboard ]; then
  DISPLAY="$display" xdotool search --sync --name '^Zelvorin$' windowfocus --sync
  if [ "${3:-}" = keyboard ]; then
    DISPLAY="$display" xdotool key t
  else
    DISPLAY="$display" xdotool key f
  fi
  sleep 1
  DISPLAY="$display" xdotool key 1 Return
  sleep 3 # the first letter is spoken, then the drill waits
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU over %d s: %.3f %% of one core (%d ticks)\n", s, 100 * (b - a) / hz / s, b - a }'
grep VmRSS "/proc/$pid/status"
# What the trainer waited for at the end ("expected 00" outside a drill).
grep "^expected" "$record" || true
rm -f "$record"
