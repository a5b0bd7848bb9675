#!/usr/bin/env bash
# Tests started in the background by a shell that then ends, as a script's `... &` or a job runner's shell leaves them,
# pass as they do in the foreground: a game server that a test holds paused when the shell ends goes on once resumed.
# The shell's end leaves the tests' process group with no tie to the session outside it, and the system then hangs up
# on the group's stopped processes.
# Usage: hang_up.sh TESTS
set -uo pipefail
tests="$1"
filter=TwoServers.ASaveThatHungInOneLandsNeverOverALaterOneThroughTheOther
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A child of the process that is stopped, if any.
stopped_child() {
    local child
    for child in $(pgrep -P "$1"); do
        grep -q '^State:[[:space:]]*T' "/proc/$child/status" 2>/dev/null && return 0
    done
    return 1
}

# With job control, the shell below is a job in a process group of its own, as a terminal's or a runner's job is.
set -m
(
    ("$tests" --gtest_filter="$filter" >"$work/log" 2>&1; echo $? >"$work/status") &
    waiting=$!
    until [ -s "$work/status" ]; do
        run="$(pgrep -P "$waiting")"
        if [ -n "$run" ] && stopped_child "$run"; then
            touch "$work/paused"
            break
        fi
        sleep 0.02
    done
)
# The tests are no longer this shell's to wait for.
until [ -s "$work/status" ]; do sleep 0.1; done
if [ "$(cat "$work/status")" != 0 ]; then
    cat "$work/log"
    echo "The test failed once the shell that started it had ended while it held a game server paused"
    exit 1
fi
[ -e "$work/paused" ] || { cat "$work/log"; echo "The test ended without pausing a game server"; exit 1; }
