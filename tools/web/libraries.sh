#!/usr/bin/env bash
# Builds the libraries that the browser build links, from the distribution's own sources, into PREFIX.
# Usage: tools/web/libraries.sh PREFIX. A library already in PREFIX is kept, so a second run costs nothing.
set -euo pipefail
mkdir -p "$1" && prefix=$(readlink -f "$1")
work="$prefix.work"
jobs=${BRACKENFELL_WEB_JOBS:-4}
mkdir -p "$prefix" "$work/build"
export EM_CACHE_READONLY=1
# The distribution's emscripten runs the node that is first in PATH; its optimiser needs the distribution's modules.
export NODE_PATH=/usr/share/nodejs

# The package lists of source packages live beside the build, so that the system's lists stay as they are.
apt_options=()
source_lists() {
    local state="$work/apt"
    apt_options=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/sources.list.d"
        -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=root"
        -o "Debug::NoLocking=1")
    [ -f "$state/updated" ] && return
    mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"
    # Every binary source the system uses, also as a source of sources.
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$state/sources.list" 2>/dev/null || : >"$state/sources.list"
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -e "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" >"$state/sources.list.d/$(basename "$list")"
    done
    for list in /etc/apt/sources.list.d/*.list; do
        [ -e "$list" ] && sed -n 's/^deb /deb-src /p' "$list" >"$state/sources.list.d/$(basename "$list")"
    done
    apt-get "${apt_options[@]}" update -qq
    touch "$state/updated"
}

# fetch PACKAGE: unpacks the source package once and prints its folder.
fetch() {
    local folder
    folder=$(find "$work/sources/$1" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
    if [ -z "$folder" ]; then
        source_lists
        rm -rf "$work/sources/$1" && mkdir -p "$work/sources/$1"
        # The release's own version: the security archive serves its updates as binaries only.
        (cd "$work/sources/$1" && apt-get "${apt_options[@]}" source -qq "$1/$(. /etc/os-release && echo "$VERSION_CODENAME")" >&2)
        folder=$(find "$work/sources/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    fi
    [ -n "$folder" ] || { echo "No source of $1" >&2; return 1; }
    echo "$folder"
}

# built NAME: whether NAME is in the prefix already, built by this version of this script.
recipe=$(sha1sum "$0" | cut -d' ' -f1)
built() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$recipe" ]; }
done_with() { echo "$recipe" >"$prefix/.built-$1"; echo "Built $1 for the browser"; }

# Fully optimised, and for wasm's vectors as the game is. Floating point stays strict (no fast arithmetic, and wasm has
# no fused multiply-add to contract into), so that the physics gives the same numbers whatever the flags.
flags="-O3 -msimd128"
cmake_library() {
    local name=$1 source=$2
    [ -n "$source" ] || exit 1
    shift 2
    emcmake cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags -fwasm-exceptions" \
        "$@" >"$work/$name.log"
    cmake --build "$work/build/$name" --parallel "$jobs" >>"$work/$name.log"
    cmake --install "$work/build/$name" >>"$work/$name.log"
}

if ! built zlib; then
    source=$(fetch zlib) || exit 1
    rm -rf "$work/build/zlib" && cp -r "$source" "$work/build/zlib"
    (cd "$work/build/zlib" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.log" &&
        emmake make -j"$jobs" install >>"$work/zlib.log")
    done_with zlib
fi

if ! built sdl2; then
    cmake_library sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF
    done_with sdl2
fi

if ! built freetype; then
    cmake_library freetype "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
    done_with freetype
fi

if ! built box2d; then
    cmake_library box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
    done_with box2d
fi

if ! built yaml-cpp; then
    cmake_library yaml-cpp "$(fetch yaml-cpp)" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
        -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF
    done_with yaml-cpp
fi

# The source package holds the separate files; its own build joins them into one, with the host's compiler.
if ! built sqlite3; then
    source=$(fetch sqlite3) || exit 1
    mkdir -p "$work/build/sqlite3"
    (cd "$work/build/sqlite3" && { [ -f sqlite3.c ] || { "$source/configure" >"$work/sqlite3.log" &&
        make sqlite3.c >>"$work/sqlite3.log"; }; })
    # A page has one thread, and no memory that two connections could share for a write-ahead log.
    emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -c "$work/build/sqlite3/sqlite3.c" -o "$work/build/sqlite3/sqlite3.o"
    mkdir -p "$prefix/include" "$prefix/lib"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3/sqlite3.o"
    cp "$work/build/sqlite3/sqlite3.h" "$work/build/sqlite3/sqlite3ext.h" "$prefix/include/"
    done_with sqlite3
fi

# Only the library, without the assembly that the host's processors would take.
if ! built zstd; then
    source=$(fetch libzstd) || exit 1
    rm -rf "$work/build/zstd" && cp -r "$source" "$work/build/zstd"
    (cd "$work/build/zstd/lib" && CFLAGS="$flags" emmake make -j"$jobs" libzstd.a ZSTD_NO_ASM=1 >"$work/zstd.log" 2>&1)
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$work/build/zstd/lib/libzstd.a" "$prefix/lib/"
    cp "$work/build/zstd/lib/zstd.h" "$work/build/zstd/lib/zstd_errors.h" "$prefix/include/"
    done_with zstd
fi

# Only the digest and the random source are used, so only the library of algorithms is built.
if ! built openssl; then
    source=$(fetch openssl) || exit 1
    rm -rf "$work/build/openssl" && cp -r "$source" "$work/build/openssl"
    (cd "$work/build/openssl" &&
        emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
            no-sock no-ui-console no-afalgeng --prefix="$prefix" --libdir=lib CFLAGS="$flags" >"$work/openssl.log" &&
        # The compiler that emconfigure gives is named in full already, and takes no prefix of a cross compiler.
        sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
        emmake make -j"$jobs" build_libs >>"$work/openssl.log" 2>&1 &&
        emmake make install_dev >>"$work/openssl.log" 2>&1)
    done_with openssl
fi

# The rules of direction. Its tables come generated in the source, and the copy keeps the files' times, so that
# nothing is generated again; a host named (any) tells its configuration not to run what it compiles.
if ! built fribidi; then
    source=$(fetch fribidi) || exit 1
    rm -rf "$work/build/fribidi" && cp -a "$source" "$work/build/fribidi"
    (cd "$work/build/fribidi" &&
        CFLAGS="$flags" emconfigure ./configure --host=i686-pc-linux-gnu --disable-shared --enable-static \
            --disable-docs --prefix="$prefix" >"$work/fribidi.log" 2>&1 &&
        emmake make -C lib -j"$jobs" install >>"$work/fribidi.log" 2>&1)
    done_with fribidi
fi

# The rules of shaping: the library's own single source, without threads or FreeType, which the game reaches itself.
if ! built harfbuzz; then
    source=$(fetch harfbuzz) || exit 1
    mkdir -p "$work/build/harfbuzz" "$prefix/include/harfbuzz" "$prefix/lib"
    em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHB_NO_MT -c "$source/src/harfbuzz.cc" \
        -o "$work/build/harfbuzz/harfbuzz.o" >"$work/harfbuzz.log" 2>&1
    emar rcs "$prefix/lib/libharfbuzz.a" "$work/build/harfbuzz/harfbuzz.o"
    for header in hb blob buffer common deprecated draw face font map set shape shape-plan style unicode version; do
        cp "$source/src/$( [ "$header" = hb ] && echo hb || echo "hb-$header").h" "$prefix/include/harfbuzz/"
    done
    done_with harfbuzz
fi
