#!/usr/bin/env bash
# Run under a display of its own. Starts the real game on an empty folder, resizes its window, clicks where the consent
# popup has its Accept button, and waits for the analytics log to tell of the first battle.
# Usage: real_window.sh GAME
set -euo pipefail
data=$(mktemp -d)
"$1" --data "$data" 2>"$data/errors" &
game=$!
trap 'kill $game 2>/dev/null && wait $game; rm -rf "$data"' EXIT

fail() {
    echo "$1" && cat "$data/errors"
    exit 1
}
is_in_battle() { grep -qs TrackLevelStarted "$data/analytics.jsonl"; }

window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
# On a busy machine the window can still be placing itself when it is first found, and undo the resize.
resize() { xdotool getwindowgeometry "$window" | grep -q 'Geometry: 405x720' || xdotool windowsize "$window" 405 720; }

for _ in {1..200}; do
    resize
    xdotool mousemove --window "$window" 273 450 sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
    kill -0 $game || fail "The game ended."
    is_in_battle && break
done
is_in_battle || fail "The clicks did not lead to the first battle."

kill $game
wait $game || fail "The game did not quit cleanly."
