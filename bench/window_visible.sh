#!/usr/bin/env bash
# Start to window on screen in a fresh Xvfb (WINDOW_VISIBLE_SIZE, default 1280x1024): runs
# bench_window_visible (from $ZELVORIN_BUILD_DIR, default build/) with the given arguments, e.g.
#   SDL_AUDIODRIVER=dummy bash bench/window_visible.sh --runs 9 --vs "other-program" -- build/zelvorin/zelvorin
set -euo pipefail
size="${WINDOW_VISIBLE_SIZE:-1280x1024}"
tool="$(realpath "${ZELVORIN_BUILD_DIR:-build}/bench/bench_window_visible")"
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$tool" "$@"
