#!/usr/bin/env bash
# Makes the Debian package and checks it with lintian, which must find no error and no warning: what Debian asks of a
# game's package.
# Usage: package_lintian.sh BUILD_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cpack --config "$build/CPackConfig.cmake" -B package >cpack.log || { cat cpack.log; exit 1; }
# lintian warns that it runs as root, which a machine that builds in a container does.
lintian --fail-on error,warning package/brackenfell_*_amd64.deb 2> >(grep -v 'root privileges' >&2)
