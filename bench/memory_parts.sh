#!/usr/bin/env bash
# Resident memory of the running program, by part: starts it in Xvfb (SIZE, default 1920x1080),
# reads /proc/PID/smaps at the program selection, then in the finger trainer's first letter drill
# (or the keyboard trainer's with "keyboard"), and prints each part in KiB: the window-sized
# pictures (anonymous mappings of 1 MiB and more: copies of the screen, and the screen itself where
# it cannot live in the window's image), the window's shared image (the X server's shared memory,
# which holds the screen on X11), the heap and other anonymous memory, and the libraries grouped
# by what they are for.
set -euo pipefail
program="${1:?usage: memory_parts.sh PATH/TO/zelvorin [drill|keyboard] [WIDTHxHEIGHT]}"
mode="${2:-drill}"
size="${3:-1920x1080}"
display=":$((150 + RANDOM % 40))"
Xvfb "$display" -screen 0 "${size}x24" -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $pid 2>/dev/null || true' EXIT
sleep 1
XDG_RUNTIME_DIR=$(mktemp -d) DISPLAY="$display" "$program" >/dev/null 2>&1 &
pid=$!
sleep 3

parts() {
    awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6; next }
    /^Size:/ { big = $2 >= 1024; next }
    /^Rss:/ {
        kb = $2
        if (name == "") part = big ? "window-sized pictures" : "other anonymous"
        else if (name == "[heap]") part = "heap"
        else if (name ~ /^\[/) part = "other anonymous"
        else if (name ~ /memfd|SYSV|shm/) part = "window shared image"
        else if (name ~ /libQt6/ || name ~ /qt6\/plugins/) part = "Qt libraries and plugins"
        else if (name ~ /libicu/) part = "ICU (for Qt)"
        else if (name ~ /SDL|pulse|asound|sndfile|FLAC|vorbis|opus|ogg|mpg123|mp3lame|samplerate|wayland|decor|gbm|drm|systemd|gcrypt|gpg-error|asyncns/) part = "sound libraries (SDL and what it loads)"
        else if (name ~ /cups|gnutls|p11-kit|krb5|k5crypto|gssapi|nettle|hogweed|gmp|tasn1|idn2|unistring|avahi|keyutils|com_err|resolv/) part = "printing libraries (libcups and what it loads)"
        else if (name ~ /\.ttf|\.otf|\.pcf|fontconfig|freetype|harfbuzz|graphite/) part = "fonts and font libraries"
        else if (name ~ /zelvorin/) part = "the program"
        else if (name ~ /\.so/) part = "other libraries (C/C++ runtime, X11, GLib, ...)"
        else part = "other files"
        sum[part] += kb
        total += kb
    }
    END {
        for (p in sum) printf "  %8d KiB  %s\n", sum[p], p | "sort -rn"
        close("sort -rn")
        printf "  %8d KiB  total (VmRSS)\n", total
    }' "/proc/$pid/smaps"
}

echo "program selection, $size:"
parts
DISPLAY="$display" xdotool search --sync --name '^Zelvorin$' windowfocus --sync
if [ "$mode" = keyboard ]; then
    DISPLAY="$display" xdotool key t
else
    DISPLAY="$display" xdotool key f
fi
sleep 1
DISPLAY="$display" xdotool key 1 Return
sleep 4 # the first letter is spoken, then the drill waits
echo "$mode, $size:"
parts
