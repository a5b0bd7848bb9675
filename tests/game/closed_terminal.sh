#!/usr/bin/env bash
# Run under a display of its own. A player starts the game from a terminal, moves its window and closes the terminal:
# the game quits as it does when the player quits it, keeping where the window was left. Started under nohup, the game
# goes on playing after the terminal closes.
# Usage: closed_terminal.sh GAME
set -euo pipefail
data=$(mktemp -d)
game=
trap '[ -z "$game" ] || { kill $game 2>/dev/null && wait $game; }; rm -rf "$data"' EXIT

fail() {
    echo "$1" && cat "$data/errors"
    exit 1
}

# start_game [nohup]: the game on the data folder, and its window moved to 70,90.
start_game() {
    if [ "${1:-}" = nohup ]; then
        (trap '' HUP && exec "$GAME" --data "$data") 2>"$data/errors" &
    else
        "$GAME" --data "$data" 2>"$data/errors" &
    fi
    game=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
    xdotool windowmove --sync "$window" 70 90
    # The game hears of the move among its window's events.
    sleep 1
}
GAME=$1

start_game
kill -HUP $game
status=0
wait $game || status=$?
game=
((status == 0)) || fail "The game ended with status $status when its terminal closed, and did not quit."
grep -q '"WindowX": 70' "$data/preferences.json" || fail "Where the window was left was not kept: $(cat "$data/preferences.json")"
grep -q '"WindowY": 90' "$data/preferences.json" || fail "Where the window was left was not kept: $(cat "$data/preferences.json")"

start_game nohup
kill -HUP $game
sleep 2
kill -0 $game 2>/dev/null || fail "The game started under nohup ended when its terminal closed."
kill $game
wait $game || fail "The game did not quit cleanly."
game=
