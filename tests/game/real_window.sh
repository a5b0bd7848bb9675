#!/usr/bin/env bash
# Run under a display of its own. Starts the real game on an empty folder, resizes its window and clicks down the middle
# of it until the consent popup is accepted, which shows in the data folder as a first saved record.
# Usage: real_window.sh GAME
set -euo pipefail
data=$(mktemp -d)
"$1" --data "$data" 2>"$data/errors" &
game=$!
trap 'kill $game 2>/dev/null; rm -rf "$data"' EXIT

fail() {
    echo "$1" && cat "$data/errors"
    exit 1
}
has_record() { grep -rqs --binary-files=text tutorial "$data"; }

window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
xdotool windowsize --sync "$window" 405 720
sleep 3
has_record && fail "A record was saved before any click."

for _ in {1..20}; do
    for y in {400..600..20}; do
        xdotool mousemove --window "$window" 202 "$y" sleep 0.05 mousedown 1 sleep 0.1 mouseup 1
    done
    kill -0 $game || fail "The game ended."
    has_record && break
done
has_record || fail "The clicks did not get past the consent popup."

sleep 5
kill $game
wait $game || fail "The game did not quit cleanly."
