#!/usr/bin/env bash
# The tools that the docs tell a developer to run start as the programs they are, and a call without the arguments they
# need is answered with a usage line and a failing status: never a shell's or Python's own error, nor figures made up
# from nothing. Every executable script of the tree names its interpreter, since the docs run them by their paths.
#   tests/tools/usage.sh SOURCE
set -uo pipefail
cd "$(readlink -f "$1")"
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

while IFS= read -r -d '' script; do
    [ "$(head -c 2 "$script")" = '#!' ] || fail "$script is executable but names no interpreter on its first line"
done < <(find play check tools tests bench content -type f -perm -u+x \( -name '*.py' -o -name '*.sh' -o -name '*.mjs' \
    -o -name play -o -name check \) -print0)

# Each a call that lacks what the tool needs.
calls=(
    "tools/clang_syntax.py"
    "tools/clang_syntax.py build many"
    "/usr/bin/python3 content/design/bake.py"
    "tools/audio/measure.py"
    "tools/dungeon_levels.sh"
    "tools/dungeon_levels.sh 1-12"
    "tools/dungeon_levels.sh 1-12 2 --seed"
    "tools/dungeon_levels.sh twelve 2"
    "tools/balance.py"
    "tools/crash_record.py"
    "tools/rigs/preview.py"
    "tools/download/report.py --pages"
    "tools/server"
    "tools/server local"
)
for call in "${calls[@]}"; do
    output=$($call 2>&1 </dev/null)
    status=$?
    [ "$status" -ne 0 ] || fail "$call: succeeded"
    grep -qi 'usage' <<<"$output" || fail "$call: no usage line in: $output"
    if grep -qE 'Traceback|unbound variable|syntax error|command not found' <<<"$output"; then
        fail "$call: $output"
    fi
done
exit $((failures > 0))
