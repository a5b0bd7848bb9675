#!/bin/bash
# Starts the real game in a window of a display of its own, on an empty data folder, and tells how long its window took
# to appear and how much memory it holds on the software renderer: once the start-up has settled, and again in the
# first battle, which it reaches by clicking the consent popup's Accept and then the first choice.
#
#     tools/window_figures.sh        needs xvfb-run and xdotool (both in packages.txt)
set -euo pipefail
if [[ -z ${DISPLAY:-} ]]; then exec xvfb-run --auto-servernum --server-args='-screen 0 1280x1200x24' "$0" "$@"; fi

game="$(dirname "$0")/../build/brackenfell"
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT

start=$(date +%s%N)
"$game" --data "$data" 2>"$data/errors" &
pid=$!
# Asked every 10 ms: xdotool's own waiting looks only twice a second.
for _ in {1..6000}; do window=$(xdotool search --onlyvisible --name Brackenfell) && break; sleep 0.01; done
echo "window shown after $((($(date +%s%N) - start) / 1000000)) ms"

resident() { awk '/VmRSS/ { printf "%.0f MB\n", $2 / 1024 }' "/proc/$pid/status"; }
sleep 5
echo "resident at rest: $(resident)"

xdotool windowsize --sync "$window" 405 720
for _ in {1..100}; do
    xdotool mousemove --window "$window" 273 450 sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
    grep -qs TrackLevelStarted "$data/analytics.jsonl" && break
done
sleep 20
echo "resident in the first battle: $(resident)"
