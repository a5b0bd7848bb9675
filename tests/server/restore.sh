#!/usr/bin/env bash
# A world backed up and restored onto a new cluster as docs/server.md writes it: a player of the old world signs in at
# a game server on the restored one and reads their record, and the operator's new address works. The account that the
# player linked after the backup, which the restored world lacks, is offered to link again, and links.
# Usage: restore.sh SERVER_TOOL GAME_SERVER DRIVER
set -euo pipefail
server_tool=$1 game_server=$2 driver=$3
pg_bin=/usr/lib/postgresql/15/bin
work=$(mktemp -d)
# The database servers run as another user, who must reach their folders.
chmod 755 "$work"
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    "$server_tool" stop "$work/old" >/dev/null 2>&1 || true
    [ -f "$work/new/data/postmaster.pid" ] && as_owner "$pg_bin/pg_ctl" -D "$work/new/data" -m immediate -w stop >/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "$1"
    exit 1
}

as_owner() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

BRACKENFELL_SERVER_PROGRAM=$game_server "$server_tool" local "$work/old" >/dev/null
game="$work/game"
mkdir -p "$game"
echo "{\"server_url\": \"$(cat "$work/old/server_url")\"}" >"$game/settings.json"
answers=$(printf 'bot 1-1\ndb get user_data_live/$user/stage/0/isClear\n' | "$driver" --data "$game" --seed 5)
[ "$(tail -n 1 <<<"$answers")" = '{"ok":true,"value":true}' ] || fail "The game did not play: $answers"
player=$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["user_id"])' "$game/sign_in.json")

old_admin=$(cat "$work/old/admin_url")
pg_dump --format=custom --file="$work/brackenfell.dump" "$old_admin"

# The taps that open the account's screen, and those that link Google's stand-in account there.
open_account='launch\ntap menu/open\nwait 1\ntap menu/settings\nwait 1\ntap account\nwait 1\n'
link_google='tap Google\nwait 1\ntap AccountPickerSheet/name\ntype Alder Ash\ntap AccountPickerSheet/ok\nwait 1\n'
link_google+='tap AccountSecretSheet/secret\ntype oak-tree\ntap AccountSecretSheet/ok\nwait 3\n'
# Whether the account's screen, as the last answer shows it, offers to link Google's account.
offers_google() {
    tail -n 1 | /usr/bin/python3 -c 'import json, sys
items = json.load(sys.stdin)["items"]
print(any(i["path"].endswith("Popup/Google") and i["tappable"] for i in items))'
}
links() {
    psql -X -At -d "$1" -c "SELECT count(*) FROM accounts.links WHERE user_id = '$player'"
}
answers=$(printf "$open_account${link_google}ui\n" | "$driver" --data "$game" --seed 5)
[ "$(offers_google <<<"$answers")" = False ] || fail "The account was not linked: $answers"
[ "$(links "$old_admin")" = 1 ] || fail "The old world holds no link of the player."
"$server_tool" stop "$work/old" >/dev/null

# A new cluster of nothing but its administrator, who has another name than the old one's.
mkdir -p "$work/new"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password=$(/usr/bin/python3 -c 'import secrets; print(secrets.token_hex(16))')
echo "$password" >"$work/new/password"
[ "$(id -u)" = 0 ] && chown -R postgres: "$work/new"
as_owner "$pg_bin/initdb" -D "$work/new/data" -U keeper --pwfile="$work/new/password" -A scram-sha-256 -E UTF8 \
    --locale=C.UTF-8 >"$work/new/initdb.log" 2>&1 || fail "initdb failed: $(cat "$work/new/initdb.log")"
printf "listen_addresses = '127.0.0.1'\nport = %s\nunix_socket_directories = '%s'\nwal_level = logical\n" "$port" "$work/new" \
    >>"$work/new/data/postgresql.conf"
as_owner "$pg_bin/pg_ctl" -D "$work/new/data" -l "$work/new/server.log" -w start >/dev/null
new_host="keeper:$password@127.0.0.1:$port"

# As docs/server.md has it.
createdb --maintenance-db="postgresql://$new_host/postgres" -T template0 brackenfell
server_url=$(BRACKENFELL_OPERATOR_URL_FILE="$work/operator_url" \
    "$server_tool" restore "$work/brackenfell.dump" "postgresql://$new_host/brackenfell" 2>"$work/restore.log" |
    tail -n 1) || fail "The restore failed: $(cat "$work/restore.log")"
[ ! -s "$work/restore.log" ] || fail "The restore was not clean: $(cat "$work/restore.log")"
owner=$(psql -X -At -d "postgresql://$new_host/brackenfell" \
    -c "SELECT DISTINCT pg_get_userbyid(proowner) FROM pg_proc WHERE pronamespace = 'api'::regnamespace")
[ "$owner" = brackenfell_owner ] || fail "The api's functions belong to $owner."
owner=$(psql -X -At -d "postgresql://$new_host/brackenfell" -c "SELECT DISTINCT pg_get_userbyid(pubowner) FROM pg_publication")
[ "$owner" = brackenfell_owner ] || fail "The notices' publication belongs to $owner."

/usr/bin/python3 - "$server_url" "$work/game_server.json" <<'PY'
import json, os, sys
with os.fdopen(os.open(sys.argv[2], os.O_WRONLY | os.O_CREAT, 0o600), "w") as out:
    json.dump({"listen": "127.0.0.1", "port": 0, "database_url": sys.argv[1]}, out)
PY
"$game_server" --settings "$work/game_server.json" --port-file "$work/game_server.port" >"$work/game_server.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do [ -s "$work/game_server.port" ] && break; sleep 0.1; done
[ -s "$work/game_server.port" ] || fail "The game server did not start: $(cat "$work/game_server.log")"

echo "{\"server_url\": \"ws://127.0.0.1:$(cat "$work/game_server.port")\"}" >"$game/settings.json"
answers=$(printf 'wait 5\ndb get user_data_live/$user/stage/0/isClear\n' | "$driver" --data "$game" --seed 5)
[ "$(tail -n 1 <<<"$answers")" = '{"ok":true,"value":true}' ] || fail "The player's record did not read back: $answers"
signed_in=$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["user_id"])' "$game/sign_in.json")
[ "$signed_in" = "$player" ] || fail "The game came back as $signed_in, not as $player."
answers=$(printf "${open_account}ui\n" | "$driver" --data "$game" --seed 5)
[ "$(offers_google <<<"$answers")" = True ] ||
    fail "The game shows the link made after the backup, which the restored world lacks, and links no more: $answers"
answers=$(printf "$open_account${link_google}ui\n" | "$driver" --data "$game" --seed 5)
[ "$(offers_google <<<"$answers")" = False ] || fail "The account did not link again: $answers"
[ "$(links "postgresql://$new_host/brackenfell")" = 1 ] || fail "The restored world holds no link of the player."

devices=$("$server_tool" devices "$(cat "$work/operator_url")" "$player" | grep -c . || true)
((devices > 0)) || fail "The operator's new address does not list the player's device."
echo "Restore: $player signed in on a new cluster and read their record"
