#!/usr/bin/env bash
# The first window fills a narrow display's height at the game's portrait shape without leaving it; where the player
# leaves the window is where it opens next; and on a smaller display a window left partly off comes back inside.
# Usage: window_place.sh GAME (each start gets a display of its own, of the size it needs)
set -euo pipefail
game=$1

fail() {
    echo "$1"
    exit 1
}

# In a display: starts the game, checks its window, moves it to where the next start should find it, and quits.
if [[ $# -gt 1 ]]; then
    data=$2 phase=$3 screen_width=$4 screen_height=$5
    "$game" --data "$data" 2>"$data/errors" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$phase on ${screen_width}x$screen_height: ${WIDTH}x$HEIGHT at $X,$Y"
    ((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) || fail "The window is not inside."
    case $phase in
        first)
            # 9:16 to the pixel, and the display's whole width.
            ((WIDTH == screen_width && (HEIGHT * 9 - WIDTH * 16) ** 2 <= 16 ** 2)) || fail "Not the portrait shape."
            xdotool windowsize --sync "$window" 420 760 windowmove --sync "$window" 60 150
            ;;
        again)
            ((X == 60 && Y == 150 && WIDTH == 420 && HEIGHT == 760)) || fail "The place left was not kept."
            xdotool windowmove --sync "$window" 300 300
            ;;
        smaller)
            ((WIDTH == 420 && HEIGHT < 760)) || fail "The width that fits was not kept, or the height that did not was."
            ;;
    esac
    sleep 1
    kill $pid
    wait $pid || fail "The game did not quit cleanly: $(cat "$data/errors")"
    trap - EXIT
    exit 0
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for start in "first 540 1170" "again 540 1170" "smaller 480 800"; do
    read -r phase width height <<<"$start"
    xvfb-run --auto-servernum --server-args="-screen 0 ${width}x${height}x24" "$0" "$game" "$data" $phase $width $height
done
