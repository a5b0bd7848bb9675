#!/usr/bin/env bash
# The passwords of a world stay out of every command line that `tools/server` runs, which any user of the machine may
# read in the process list, and out of every file that others may read: an operator sets a world up, starts its game
# server, sets it up again and lists a player's devices, each address given without its password and the password in
# PGPASSWORD, as docs/server.md advises on a shared machine.
# Usage: secrets.sh SERVER_TOOL GAME_SERVER
set -uo pipefail
tool="$1" game_server="$2"
work="$(mktemp -d)"
# The database server runs as another user, who must reach its folder.
chmod 755 "$work"
trap '"$tool" stop "$work/c" >/dev/null 2>&1; rm -rf "$work"' EXIT
trace() { strace -f -qq --seccomp-bpf -e trace=execve -s 65536 -o "$work/trace.$1" "${@:2}"; }

# The cluster and the game server outlive the tool, and their tracing with them, until the world stops.
BRACKENFELL_SERVER_PROGRAM="$game_server" trace local "$tool" local "$work/c" >"$work/local.out" 2>"$work/local.log" &
tracer=$!
until grep -q '^ws://' "$work/local.out" 2>/dev/null; do
    kill -0 $tracer 2>/dev/null || { echo "The world did not start: $(cat "$work/local.log")"; exit 1; }
    sleep 0.2
done
# The address without its password, and the password.
split() { /usr/bin/python3 -c 'import sys, urllib.parse; p = urllib.parse.urlsplit(sys.stdin.read().strip())
print(p._replace(netloc=p.netloc.replace(":" + p.password + "@", "@")).geturl() if sys.argv[1] == "address" else p.password)' "$2" <"$1"; }
PGPASSWORD="$(split "$work/c/admin_url" password)" trace init "$tool" init "$(split "$work/c/admin_url" address)" \
    >/dev/null 2>&1 || { echo "The world was not set up again"; exit 1; }
PGPASSWORD="$(split "$work/c/operator_url" password)" trace devices "$tool" devices \
    "$(split "$work/c/operator_url" address)" u0 >/dev/null || { echo "The operator's devices were not listed"; exit 1; }

"$tool" stop "$work/c" >/dev/null
wait $tracer

failed=0
for file in admin_url operator_url server_database_url; do
    password="$(split "$work/c/$file" password)"
    [ -n "$password" ] || { echo "$file holds no password"; failed=1; continue; }
    for run in local init devices; do
        shown="$(grep -F -m 1 -- "$password" "$work/trace.$run" | cut -c1-200)"
        [ -z "$shown" ] || { echo "The password of $file stood on a command line of $run: $shown"; failed=1; }
    done
    # Every file of the world's folder that holds it is its owner's alone; the cluster's own data is its owner's.
    while read -r holder; do
        [ "$(stat -c %a "$holder")" = 600 ] || { echo "Others may read $holder, which holds the password of $file"; failed=1; }
    done < <(grep -rlF --exclude-dir=data -- "$password" "$work/c")
done
[ "$(stat -c %a "$work/c/data")" = 700 ] || { echo "Others may read the cluster's data"; failed=1; }
exit $failed
