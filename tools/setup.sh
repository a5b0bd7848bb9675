# Shared by ./play and ./check: installs the packages that are missing, then builds.
set -euo pipefail

install_missing_packages() {
    local missing=() package as_root=()
    command -v dpkg-query >/dev/null || { echo "Not a Debian system: install the equivalents of packages.txt yourself." >&2; return; }
    for package in $(grep -v '^#' packages.txt); do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build TARGET...
build() {
    install_missing_packages
    cmake --preset default --log-level=WARNING >/dev/null
    cmake --build build --parallel "$(nproc)" --target "$@"
}
