#!/bin/bash
# Plays the gold rush, the conqueror and the boss at each given level as the bot's player who has cleared STAGE,
# entering by taps from the lobby. The player is made once and kept in $TMPDIR/brackenfell-dungeons.
#
#     tools/dungeon_levels.sh 1-12 2 3 4 [--seed N]
set -euo pipefail
drive="$(dirname "$0")/../build/brackenfell-drive"
stage=$1
shift
seed=1
levels=()
while (($#)); do
    if [[ $1 == --seed ]]; then seed=$2; shift 2; else levels+=("$1"); shift; fi
done

player="${TMPDIR:-/tmp}/brackenfell-dungeons/$stage"
if [[ ! -d $player ]]; then
    mkdir -p "$player"
    printf 'launch\nbot %s\n' "$stage" | "$drive" --data "$player" --seed 1 >/dev/null
fi

names=("gold rush" "conqueror" "boss")
for level in "${levels[@]}"; do
    run=$(mktemp -d)
    cp -r "$player/." "$run/"
    commands="launch\n"
    for dungeon in 0 1 2; do
        record="user_data_live/\$user/dungeon/$dungeon"
        commands+="db set $record/best_level $((level - 1))\ndb set $record/last_level $level\n"
        commands+="db set $record/free_ticket 2\n"
    done
    # The restart loads the changed record; the back key closes the lobby's automatic offer.
    commands+="restart\nlaunch\nwait 2\nback\nwait 1\n"
    for slot in 1 2 3; do
        commands+="tap BottomTabUIController/dungeon\nwait 1\ntap DungeonTabUIController/enter#$slot\nwait 1\n"
        commands+="tap DungeonEnterUIController/enter\nwait 1\ntap DeployUIController/battle\nwait 2\nplay\nwait 3\n"
        commands+="tap DungeonResultUIController/receive\nwait 4\nback\nwait 1\nback\nwait 1\n"
    done
    index=0
    while read -r line; do
        echo "level $level ${names[index]}: $line"
        index=$((index + 1))
    done < <(printf "$commands" | "$drive" --data "$run" --seed "$seed" | grep '"ended"')
    rm -rf "$run"
done
