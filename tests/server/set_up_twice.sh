#!/usr/bin/env bash
# Operators who run `tools/server init` on a world that another init is setting up, of the same database or of another
# of the cluster, each finish with the game server's address, the one the world had, and no error: the later waits its
# turn and says so.
# Usage: set_up_twice.sh SERVER_TOOL
set -uo pipefail
tool="$1"
work="$(mktemp -d)"
# The database server runs as another user, who must reach its folder.
chmod 755 "$work"
trap '"$tool" stop "$work/c" >/dev/null 2>&1; rm -rf "$work"' EXIT
"$tool" local "$work/c" --database-only >/dev/null 2>"$work/local.log" || { cat "$work/local.log"; exit 1; }
admin="$(cat "$work/c/admin_url")"
psql -X -q -d "$admin" -c 'CREATE DATABASE second' || exit 1
second="${admin%/brackenfell}/second"
"$tool" init "$second" >"$work/second.out" 2>/dev/null || { echo "The second database was not set up"; exit 1; }
failed=0

# Three set-ups at once, two of one database and one of the other, a few times over, as two operators' scripts (or an
# operator's script and a restore) may start them.
for round in 1 2 3; do
    for run in 1 2 3; do
        url="$admin"
        [ $run = 3 ] && url="$second"
        "$tool" init "$url" >"$work/$run.out" 2>"$work/$run.err" &
        pids[$run]=$!
    done
    for run in 1 2 3; do
        expected="$work/c/server_database_url"
        [ $run = 3 ] && expected="$work/second.out"
        wait "${pids[$run]}" || { echo "Round $round, set-up $run failed: $(cat "$work/$run.err")"; failed=1; continue; }
        [ "$(tail -n 1 "$work/$run.out")" = "$(tail -n 1 "$expected")" ] ||
            { echo "Round $round, set-up $run printed another address: $(tail -n 1 "$work/$run.out")"; failed=1; }
        unexpected="$(grep -v 'another set-up of this cluster is running' "$work/$run.err")"
        [ -z "$unexpected" ] || { echo "Round $round, set-up $run said: $unexpected"; failed=1; }
    done
done
exit $failed
