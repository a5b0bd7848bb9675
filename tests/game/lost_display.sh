#!/usr/bin/env bash
# The display that shows the game goes away under it (its server ends): the game quits as it does when the player
# quits it, keeping where the window was left, says on standard error why it ended, and ends with a failure status.
# Usage: lost_display.sh GAME (the game gets a display of its own, which the test ends)
set -euo pipefail
GAME=$1
data=$(mktemp -d)
game= display_server=
trap '[ -z "$game" ] || { kill $game 2>/dev/null && wait $game; }
      [ -z "$display_server" ] || { kill $display_server 2>/dev/null && wait $display_server; }
      rm -rf "$data"' EXIT

fail() {
    echo "$1" && cat "$data/errors"
    exit 1
}

Xvfb -displayfd 3 -screen 0 720x1280x24 3>"$data/display" 2>"$data/display_errors" &
display_server=$!
timeout 30 bash -c "until [ -s '$data/display' ]; do sleep 0.1; done" || fail "No display started."
export DISPLAY=:$(cat "$data/display")

"$GAME" --data "$data" 2>"$data/errors" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
xdotool windowmove --sync "$window" 70 90
# The game hears of the move among its window's events.
sleep 1

kill -KILL $display_server
wait $display_server || true
display_server=
status=0
timeout 60 tail --pid=$game -f /dev/null || fail "The game did not end when its display went away."
wait $game || status=$?
game=
((status != 0)) || fail "The game ended with no failure when its display went away."
grep -q '"WindowX": 70' "$data/preferences.json" || fail "Where the window was left was not kept: $(cat "$data/preferences.json")"
grep -q '"WindowY": 90' "$data/preferences.json" || fail "Where the window was left was not kept: $(cat "$data/preferences.json")"
grep -q 'display .* went away' "$data/errors" || fail "The game did not say why it ended."
