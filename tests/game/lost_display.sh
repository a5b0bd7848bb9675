#!/usr/bin/env bash
# The display that shows the game goes away under it (its server ends): the game quits as it does when the player
# quits it, keeping where the window was left, says on standard error why it ended, and ends with a failure status.
# Usage: lost_display.sh GAME (the game gets a display of its own, which the test ends)
set -euo pipefail
GAME=$1
source "$(dirname "$0")/game_window.sh"
start_display
start_game "$GAME"

end_display KILL
status=0
wait_for_game || status=$?
((status != 0)) || fail "The game ended with no failure when its display went away."
check_place_kept
grep -q 'display .* went away' "$scratch/errors" || fail "The game did not say why it ended."
