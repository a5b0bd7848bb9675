#!/usr/bin/env bash
# Run under a display of its own. Opens the real game on the lobby and hides its window, as a desktop hides a window
# that it minimises: while it is away, the game's main thread wakes for what the window hears and a few times a second
# at most, where it woke sixty times a second to draw nothing; shown again, its frames come as before.
# Usage: away_wakeups.sh GAME DRIVER
set -euo pipefail
game_program=$1 driver=$2
here=$(dirname "$(readlink -f "$0")")
. "$here/recording_card.sh"

lobby_player "$driver"
ALSOFT_DRIVERS=null "$game_program" --data "$scratch/data" 2>"$scratch/errors" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
sleep 3

# The times that the main thread gave up or was taken off its core.
wakeups() { awk '/ctxt_switches/ { sum += $2 } END { print sum }' "/proc/$game/task/$game/status"; }
# Those of the main thread in three seconds.
wakeups_in_three_seconds() {
    local before
    before=$(wakeups)
    sleep 3
    echo $(($(wakeups) - before))
}

xdotool windowunmap --sync "$window"
sleep 1
away=$(wakeups_in_three_seconds)
[ "$away" -le 15 ] || fail "The game woke $away times in three seconds with its window away."

xdotool windowmap --sync "$window"
sleep 1
back=$(wakeups_in_three_seconds)
[ "$back" -ge 90 ] || fail "The game woke only $back times in three seconds with its window back."
kill -0 $game || fail "The game ended."
kill $game
wait $game || fail "The game did not quit cleanly."
game=
