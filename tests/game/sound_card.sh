#!/usr/bin/env bash
# Run under a display of its own. Gives the real game a sound card that writes what it hears to a file, opens the
# settings from the lobby by clicks, turns the sound off and then the music, and listens to the file: the lobby's tune
# plays and the clicks of the buttons sound over it; the sound switch silences the clicks that follow and leaves the
# music playing, and the music switch then stops the music.
# Usage: sound_card.sh GAME DRIVER CLIPS_FOLDER
set -euo pipefail
game_program=$1 driver=$2 clips=$3
here=$(dirname "$(readlink -f "$0")")
. "$here/recording_card.sh"

# A player who is past the first battles, so that the game opens on the lobby; and where the controls stand at the
# window's size, as the driver lays out the same screens.
width=540 height=960
requests='progress 1-5
wait 3
tap TopUIController/bgImage/menu/open
wait 1
ui
tap TopUIController/bgImage/menu/settings
wait 1
ui'
"$driver" --data "$scratch/data" --size ${width}x$height <<<"$requests" >"$scratch/screens" ||
    fail "The driver could not open the settings: $(cat "$scratch/screens")"
where() {
    /usr/bin/python3 - "$scratch/screens" "$1" <<'EOF'
import json, sys
for line in open(sys.argv[1]):
    for item in json.loads(line).get("items", []):
        if item["path"].endswith(sys.argv[2]):
            x, y, w, h = item["rect"]
            sys.exit(print(x + w // 2, y + h // 2))
sys.exit(f"no {sys.argv[2]} on the screen")
EOF
}
# What the game tells the analytics from here on is the window's.
rm "$scratch/data/analytics.jsonl"
menu=$(where menu/open) settings=$(where menu/settings)
music=$(where Popup/music) sound=$(where Popup/sound) close=$(where Popup/close)

recording_card "$scratch/sound.conf" "$clips" "$scratch/heard.wav"
ALSOFT_CONF=$scratch/sound.conf "$game_program" --data "$scratch/data" 2>"$scratch/errors" &
game=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
for _ in {1..20}; do
    xdotool getwindowgeometry "$window" | grep -q "Geometry: ${width}x$height" && break
    xdotool windowsize "$window" $width $height
    sleep 0.5
done
click() { xdotool mousemove --window "$window" $1 $2 sleep 0.05 mousedown 1 sleep 0.1 mouseup 1; }
# What the game has played so far. Each click waits for the game to have answered the one before, as heard: taps that
# reach the game within one frame, as they do when its frames are slow, sound as one click.
listen() {
    /usr/bin/python3 "$here/listen.py" "$scratch/heard.wav" "$clips" --music Bgm_Normal@1 --sounds Sfx_Button_Normal 2>/dev/null
}
clicks_heard() { listen | grep -c '^sound' || true; }
# How many whole seconds the recording holds so far.
recorded() {
    local samples rate
    samples=$(($(sox -V1 "$scratch/heard.wav" -t f32 -c 1 - | wc -c) / 4)) rate=$(soxi -V1 -r "$scratch/heard.wav")
    echo $((samples / rate))
}
# The tune has ended a second or more before what the recording holds so far.
music_stopped() {
    listen | awk -v seconds="$(recorded)" '/^music/ { end = $4 } END { exit !(end != "" && seconds - end >= 1) }'
}
# The recording holds two seconds or more after the last click.
heard_past_last_click() {
    listen | awk -v seconds="$(recorded)" '/^sound/ { last = $3 } END { exit !(last != "" && seconds - last >= 2) }'
}
# until CONDITION WHAT: waits up to half a minute for the game to show CONDITION.
until_heard() {
    for _ in {1..100}; do
        kill -0 $game || fail "The game ended."
        eval "$1" && return
        sleep 0.3
    done
    fail "$2"
}

# The lobby is up once its tune sounds; a popup that opens over it may take the first clicks on the menu.
until_heard 'listen | grep -q "^music"' "The lobby's tune was not heard."
for _ in {1..10}; do
    click $menu
    for _ in {1..10}; do
        [ "$(clicks_heard)" -ge 1 ] && break 2
        sleep 0.3
    done
done
until_heard '[ "$(clicks_heard)" -ge 1 ]' "The menu's click was not heard."
click $settings
until_heard 'grep -qs "\"screen\":\"settings\"" "$scratch/data/analytics.jsonl" && [ "$(clicks_heard)" -ge 2 ]' \
    "The click on the settings did not open them with a click."
# The settings' switches take taps once the popup has grown to its place.
sleep 1
click $sound
until_heard '[ "$(clicks_heard)" -ge 3 ]' "The sound switch's own click was not heard."
# The music plays on for a while after the sound switch, however soon the game heard it.
until_heard heard_past_last_click "The game stopped sounding after the sound switch."
music_stopped && fail "The music stopped with the sound switch."
click $music
until_heard music_stopped "The music played on after it was switched off."
click $close
sleep 1.5
kill $game
wait $game || fail "The game did not quit cleanly."
game=

[ -s "$scratch/heard.wav" ] || fail "The game sent nothing to the sound card."
/usr/bin/python3 "$here/listen.py" "$scratch/heard.wav" "$clips" --music Bgm_Normal@1 --sounds Sfx_Button_Normal \
    >"$scratch/heard"
cat "$scratch/heard"
length=$(soxi -V1 -D "$scratch/heard.wav")
/usr/bin/python3 - "$scratch/heard" "$length" <<'EOF'
import sys
music, clicks = [], []
for line in open(sys.argv[1]):
    kind, name, *times = line.split()
    (music if kind == "music" else clicks).append([float(time) for time in times])
length = float(sys.argv[2])
if not music:
    sys.exit("The lobby's tune was not heard.")
start, end = music[-1]
if not clicks:
    sys.exit("No click was heard.")
heard = [time for time, in clicks]
if len([time for time in heard if start < time < end]) < 3:
    sys.exit("Fewer than three clicks were heard over the tune: the menu, the settings and the sound switch.")
if end - heard[-1] < 1:
    sys.exit("The music stopped with the sound switch, or a click was heard after the sound was switched off.")
if length - end < 1:
    sys.exit("The music played on after it was switched off.")
EOF
