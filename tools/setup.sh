# Shared by ./play and ./check: installs the packages that are missing, then builds.
set -euo pipefail

# install_missing_packages [LIST...]: the packages of the lists (packages.txt by default) that are not installed.
install_missing_packages() {
    local missing=() package as_root=() lists=("${@:-packages.txt}")
    command -v dpkg-query >/dev/null || { echo "Not a Debian system: install the equivalents of ${lists[*]} yourself." >&2; return; }
    for package in $(cat "${lists[@]}" | grep -v '^#'); do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    # Another apt at work (an update or the system's own upgrades) holds the lock for a while: wait for it.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# build TARGET...
build() {
    install_missing_packages
    cmake --preset default --log-level=WARNING >/dev/null
    cmake --build build --parallel "$(nproc)" --target "$@"
}

# web_libraries: the browser build's libraries in build-web/libraries. They follow only from the distribution's sources,
# its emscripten and the script that builds them, so every clone on the machine shares one build of them, made once.
web_libraries() {
    if [ -d build-web/libraries ] && [ ! -L build-web/libraries ]; then
        tools/web/libraries.sh build-web/libraries
        return
    fi
    local key shared
    key=$({ cat tools/web/libraries.sh packages-web.txt; dpkg-query -W emscripten 2>/dev/null; } | sha256sum | cut -c1-16)
    shared="${XDG_CACHE_HOME:-$HOME/.cache}/brackenfell/web-libraries-$key"
    mkdir -p "$(dirname "$shared")" build-web
    # Two clones building at once take turns.
    flock "$shared.lock" tools/web/libraries.sh "$shared"
    ln -sfn "$shared" build-web/libraries
}

# build_web: the browser build's page, from the libraries that tools/web/libraries.sh builds from the distribution's
# sources and the content that the desktop build bakes. The browser tests drive this same page.
build_web() {
    install_missing_packages packages.txt packages-web.txt
    command -v npm >/dev/null || install_missing_packages <(echo npm)
    cmake --preset default --log-level=WARNING >/dev/null
    cmake --build build --parallel "$(nproc)" --target content
    web_libraries
    cmake --preset web --log-level=WARNING >/dev/null
    cmake --build build-web --parallel "$(nproc)" --target page
}
