#!/usr/bin/env bash
# `tools/server local` looks for what its game server needs before it starts anything, and when anything fails once the
# cluster runs, stops the cluster again: a failure leaves nothing running, and tells how to mend it.
#   tests/server/local_failures.sh TOOL
set -uo pipefail
tool="$1"
scratch="$(mktemp -d)"
chmod 755 "$scratch"
trap 'for dir in "$scratch"/*/; do "$tool" stop "$dir" >/dev/null 2>&1; done; rm -rf "$scratch"' EXIT
mkdir "$scratch/no-page"
failed=0

# A case: its name, the program that stands for the game server, the page's folder (or none), what the tool must say,
# and whether the cluster started before the failure.
while IFS='|' read -r name program page said started; do
    dir="$scratch/$name"
    args=(local "$dir")
    [ -z "$page" ] || args+=(--page "$scratch/$page")
    told="$(env BRACKENFELL_SERVER_PROGRAM="$program" PATH=/usr/sbin:/usr/bin:/sbin:/bin "$tool" "${args[@]}" 2>&1 >/dev/null)" &&
        { echo "$name: the tool did not fail"; failed=1; continue; }
    grep -qF -- "$said" <<<"$told" || { echo "$name: it said \"$told\", not \"$said\""; failed=1; }
    [ ! -e "$dir/data" ] || { echo "$name: the cluster's data was left in $dir/data"; failed=1; }
    if [ "$started" = started ]; then
        tail -n 1 "$dir/server.log" | grep -q "database system is shut down" ||
            { echo "$name: the cluster was not stopped: $(tail -n 1 "$dir/server.log")"; failed=1; }
    elif [ -e "$dir/server.log" ]; then
        echo "$name: a cluster was started before the failure"; failed=1
    fi
done <<CASES
no-program|$scratch/none||cmake --build build --target brackenfell-server|
no-page|/bin/true|no-page|./play --web --build|
fails-to-start|/bin/false||the game server did not start|started
CASES

# A schema file that fails stops the set-up at that file, which the tool names, and the world with it: a copy of the
# tool beside the schema's files, the design data that the set-up reads, and one file more that cannot be applied.
tree="$scratch/tree"
source_tree="$(dirname "$(readlink -f "$tool")")/.."
mkdir -p "$tree/tools" "$tree/content" "$tree/src/core"
cp "$tool" "$tree/tools/server"
cp -r "$source_tree/tools/sql" "$tree/tools/"
cp -r "$source_tree/content/design" "$tree/content/"
cp "$source_tree/src/core/Enums.h" "$tree/src/core/"
echo 'SELECT no_such_function();' >"$tree/tools/sql/99_broken.sql"
dir="$scratch/broken-schema"
told="$("$tree/tools/server" local "$dir" --database-only 2>&1 >/dev/null)" &&
    { echo "broken-schema: the tool did not fail"; failed=1; }
grep -qF "99_broken.sql could not be applied" <<<"$told" ||
    { echo "broken-schema: it said \"$told\", not which file failed"; failed=1; }
[ ! -e "$dir/data" ] || { echo "broken-schema: the cluster's data was left in $dir/data"; failed=1; }
tail -n 1 "$dir/server.log" | grep -q "database system is shut down" ||
    { echo "broken-schema: the cluster was not stopped: $(tail -n 1 "$dir/server.log")"; failed=1; }

# A set-up started without its standard streams, as a cron job's `<&- 2>&-` leaves it, runs to its end as with them:
# its messages go nowhere, where the first of them had stopped it and removed the world it was making.
for closed in "2>&- >/dev/null" "<&- >&- 2>&-"; do
    dir="$scratch/closed-${#closed}"
    eval '"$tool" local "$dir" --database-only' "$closed"
    status=$?
    [ "$status" = 0 ] && [ -s "$dir/server_database_url" ] ||
        { echo "$closed: the set-up ended with $status and gave no world"; failed=1; }
done
exit $failed
