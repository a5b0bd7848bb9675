#!/usr/bin/env bash
# Run under a display of its own. Gives the real game a sound card that writes what it hears to a file, and opens the
# lobby with its tune. The window is then hidden, as a desktop hides a window that it minimises: once the game has
# heard of it, nothing more reaches the sound card, however long the window stays away; shown again, the game sounds
# again.
# Usage: away_sound.sh GAME DRIVER CLIPS_FOLDER
set -euo pipefail
game_program=$1 driver=$2 clips=$3
here=$(dirname "$(readlink -f "$0")")
. "$here/recording_card.sh"

lobby_player "$driver"
recording_card "$scratch/sound.conf" "$clips" "$scratch/heard.wav"
ALSOFT_CONF=$scratch/sound.conf "$game_program" --data "$scratch/data" 2>"$scratch/errors" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."

# The sound card writes to the file every few hundredths of a second while it plays, and not at all while it is
# paused; after a pause it starts writing over the file's beginning, which leaves the length as it was.
heard() { md5sum <"$scratch/heard.wav"; }
# Whether what the file holds stays the same for a second.
silent_for_a_second() {
    local before
    before=$(heard)
    sleep 1
    [ "$(heard)" = "$before" ]
}
for _ in {1..100}; do
    kill -0 $game || fail "The game ended."
    [ "$(stat -c %s "$scratch/heard.wav" 2>/dev/null || echo 0)" -gt 200000 ] && break
    sleep 0.3
done
silent_for_a_second && fail "The lobby was not heard."

xdotool windowunmap --sync "$window"
for _ in {1..30}; do
    silent_for_a_second && break
done
silent_for_a_second || fail "The game went on sounding while its window was away."
for _ in {1..3}; do
    silent_for_a_second || fail "The game sounded again while its window was away."
done

xdotool windowmap --sync "$window"
for _ in {1..30}; do
    silent_for_a_second || break
done
silent_for_a_second && fail "The game stayed silent with its window back."
kill $game
wait $game || fail "The game did not quit cleanly."
game=
