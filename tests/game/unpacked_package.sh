#!/usr/bin/env bash
# Makes the Debian package, unpacks it into a folder of its own and starts the unpacked game under a display of its own
# with an empty home, until its window shows the first frame. Then checks that the package declares the packages whose
# libraries and files the game uses, that the game read its content from the unpacked tree and nothing from the build
# or the sources, and that it kept its data in the usual place.
# Usage: unpacked_package.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
sources=$(readlink -f "$2")
scratch=$(mktemp -d)
cd "$scratch"
installed=$scratch/root/usr
game=
stop() { pkill -x -f "$installed/games/brackenfell" && wait $game; }
trap '[ -z "$game" ] || stop; rm -rf "$scratch"' EXIT

fail() {
    echo "$1"
    [ -f errors ] && cat errors
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B package >cpack.log || { cat cpack.log; fail "The package was not made."; }
deb=$(find package -maxdepth 1 -name 'brackenfell_*_amd64.deb')
[ -n "$deb" ] || fail "No brackenfell_VERSION_amd64.deb among: $(ls package)"
dpkg -x "$deb" root

# Each library that the game links to, and each file outside the package that it links to, belongs to a package
# that it depends on.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g')
owner() {
    local real candidate
    real=$(readlink -f "$1")
    # Debian 12 still lists some libraries under /lib, which is a link to /usr/lib.
    for candidate in "$real" "${real#/usr}" "$1" "/usr${1#/usr}"; do
        dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 && return
    done
    fail "No package has $1."
}
# A dependency may name the package or a name that it provides.
declared() {
    local package names
    package=$(owner "$1")
    names=$(dpkg-query -W -f='${Package},${Provides}' "$package" | tr ',' '\n' | sed 's/(.*)//; s/ //g' | grep .)
    grep -qxF "$depends" <<<"$names" || fail "The package does not depend on $package, which has $1."
}
for library in $(readelf -d "$installed/games/brackenfell" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    declared "$(ldd "$installed/games/brackenfell" | awk -v name="$library" '$1 == name { print $3 }')"
done
# A link is relative within its top folder, and may lead out of the package to a file of another.
while read -r link; do
    target=$(readlink "$link")
    [[ $target == /* ]] || target=$(realpath -m "$(dirname "${link#root}")/$target")
    [ -e "root$target" ] || [ -L "root$target" ] || declared "$target"
done < <(find root -type l)
# Where the packages that it depends on would be installed beside it.
ln -s /usr/share/fonts root/usr/share/fonts
for file in applications/brackenfell.desktop icons/hicolor/scalable/apps/brackenfell.svg \
    icons/hicolor/256x256/apps/brackenfell.png brackenfell/sprites.pack; do
    [ -s "$installed/share/$file" ] || fail "The package lacks share/$file."
done

# Every path that the game tried to open or run, and those that it opened.
tried() { grep -oE '(open|openat|execve)\([^"]*"[^"]+"' trace | sed 's/.*"\(.*\)"/\1/'; }
opened() { grep -v ' = -1 ' trace | grep -oE '(open|openat)\([^"]*"[^"]+"' | sed 's/.*"\(.*\)"/\1/'; }
# Xvfb keeps its screen in a file, from which the first frame can be read.
mkdir screen home
is_drawn() {
    python3 - screen/Xvfb_screen0 <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
header_size, width, height, bytes_per_line, colours = (struct.unpack(">I", data[i:i + 4])[0] for i in (0, 16, 20, 48, 76))
pixels = data[header_size + 12 * colours:]
seen = {pixels[y * bytes_per_line + x * 4:y * bytes_per_line + x * 4 + 3] for y in range(0, height, 4) for x in range(0, width, 4)}
sys.exit(0 if len(seen) > 32 else 1)
EOF
}
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data
xvfb-run --auto-servernum --server-args="-screen 0 720x1280x24 -fbdir $scratch/screen" \
    strace -f -e trace=open,openat,execve -o trace "$installed/games/brackenfell" 2>errors &
game=$!
# The splash screen can show before the art is first read, on a busy machine by several frames: wait for both.
# Not grep -q, which would end at the first match and fail the pipeline that still writes to it.
read_art() { opened | grep -x "$installed/share/brackenfell/sprites.pack" >/dev/null; }
deadline=$((SECONDS + 120))
while ((SECONDS < deadline)); do
    [ -f screen/Xvfb_screen0 ] && is_drawn && read_art && break
    kill -0 $game 2>/dev/null || fail "The unpacked game ended before its first frame."
    sleep 0.2
done
is_drawn || fail "The unpacked game drew no frame in two minutes."
stop || fail "The unpacked game did not quit cleanly."
game=

read_art || fail "The game did not read the unpacked content."
# Each package that it depends on serves it: the game opened a file of that package, or one of its links leads to one.
# One that serves nothing is installed with the game on every machine for nothing.
served=$({
    opened | grep -v "^$scratch/"
    find root -type l -exec readlink -f {} \;
} | sort -u | while read -r file; do
    real=$(readlink -f "$file")
    # Debian 12 still lists some libraries under /lib, which is a link to /usr/lib. A folder has many owners.
    [ ! -f "$real" ] || printf '%s\n' "$real" "${real#/usr}"
done | { xargs -r dpkg -S 2>/dev/null || true; } | sed 's/: .*//' | tr ',' '\n' | sed 's/ //g' | sort -u)
served_names=$(xargs -r dpkg-query -W -f='${Package},${Provides}\n' <<<"$served" | tr ',' '\n' | sed 's/(.*)//; s/ //g')
for package in $depends; do
    grep -qxF "$package" <<<"$served_names" || fail "The package depends on $package, which the game does not use."
done
if tried | grep -E "^($build|$sources)(/|$)"; then fail "The unpacked game looked for the files above in the build or the sources."; fi
[ -d home/data/brackenfell ] || fail "The game made no data folder in \$XDG_DATA_HOME/brackenfell."
