#!/usr/bin/env bash
# Makes the Debian package and checks that it upgrades one that an earlier build of the same version installed: apt
# keeps an installed package whose version is the same or later, saying that it is the newest already, so a player or
# an operator who installs today's package over it would go on with the earlier game.
# Sources outside a repository of their own have no commit to order their package by, and skip the test.
# Usage: package_upgrade.sh BUILD_FOLDER EARLIER_CONTROL_FILE SOURCE_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
earlier=$(sed -n 's/^Version: //p' "$2")
sources=$(readlink -f "$3")
[ "$(git -C "$sources" rev-parse --show-toplevel 2>/dev/null | xargs -r readlink -f)" = "$sources" ] ||
    { echo "The sources are no repository of their own."; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cpack --config "$build/CPackConfig.cmake" -B package >cpack.log || { cat cpack.log; exit 1; }
version=$(dpkg-deb -f package/brackenfell_*_amd64.deb Version)
dpkg --compare-versions "$version" gt "$earlier" ||
    { echo "Today's package is version $version, which does not upgrade the installed $earlier."; exit 1; }
