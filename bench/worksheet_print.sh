#!/usr/bin/env bash
# The whole process of printing a 5-page worksheet into a PDF: zelvorin-print --worksheet on a
# dictation with gaps, RUNS times (default 11), wall-clock median and quartiles in ms.
set -euo pipefail
program=$(realpath "${1:?usage: worksheet_print.sh PATH/TO/zelvorin-print [RUNS]}")
runs="${2:-11}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 90); do
  printf 'Zeile %d: Der Hase \xb7h\xfcpft\xb7 \xfcber die Wiese.\xb6\r\n' "$i"
done >"$work/fuenf.txt"
cd "$work"
export XDG_RUNTIME_DIR="$work"
"$program" --worksheet fuenf.txt -o fuenf.pdf
echo "pages: $(pdfinfo fuenf.pdf | awk '/^Pages:/ {print $2}')"
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$program" --worksheet fuenf.txt -o fuenf.pdf
  echo $((($(date +%s%N) - start) / 1000000))
done | sort -n | awk '{a[NR] = $1} END {
  printf "runs %d  median %d ms  quartiles %d / %d ms\n", NR, a[int((NR + 1) / 2)],
    a[int((NR + 3) / 4)], a[int((3 * NR + 1) / 4)] }'
