#!/usr/bin/env bash
# CPU of bench_wake_floor (pages N, or window in a fresh Xvfb at 1920x1080) over SECONDS, in the
# same figures as idle_cpu.sh: ticks as a share of one core, and the main thread's time on a
# processor from the scheduler's own count.
set -euo pipefail
usage="usage: wake_floor.sh PATH/TO/bench_wake_floor SECONDS pages N | window"
program="${1:?$usage}"
seconds="${2:?$usage}"
shift 2
[ "${1:-}" = pages ] || [ "${1:-}" = window ] || { echo "$usage" >&2; exit 2; }
xvfb=""
if [ "$1" = window ]; then
  display=":$((150 + RANDOM % 40))"
  Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  XDG_RUNTIME_DIR=$(mktemp -d)
  export DISPLAY="$display" XDG_RUNTIME_DIR
fi
"$program" "$@" >/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; [ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true' EXIT
sleep 3
if ! kill -0 $pid 2>/dev/null; then
  echo "wake_floor.sh: $program ended before the measurement" >&2
  exit 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
ran() { awk '{print $1}' "/proc/$pid/schedstat"; }
t0=$(ticks); r0=$(ran)
sleep "$seconds"
t1=$(ticks); r1=$(ran)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU over %d s: %.3f %% of one core (%d ticks)\n", s, 100 * (b - a) / hz / s, b - a }'
awk -v a="$r0" -v b="$r1" 'BEGIN { printf "main thread on a processor: %.1f ms\n", (b - a) / 1e6 }'
