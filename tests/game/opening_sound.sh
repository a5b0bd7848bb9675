#!/usr/bin/env bash
# Run under a display of its own. Plays a new player's opening in the real game, with a sound card that writes what it
# hears to a file: clicks where the consent sheet has its Accept button, and then where the intro has its skip, until the
# first battle begins. The game's tune is heard from the consent on, without a break through the intro, until the
# battle's faster one takes over. Then the same again with the music switched off beforehand: no tune is heard, and the
# clicks are.
# Usage: opening_sound.sh GAME CLIPS_FOLDER
set -euo pipefail
game_program=$1 clips=$2
here=$(dirname "$(readlink -f "$0")")
. "$here/recording_card.sh"

# Records the opening on a new data folder, $1, up to the first battle; the findings go to $1/heard.
record_opening() {
    local data=$1
    recording_card "$scratch/sound.conf" "$clips" "$data/heard.wav"
    ALSOFT_CONF=$scratch/sound.conf "$game_program" --data "$data" 2>"$scratch/errors" &
    game=$!
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
    for _ in {1..200}; do
        # On a busy machine the window can still be placing itself when it is first found, and undo the resize.
        xdotool getwindowgeometry "$window" | grep -q 'Geometry: 405x720' || xdotool windowsize "$window" 405 720
        xdotool mousemove --window "$window" 273 450 sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
        kill -0 $game || fail "The game ended."
        grep -qs TrackLevelStarted "$data/analytics.jsonl" && break
    done
    grep -qs TrackLevelStarted "$data/analytics.jsonl" || fail "The clicks did not lead to the first battle."
    sleep 3
    kill $game
    wait $game || fail "The game did not quit cleanly."
    game=
    [ -s "$data/heard.wav" ] || fail "The game sent nothing to the sound card."
    /usr/bin/python3 "$here/listen.py" "$data/heard.wav" "$clips" --music Bgm_Normal@1 Bgm_Normal@1.5 \
        --sounds Sfx_Button_Normal >"$data/heard"
    cat "$data/heard"
}

mkdir "$scratch/music_on" "$scratch/music_off"
record_opening "$scratch/music_on"
/usr/bin/python3 - "$scratch/music_on/heard" <<'PY'
import sys
tunes, clicks = {}, []
for line in open(sys.argv[1]):
    kind, name, *times = line.split()
    if kind == "music":
        tunes.setdefault(name, []).append([float(time) for time in times])
    else:
        clicks.append(float(times[0]))
if "Bgm_Normal@1.5" not in tunes:
    sys.exit("The first battle's tune was not heard.")
battle = tunes["Bgm_Normal@1.5"][0][0]
opening = [span for span in tunes.get("Bgm_Normal@1", []) if span[0] < battle]
if not opening or not clicks:
    sys.exit("Nothing was heard of the game's tune before the first battle, or no click was.")
start, end = opening[0]
if start > clicks[0]:
    sys.exit("The consent sheet was answered before the game's tune began.")
# The battle's fanfare and first summons hide for a moment where one tune gives way to the other.
if len(opening) > 1 or battle - end > 3:
    sys.exit("The game's tune broke off between the consent and the first battle.")
PY

echo '{"BgmMute": 1}' >"$scratch/music_off/preferences.json"
record_opening "$scratch/music_off"
grep -q '^sound ' "$scratch/music_off/heard" || fail "With the music off, the clicks were not heard either."
if grep -q '^music ' "$scratch/music_off/heard"; then fail "A tune was heard with the music switched off."; fi
