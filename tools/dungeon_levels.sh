#!/bin/bash
# Plays the gold rush, the conqueror and the boss at each given level as the bot's player who has cleared STAGE,
# entering by taps from the lobby. The player is made once and kept in $TMPDIR/brackenfell-dungeons.
#
#     tools/dungeon_levels.sh 1-12 2 3 4 [--seed N]
set -euo pipefail
drive="$(dirname "$0")/../build/brackenfell-drive"
usage() {
    echo "usage: tools/dungeon_levels.sh STAGE LEVEL... [--seed N], such as tools/dungeon_levels.sh 1-12 2 3 4" >&2
    exit 2
}
[[ ${1:-} =~ ^[0-9]+-[0-9]+$ ]] || usage
stage=$1
shift
seed=1
levels=()
while (($#)); do
    if [[ $1 == --seed ]]; then
        [[ ${2:-} =~ ^[0-9]+$ ]] || usage
        seed=$2
        shift 2
    else
        [[ $1 =~ ^[1-9][0-9]*$ ]] || usage
        levels+=("$1")
        shift
    fi
done
((${#levels[@]})) || usage
[[ -x $drive ]] || { echo "No driver at $drive: build it first (cmake --build build --target brackenfell-drive)" >&2; exit 1; }

player="${TMPDIR:-/tmp}/brackenfell-dungeons/$stage"
# Kept only once the bot has cleared the stage, so that a run stopped on the way or a stage out of its reach leaves
# nothing that a later run would take for the player.
if [[ ! -d $player ]]; then
    making="$player.making"
    rm -rf "$making" && mkdir -p "$making"
    answer=$(printf 'launch\nbot %s\n' "$stage" | "$drive" --data "$making" --seed 1 | tail -n 1)
    if [[ $answer != '{"ok":true'* ]]; then
        echo "The bot did not clear $stage: $(grep -o '"error":"[^"]*"' <<<"$answer" || echo "$answer")" >&2
        rm -rf "$making"
        exit 1
    fi
    mv "$making" "$player"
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
    answers=$(printf "$commands" | "$drive" --data "$run" --seed "$seed")
    rm -rf "$run"
    # A command a line and an answer a line: the first one refused tells where the way into a dungeon broke off, as
    # where the player has not opened it yet.
    refused=$(paste -d ' ' <(printf "$commands") <(echo "$answers") | grep -m 1 '"ok":false' || true)
    [[ -z $refused ]] || { echo "level $level: $refused" >&2; exit 1; }
    index=0
    while read -r line; do
        echo "level $level ${names[index]}: $line"
        index=$((index + 1))
    done < <(grep '"ended"' <<<"$answers")
done
