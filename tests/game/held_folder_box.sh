#!/usr/bin/env bash
# A player starts the game from the desktop's menu while another game holds its data folder: the box that refuses it
# speaks the language that the player's settings hold, else the desktop's, else English, also where the settings file
# is damaged; and the game ends with a failure status once the player closes it.
# Usage: held_folder_box.sh GAME
set -euo pipefail
GAME=$1
source "$(dirname "$0")/game_window.sh"

# picture X Y WIDTH HEIGHT: a digest of what the display shows in that part of it.
picture() {
    on_screen "$@" <<'PY'
import hashlib
print(hashlib.sha256(rows).hexdigest() if 0 < light < len(rows) / 16 else "nothing")
PY
}

# refusal NAME [LOCALE]: the box of a game started on the held folder, as it stands once drawn, in $scratch/NAME.
refusal() {
    LC_ALL=${2:-C} "$GAME" --data "$scratch/data" 2>"$scratch/errors" </dev/null &
    game=$!
    local window before= now
    window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No box told why ($1)."
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for _ in {1..300}; do
        now=$(picture "$X" "$Y" "$WIDTH" "$HEIGHT")
        [ "$now" != nothing ] && [ "$now" = "$before" ] && break
        before=$now
        sleep 0.3
    done
    [ "$now" != nothing ] || fail "The box shows no message ($1)."
    echo "$now" >"$scratch/$1"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Escape
    local status=0
    wait_for_game || status=$?
    ((status == 1)) || fail "The refused game ended with status $status ($1)."
    grep -q 'another game is running on the data folder' "$scratch/errors" ||
        fail "Standard error did not tell why the game stopped ($1)."
}

start_display -fbdir "$scratch"
mkdir -m 700 "$scratch/data"
# This shell holds the folder as a running game does, until the test ends.
exec 9<"$scratch/data"
flock -n 9

refusal english
echo '{"LocalizationIndex": 2}' >"$scratch/data/preferences.json"
refusal japanese de_DE.UTF-8
echo '{"LocalizationIndex": 2' >"$scratch/data/preferences.json"
refusal damaged
refusal korean ko_KR.UTF-8

cmp -s "$scratch/english" "$scratch/japanese" && fail "The box of a player who chose Japanese is the English one."
cmp -s "$scratch/english" "$scratch/damaged" || fail "Damaged settings did not leave the box in English."
cmp -s "$scratch/korean" "$scratch/english" && fail "The box of a Korean desktop is the English one."
cmp -s "$scratch/korean" "$scratch/japanese" && fail "The Korean box is the Japanese one."
exit 0
