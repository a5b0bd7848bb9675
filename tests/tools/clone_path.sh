#!/usr/bin/env bash
# A clone configures and builds wherever it lies, in a folder named like one of the source folders that a build leaves
# out (`browser/` for the desktop, the driver's `view/`) too. The clone here is the source folder seen through a link
# in such a folder, which gives the build the same paths as a clone there.
#   tests/tools/clone_path.sh SOURCE
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/browser/view"
ln -s "$(readlink -f "$1")" "$scratch/browser/view/brackenfell"
cmake -S "$scratch/browser/view/brackenfell" -B "$scratch/build" -G Ninja -DBRACKENFELL_GAME_OPTIMISATION=-O0 \
    --log-level=WARNING >/dev/null
cmake --build "$scratch/build" --parallel 2 --target support
