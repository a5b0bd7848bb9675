#!/usr/bin/env bash
# Run under a display of its own. Gives the real game a sound card that fails as the game starts to play on it, as one
# does that is unplugged or whose sound server ends: the game plays on silently and says so. The card is then
# back, and the game finds it by itself and plays the lobby's tune on it again.
# Usage: lost_sound.sh GAME DRIVER CLIPS_FOLDER
set -euo pipefail
game_program=$1 driver=$2 clips=$3
here=$(dirname "$(readlink -f "$0")")
. "$here/recording_card.sh"

lobby_player "$driver"
# The card writes where the link points: first to a file that takes nothing, then to the recording.
ln -s /dev/full "$scratch/card"
recording_card "$scratch/sound.conf" "$clips" "$scratch/card"
ALSOFT_CONF=$scratch/sound.conf "$game_program" --data "$scratch/data" 2>"$scratch/errors" &
game=$!
timeout 60 xdotool search --sync --onlyvisible --name Brackenfell >/dev/null || fail "No window opened."

for _ in {1..100}; do
    kill -0 $game || fail "The game ended when its sound card failed."
    grep -qs 'sound device went away' "$scratch/errors" && break
    sleep 0.3
done
grep -qs 'sound device went away' "$scratch/errors" || fail "The game did not notice that its sound card had failed."

ln -sfn "$scratch/heard.wav" "$scratch/card"
tune_heard() {
    [ -s "$scratch/heard.wav" ] &&
        /usr/bin/python3 "$here/listen.py" "$scratch/heard.wav" "$clips" --music Bgm_Normal@1 2>/dev/null | grep -q '^music'
}
for _ in {1..60}; do
    kill -0 $game || fail "The game ended while its sound card was away."
    tune_heard && break
    sleep 0.5
done
tune_heard || fail "The lobby's tune was not heard once the sound card was back."

kill $game
wait $game || fail "The game did not quit cleanly."
game=
