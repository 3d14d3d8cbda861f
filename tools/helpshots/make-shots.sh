#!/usr/bin/env bash
# Takes the help page's screen pictures from the built program under Xvfb with the German layout
# and writes them, scaled to 960 px and optimised, into data/html/bilder/.
# Usage: tools/helpshots/make-shots.sh [PROGRAM_DIR [OUT_DIR]]
# (defaults: build/zelvorin and data/html/bilder, relative to the current folder)
set -euo pipefail

if [[ $# -gt 2 || ${1:-} == -h || ${1:-} == --help ]]; then
    echo "usage: make-shots.sh [PROGRAM_DIR [OUT_DIR]]" >&2
    exit 2
fi
program_dir=$(realpath -e "${1:-build/zelvorin}" 2>/dev/null) || {
    echo "make-shots.sh: no program folder ${1:-build/zelvorin} (build first)" >&2
    exit 1
}
out_dir=$(realpath -m "${2:-data/html/bilder}")
for tool in Xvfb xdotool setxkbmap import convert sox; do
    command -v "$tool" >/dev/null || { echo "make-shots.sh: $tool missing" >&2; exit 1; }
done
for program in zelvorin vozadevore; do
    [[ -x $program_dir/$program ]] || { echo "make-shots.sh: $program_dir/$program missing" >&2; exit 1; }
done
mkdir -p "$out_dir"

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so the shots never change the build's settings or recent lists.
folder=$work/Programm
mkdir -p "$folder"
for entry in "$program_dir"/*; do
    name=$(basename "$entry")
    if [[ $name == sounds ]]; then
        ln -s "$entry" "$folder/$name"
    elif [[ $name == Diktate ]]; then
        mkdir "$folder/Diktate"
        for text in "$entry"/*; do ln -s "$text" "$folder/Diktate/$(basename "$text")"; done
    else
        cp -r "$entry" "$folder/$name"
    fi
done
# The editor's picture shows a dictation with sentence ends and a gap (Windows-1252: "\xb6" is
# the sentence end, "\xb7" the gap marker), written beside the linked texts.
printf 'Der Ball\xb6\r\nTim wirft den Ball \xfcber den Zaun.\xb6\r\nDer Hund bellt \xb7laut\xb7.\xb6\r\nWo ist der Ball jetzt?\xb6\r\n' \
    >"$folder/Diktate/Der Ball.txt"
# The chooser opens on a friendly dictation at its first line.
printf 'Diktate\\Klasse 2\\Mein Hund.txt=1\r\n' >"$folder/bgi7/letzte.txt"

display=
for n in $(seq 150 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    display=:$n
    break
done
[[ -n $display ]] || { echo "make-shots.sh: no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x960x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done

export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_IM_MODULE=compose LANG=C.UTF-8 LC_ALL=C.UTF-8
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
export ZELVORIN_SCREEN_RECORD=$work/screen.txt
setxkbmap de

# Waits until the screen record holds the text (the program has drawn and waits for a key).
wait_text() {
    for _ in $(seq 200); do
        grep -q -- "$1" "$ZELVORIN_SCREEN_RECORD" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "make-shots.sh: the screen never showed \"$1\"" >&2
    exit 1
}
# Waits until the trainer reads a drill key.
wait_drill() {
    for _ in $(seq 200); do
        grep -q '^expected .* kind [1-4]$' "$ZELVORIN_SCREEN_RECORD" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "make-shots.sh: no drill started" >&2
    sed -n "1,3p;51,60p" "$ZELVORIN_SCREEN_RECORD" >&2
    import -display "$display" -window root /tmp/helpshots-fail.png
    exit 1
}
# The record is written anew after each key: a read that misses it counts as an empty row.
record_row() { sed -n "${1}p" "$ZELVORIN_SCREEN_RECORD" 2>/dev/null || true; }
keys_read() { record_row 51 | wc -w; }
# Presses a key and waits until the trainer has read it and the screen has settled.
press() {
    local before
    before=$(keys_read)
    xdotool key "$1"
    for _ in $(seq 100); do
        [[ $(keys_read) != "$before" ]] && break
        sleep 0.05
    done
    sleep 0.4
}
# The key that types the drill's expected byte (small letters count in a capitals drill).
drill_key() {
    local hex
    hex=$(record_row 52 | sed -n 's/^expected \(..\) kind [1-4]$/\1/p')
    case $hex in
    c4) echo adiaeresis ;;
    d6) echo odiaeresis ;;
    dc) echo udiaeresis ;;
    df) echo ssharp ;;
    "") echo space ;;
    *) printf '%b' "\\x$hex" | tr '[:upper:]' '[:lower:]' ;;
    esac
}
# Types n drill letters right, with one wrong key after the second.
type_drill() {
    local i key
    for i in $(seq "$1"); do
        key=$(drill_key)
        if [[ $i == 3 ]]; then
            if [[ $key == q ]]; then press w; else press q; fi
        fi
        press "$key"
    done
}
# Escape ends a run (twice in the finger and keyboard trainers: the first leaves the drill); the
# question after it is answered with "Hauptmenü".
end_run() {
    local escapes=$1 shot_name=${2:-} dialog=
    for _ in $(seq "$escapes"); do press Escape; done
    for _ in $(seq 60); do
        record_row 53 | grep -q "Protokoll drucken" && break
        sleep 0.05
    done
    if record_row 53 | grep -q "Protokoll drucken"; then
        [[ -n $shot_name ]] && shot "$shot_name"
        for w in $(xdotool search --onlyvisible --pid "$program_pid"); do
            [[ $w != "$window" ]] && dialog=$w
        done
        xdotool windowfocus --sync "$dialog" key Return
        for _ in $(seq 100); do
            record_row 53 | grep -q "Protokoll drucken" || break
            sleep 0.05
        done
        xdotool windowfocus --sync "$window"
    fi
    sleep 1
}
# The whole screen, scaled to 960 px wide with few colours: these are flat text-mode pictures.
shot() {
    local raw=$work/$1.png
    sleep 0.6
    import -display "$display" -window root "$raw"
    convert "$raw" -resize 960x -colors 64 -strip -define png:compression-level=9 "$out_dir/$1.png"
    echo "$out_dir/$1.png" >&2
}

# How many windows of the program are on the screen.
shown_windows() { { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; } | wc -l; }
# One window alone, 960 px wide at most.
window_shot() {
    local raw=$work/$1.png
    sleep 0.8
    import -display "$display" -window "$2" "$raw"
    convert "$raw" -resize '960x>' -colors 64 -strip -define png:compression-level=9 "$out_dir/$1.png"
    echo "$out_dir/$1.png" >&2
}

"$folder/zelvorin" >/dev/null 2>&1 &
program_pid=$!
window=$(xdotool search --sync --name '^Zelvorin$' | head -n 1)
wait_text "Programm-Auswahl"
xdotool windowfocus --sync "$window"
shot titelbild

# Finger trainer: the mode menu, then drill 1.
press f
sleep 1
shot fingertrainer-menue
press 1
press 1
wait_drill
type_drill 2
shot fingertrainer
end_run 2

# Keyboard trainer: drill 2 with the keyboard and the fingers, then the run's result.
press t
sleep 1
press 2
press 2
wait_drill
type_drill 8
shot tastaturtrainer
end_run 2
wait_text "Programm-Auswahl"

# The options screen.
press o
wait_text "Geschwindigkeit mit F10"
shot optionen
press Escape

# The dictation trainer opens the chooser; its first sentence is typed with one wrong key.
xdotool key d
chooser=$(xdotool search --sync --name 'Liste und Startwort' | head -n 1)
xdotool windowfocus --sync "$chooser"
sleep 1
shot auswahl
xdotool key Return
xdotool windowfocus --sync "$window"
for _ in $(seq 200); do
    record_row 52 | grep -q ' kind 7$' && break
    sleep 0.05
done
sleep 3 # the sentence is spoken first
xdotool type --delay 150 "Ich habe einen H"
press a
xdotool type --delay 150 "und"
sleep 1
shot diktat
end_run 1 ergebnis
wait_text "Programm-Auswahl"

# F10: the program speed, only its window.
xdotool key F10
speed=$(xdotool search --sync --name 'Allgemeine Programmeinstellungen' | head -n 1)
sleep 0.8
import -display "$display" -window "$speed" "$work/speed.png"
convert "$work/speed.png" -colors 64 -strip -define png:compression-level=9 "$out_dir/geschwindigkeit.png"
echo "$out_dir/geschwindigkeit.png" >&2
xdotool windowfocus --sync "$speed" key Escape
sleep 0.5

# The editor from the program selection ("e"), then the prepared dictation through Ctrl+O.
xdotool windowfocus --sync "$window"
xdotool key e
editor=$(xdotool search --sync --name '^Unbenannt - ' | head -n 1)
xdotool windowfocus --sync "$editor"
sleep 0.5
xdotool key ctrl+o
open_dialog=$(xdotool search --sync --onlyvisible --name '^Öffnen$' | head -n 1)
xdotool windowfocus --sync "$open_dialog"
sleep 0.5
before=$(shown_windows)
xdotool type --delay 60 "Der Ball.txt"
sleep 0.5
# The name's completion list would stay on the screen without a window manager: closed first.
if (($(shown_windows) > before)); then
    xdotool key Escape
    sleep 0.3
fi
xdotool key Return
xdotool search --sync --name 'Der Ball.txt - ' >/dev/null
xdotool windowfocus --sync "$editor"
window_shot editor "$editor"
xdotool windowfocus --sync "$editor" key Escape
for _ in $(seq 100); do
    xdotool search --onlyvisible --name 'Der Ball.txt - ' >/dev/null || break
    sleep 0.05
done
sleep 1

# Quit as a child would: Escape, then "j" for "Programm wirklich beenden ?".
xdotool windowfocus --sync "$window"
press Escape
xdotool key j
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
program_pid=

# The recorder as the editor starts it for a line, recording a tone through SDL's disk driver
# (raw PCM at 22050 Hz, 16-bit mono, in real time) so its level meter moves.
sox -n -r 22050 -b 16 -c 1 -e signed -t raw "$work/stimme.raw" synth 20 sine 330 tremolo 3 80 vol 0.6
mkdir -p "$work/aufnahme"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=$work/stimme.raw SDL_DISKAUDIOFILE=$work/aus.raw \
    "$program_dir/vozadevore" 10 -1 -1 1024 768 0 0 "$work/aufnahme/Wo ist der Ball.wav" \
    >/dev/null 2>&1 &
program_pid=$!
recorder=$(xdotool search --sync --name '^VOZadevore$' | head -n 1)
xdotool windowfocus --sync "$recorder"
sleep 0.8
xdotool key space # the focused button: "Aufnehmen"
sleep 2
window_shot aufnahme "$recorder"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
