#!/usr/bin/env bash
# A game server with a certificate of its own speaks TLS: a game that trusts the certificate plays and keeps its record
# there, and one that does not is refused with the network error, never served in the clear.
# Usage: tls.sh SERVER_TOOL GAME_SERVER DRIVER
set -euo pipefail
server_tool=$1 game_server=$2 driver=$3
work=$(mktemp -d)
# The database server runs as another user, who must reach its folder.
chmod 755 "$work"
tls_pid=
cleanup() {
    [ -n "$tls_pid" ] && kill "$tls_pid" 2>/dev/null && wait "$tls_pid" 2>/dev/null
    "$server_tool" stop "$work/cluster" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "$1"
    exit 1
}

BRACKENFELL_SERVER_PROGRAM=$game_server "$server_tool" local "$work/cluster" >/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 1 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
/usr/bin/python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
settings = json.load(open(f"{work}/cluster/game_server.json"))
settings.update(certificate_file=f"{work}/certificate.pem", key_file=f"{work}/key.pem")
with os.fdopen(os.open(f"{work}/tls.json", os.O_WRONLY | os.O_CREAT, 0o600), "w") as out:
    json.dump(settings, out)
PY
"$game_server" --settings "$work/tls.json" --port-file "$work/tls.port" >"$work/tls.log" 2>&1 &
tls_pid=$!
for _ in $(seq 100); do [ -s "$work/tls.port" ] && break; sleep 0.1; done
[ -s "$work/tls.port" ] || fail "The game server did not start: $(cat "$work/tls.log")"
address="wss://127.0.0.1:$(cat "$work/tls.port")"

# new_game NAME SETTINGS: a data folder whose settings.json holds SETTINGS.
new_game() {
    mkdir -p "$work/$1"
    echo "$2" >"$work/$1/settings.json"
    echo "$work/$1"
}

trusting=$(new_game trusting "{\"server_url\": \"$address\", \"certificate_file\": \"$work/certificate.pem\"}")
answers=$(printf 'bot 1-1\ndb get user_data_live/$user/stage/0/isClear\n' | "$driver" --data "$trusting" --seed 5)
[ "$(tail -n 1 <<<"$answers")" = '{"ok":true,"value":true}' ] || fail "The trusting game did not play: $answers"
stored=$(psql -X -At -d "$(cat "$work/cluster/admin_url")" -c "SELECT count(*) FROM tree.nodes WHERE path LIKE '/user_data_live/%'")
((stored > 0)) || fail "Nothing of the trusting game's record is on the server."

# The certificate beside the settings that name it, and the game started from another folder: it trusts it all the same.
beside=$(new_game beside "{\"server_url\": \"$address\", \"certificate_file\": \"certificate.pem\"}")
cp "$work/certificate.pem" "$beside/"
answers=$(cd / && printf 'bot 1-1\ndb get user_data_live/$user/stage/0/isClear\n' | "$driver" --data "$beside" --seed 7)
[ "$(tail -n 1 <<<"$answers")" = '{"ok":true,"value":true}' ] ||
    fail "The game whose certificate is beside its settings did not play from /: $(tail -n 1 <<<"$answers" | cut -c1-300)"

doubting=$(new_game doubting "{\"server_url\": \"$address\"}")
answers=$(printf 'wait 3\ntap ConsentSheet/accept\nwait 30\nui\n' | "$driver" --data "$doubting" --seed 6 || true)
grep -q '"NetworkErrorUIController"' <<<"$(tail -n 1 <<<"$answers")" ||
    fail "A game that does not trust the certificate was not refused: $(tail -n 1 <<<"$answers" | cut -c1-300)"
echo "TLS: a trusting game stored $stored nodes; an untrusting one was refused"
