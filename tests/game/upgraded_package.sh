#!/usr/bin/env bash
# A player leaves the game open while the system upgrades its package, which replaces the installed files one by one:
# the game plays on to its first battle with the art it started with, where it read the later version's files, as it
# came to need them, at the places that its own index of the art gave.
# Usage: upgraded_package.sh BUILD_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
source "$(dirname "$0")/game_window.sh"
cd "$scratch"

cpack --config "$build/CPackConfig.cmake" -B package >cpack.log || fail "The package was not made: $(cat cpack.log)"
dpkg -x package/brackenfell_*_amd64.deb root
# Where the packages that it depends on would be installed beside it.
ln -s /usr/share/fonts root/usr/share/fonts
installed=$(readlink -f root/usr)

start_display
mkdir data
HOME=$scratch XDG_DATA_HOME=$scratch/data "$installed/games/brackenfell" 2>errors &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Brackenfell) || fail "No window opened."

# As the package manager unpacks a later version: each file comes beside the installed one and is renamed over it. The
# art of the later version lies at other places in its files.
for file in "$installed"/share/brackenfell/sprites/*.pack; do
    { printf 'later'; cat "$file"; } >"$file.dpkg-new"
    mv "$file.dpkg-new" "$file"
done

# The consent popup's Accept button, then the hand's taps, lead to the first battle.
is_in_battle() { grep -qs TrackLevelStarted data/brackenfell/analytics.jsonl; }
for _ in {1..200}; do
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 405x720' || xdotool windowsize "$window" 405 720
    xdotool mousemove --window "$window" 273 450 sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
    kill -0 $game 2>/dev/null || fail "The game ended once its package was upgraded."
    if grep -q 'damaged' errors; then fail "The game took the later version's art for damaged."; fi
    is_in_battle && break
done
is_in_battle || fail "The clicks did not lead to the first battle."
kill $game
wait_for_game || fail "The game did not quit cleanly."
