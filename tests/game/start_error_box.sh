#!/usr/bin/env bash
# A player starts the game from the desktop's menu, which shows no terminal, and it cannot start: a box tells why,
# also on a display that has none of the fonts that the desktop's own box is drawn with, and the game ends with a
# failure status once the player closes it.
# Usage: start_error_box.sh GAME (the game gets a display of its own, with the display server's built-in fonts alone)
set -euo pipefail
GAME=$1
source "$(dirname "$0")/game_window.sh"

# shows_letters X Y WIDTH HEIGHT: the display shows light letters in that part of it, on a field that is not light.
shows_letters() {
    on_screen "$@" <<'EOF'
sys.exit(0 if 0 < light < len(rows) / 16 else 1)
EOF
}

# The screen in a file, to see what the box shows.
start_display -fp built-ins -fbdir "$scratch"

# A file where the game's folder should be.
touch "$scratch/data"
"$GAME" --data "$scratch/data" 2>"$scratch/errors" </dev/null &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No box told why the game stopped."
eval "$(xdotool getwindowgeometry --shell "$window")"
((X >= 0 && Y >= 0 && X + WIDTH <= 720 && Y + HEIGHT <= 1280)) || fail "The box is not inside the display."
for _ in {1..300}; do
    shows_letters "$X" "$Y" "$WIDTH" "$HEIGHT" && break
    sleep 0.2
done
shows_letters "$X" "$Y" "$WIDTH" "$HEIGHT" || fail "The box shows no message."
kill -0 $game 2>/dev/null || fail "The game ended before the box was closed."

# With no window manager, the keys go to the window under the pointer.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Escape
status=0
wait_for_game || status=$?
((status == 1)) || fail "The game that could not start ended with status $status."
grep -q 'cannot use the folder' "$scratch/errors" || fail "Standard error did not tell why the game stopped."
end_display

# The box's display goes away before the player closes it: the game ends as it would have.
start_display -fp built-ins
"$GAME" --data "$scratch/data" 2>"$scratch/errors" </dev/null &
game=$!
timeout 60 xdotool search --sync --onlyvisible --name Brackenfell >/dev/null || fail "No box told why the game stopped."
end_display KILL
status=0
wait_for_game || status=$?
((status == 1)) || fail "The game whose box lost its display ended with status $status."
