#!/usr/bin/env bash
# CPU of the waiting program: starts it in Xvfb, waits for the first screen (with "drill": then
# opens the finger trainer's first letter drill with xdotool, which waits for its first key; with
# "keyboard" the keyboard trainer's, whose finger keeps moving while it waits), then reads the
# process's user+system time over SECONDS (default 20) and prints the share of one core.
# With "wakes" it also records the main thread's times on a processor in that window (perf's
# scheduler events, as root) and prints how often it woke and the median time a wake took. A
# virtual machine's processor may stall while the program runs; the time the program's own
# work takes is then wakes x median, whatever a few stalled wakes add to the total.
set -euo pipefail
program="${1:?usage: idle_cpu.sh PATH/TO/zelvorin [SECONDS] [drill|keyboard] [wakes]}"
seconds="${2:-20}"
wakes="${4:-}"
if [ -n "$wakes" ] && ! command -v perf >/dev/null; then
  echo "idle_cpu.sh: \"wakes\" needs perf (Debian: linux-perf)" >&2
  exit 2
fi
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
if [ -n "$wakes" ]; then
  events=$(mktemp)
  perf record -q -a -e sched:sched_switch -o "$events" -- sleep "$seconds" 2>/dev/null
else
  sleep "$seconds"
fi
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU over %d s: %.3f %% of one core (%d ticks)\n", s, 100 * (b - a) / hz / s, b - a }'
if [ -n "$wakes" ]; then
  # Each stretch of the main thread (its id is the process's) on a processor, in microseconds.
  perf script -i "$events" -F time,trace 2>/dev/null | awk -v pid="$pid" '
    { t = $1; sub(":", "", t) }
    $0 ~ "next_pid=" pid " " { on = t; next }
    $0 ~ "prev_pid=" pid " " && on { printf "%d\n", (t - on) * 1e6; on = 0 }' | sort -n >"$events.runs"
  awk -v s="$seconds" '{ d[NR] = $1; sum += $1 }
    END { if (!NR) { print "no wakes recorded"; exit }
      m = d[int((NR + 1) / 2)]
      printf "main thread on a processor %d times: median %d us (quartiles %d, %d us), total %.1f ms\n", NR, m, d[int(NR / 4) + 1], d[int(3 * NR / 4) + 1], sum / 1000
      printf "wakes x median: %.3f %% of one core\n", 100 * NR * m / 1e6 / s }' "$events.runs"
  rm -f "$events" "$events.runs"
fi
grep VmRSS "/proc/$pid/status"
# What the trainer waited for at the end ("expected 00" outside a drill).
grep "^expected" "$record" || true
rm -f "$record"
