# Sourced by the tests that listen to the real game. Gives them a scratch folder, gone at the end with the game that
# $game names, and `fail MESSAGE`, which tells it with what the game wrote to $scratch/errors.
scratch=$(mktemp -d)
game=
trap '[ -z "$game" ] || { kill $game 2>/dev/null && wait $game; }; rm -rf "$scratch"' EXIT

fail() {
    echo "$1"
    [ -f "$scratch/errors" ] && cat "$scratch/errors"
    exit 1
}

# recording_card CONF CLIPS_FOLDER RECORDING writes the configuration of a sound card that records what the game plays:
# mono at the clips' rate, nearest-sample resampling, no limiter and no dither, so that each clip stands in the
# recording sample for sample.
recording_card() {
    cat >"$1" <<CONF
[general]
drivers = wave
channels = mono
sample-type = float32
frequency = $(soxi -r "$2/Bgm_Normal.wav")
resampler = point
output-limiter = false
dither = false
[wave]
file = $3
CONF
}

# lobby_player DRIVER makes, in $scratch/data, a player who is past the first battles, so that the game opens on the
# lobby and its tune.
lobby_player() {
    "$1" --data "$scratch/data" <<<$'progress 1-5\nwait 3' >"$scratch/answers" ||
        fail "The driver could not make the player: $(cat "$scratch/answers")"
}
