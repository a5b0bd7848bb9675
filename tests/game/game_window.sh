# Sourced by a test of the game in a real window. `scratch` is a folder of the test's, removed at the end; `game` and
# `display_server` are the processes of the game and of a display of the test's own, ended at the end where they
# still run; `fail` tells what went wrong and what the game said on standard error, in `$scratch/errors`.
scratch=$(mktemp -d)
game= display_server=
# A game or a display that is ended here ends with a failure status, which stops nothing of what follows it.
trap '[ -z "$game" ] || { kill $game 2>/dev/null && wait $game || true; }
      [ -z "$display_server" ] || { kill $display_server 2>/dev/null && wait $display_server || true; }
      rm -rf "$scratch"' EXIT

fail() {
    echo "$1" && cat "$scratch/errors"
    exit 1
}

# start_display [ARGUMENT...]: a display of 720x1280 on a free number, with further arguments to its server, which
# DISPLAY then names.
start_display() {
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 720x1280x24 "$@" 3>"$scratch/display" 2>"$scratch/display_errors" &
    display_server=$!
    timeout 30 bash -c "until [ -s '$scratch/display' ]; do sleep 0.1; done" || fail "No display started."
    export DISPLAY=:$(cat "$scratch/display")
}

# on_screen X Y WIDTH HEIGHT: runs the Python program on standard input with `rows`, the pixels of that part of a
# display started with -fbdir "$scratch" (four bytes each, blue first), and `light`, how many of them are light.
on_screen() {
    python3 -c "
import struct, sys
screen = open('$scratch/Xvfb_screen0', 'rb').read()
left, top, width, height = map(int, sys.argv[1:5])
word = lambda at: struct.unpack('>I', screen[at:at + 4])[0]
first, line = word(0) + 12 * word(76), word(48)
rows = b''.join(screen[first + y * line + left * 4:first + y * line + (left + width) * 4] for y in range(top, top + height))
light = sum(min(rows[at:at + 3]) > 220 for at in range(0, len(rows), 4))
$(cat)" "$@"
}

# end_display [SIGNAL]: the display's server ended, by default as a player's desktop ends.
end_display() {
    kill -"${1:-TERM}" $display_server
    { wait $display_server; } 2>/dev/null || true
    display_server=
}

# start_game GAME [nohup]: the game on the scratch folder, and its window moved to 70,90.
start_game() {
    if [ "${2:-}" = nohup ]; then
        (trap '' HUP && exec "$1" --data "$scratch") 2>"$scratch/errors" &
    else
        "$1" --data "$scratch" 2>"$scratch/errors" &
    fi
    game=$!
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
    xdotool windowmove --sync "$window" 70 90
    # The game hears of the move among its window's events.
    sleep 1
}

# check_place_kept: the preferences hold where start_game left the window.
check_place_kept() {
    local kept
    kept=$(cat "$scratch/preferences.json" 2>/dev/null) || true
    grep -q '"WindowX": 70' <<<"$kept" && grep -q '"WindowY": 90' <<<"$kept" ||
        fail "Where the window was left was not kept: $kept"
}

# wait_for_game: the game's exit status once it has ended.
wait_for_game() {
    timeout 60 tail --pid=$game -f /dev/null || fail "The game did not end."
    local status=0
    wait $game || status=$?
    game=
    return $status
}
