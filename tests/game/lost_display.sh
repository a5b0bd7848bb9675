#!/usr/bin/env bash
# The display that shows a player's game goes away under it (its server ends): the game quits as it does when the
# player quits it, keeping where the window was left, says on standard error why it ended, and ends with a failure
# status; the player's record is whole, and the next start finds them where they were.
# Usage: lost_display.sh GAME DRIVER (the game gets a display of its own, which the test ends)
set -euo pipefail
GAME=$1 DRIVER=$2
source "$(dirname "$0")/game_window.sh"
"$DRIVER" --data "$scratch" <<<$'progress 1-5\nwait 3' >"$scratch/answers" ||
    fail "The driver could not make the player: $(cat "$scratch/answers")"
start_display
start_game "$GAME"

end_display KILL
status=0
wait_for_game || status=$?
((status != 0)) || fail "The game ended with no failure when its display went away."
check_place_kept
grep -q 'display .* went away' "$scratch/errors" || fail "The game did not say why it ended."
"$DRIVER" --data "$scratch" <<<$'wait 3\nstate' >"$scratch/answers" 2>>"$scratch/errors" ||
    fail "The record could not be played on: $(cat "$scratch/answers")"
grep -q '"stage":"1-6"' "$scratch/answers" || fail "The player is not where they were: $(cat "$scratch/answers")"
