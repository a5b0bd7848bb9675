#!/usr/bin/env bash
# tools/setup.sh installs what is missing while another apt holds the package system's lock: it waits for the lock
# rather than stopping at once. Here apt-get, dpkg-query and sudo are stand-ins on the PATH: the stand-in apt-get acts
# as apt does on a lock that another holds (it stops at once unless told how long to wait, and then waits), and another
# holds the lock for a second.
#   tests/tools/apt_lock.sh SOURCE
set -euo pipefail
source_folder="$(readlink -f "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
cat >"$scratch/bin/apt-get" <<'APT'
#!/usr/bin/env bash
timeout=0
while [ $# -gt 0 ]; do
    [ "$1" = -o ] && [[ "$2" == DPkg::Lock::Timeout=* ]] && timeout="${2#*=}"
    shift
done
exec 9>"$LOCK_FILE"
flock -w "$timeout" 9 || { echo "E: Could not get lock $LOCK_FILE. It is held by another process" >&2; exit 100; }
APT
printf '#!/bin/sh\necho "unknown ok not-installed"\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
chmod +x "$scratch/bin/"*
echo some-package >"$scratch/packages.txt"
export LOCK_FILE="$scratch/lock" PATH="$scratch/bin:$PATH"
flock "$LOCK_FILE" sleep 1 &
sleep 0.2
cd "$scratch" && bash -c "source '$source_folder/tools/setup.sh' && install_missing_packages packages.txt"
wait
