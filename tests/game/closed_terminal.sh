#!/usr/bin/env bash
# Run under a display of its own. A player starts the game from a terminal, moves its window and closes the terminal:
# the game quits as it does when the player quits it, keeping where the window was left. Started under nohup, the game
# goes on playing after the terminal closes.
# Usage: closed_terminal.sh GAME
set -euo pipefail
GAME=$1
source "$(dirname "$0")/game_window.sh"

start_game "$GAME"
kill -HUP $game
status=0
wait_for_game || status=$?
((status == 0)) || fail "The game ended with status $status when its terminal closed, and did not quit."
check_place_kept

start_game "$GAME" nohup
kill -HUP $game
sleep 2
kill -0 $game 2>/dev/null || fail "The game started under nohup ended when its terminal closed."
kill $game
wait_for_game || fail "The game did not quit cleanly."
