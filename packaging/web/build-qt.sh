#!/usr/bin/env bash
# Builds Qt 6 for WebAssembly (Core, Gui, Widgets, OpenGL, Test; static, release, no threads) with
# Debian's emscripten from Debian's own qt6-base source and with Debian's Qt host tools, so that the
# host tools and the WebAssembly libraries are the same Qt. Installs it under PREFIX; with ARCHIVE set,
# also packs it there as .tar.xz.
#   PREFIX=/opt/qt6-wasm-static  WORK=/tmp/qt-wasm-work  ARCHIVE=  JOBS=$(nproc)
# About 2 min configure and 2.5 min build at 8 jobs. Root (or sudo) only to install missing Debian
# packages: the source comes through an apt state of its own in WORK, the system's sources stay as
# they are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/deps.sh"
PREFIX=$(realpath -m "${PREFIX:-/opt/qt6-wasm-static}")
WORK=$(realpath -m "${WORK:-/tmp/qt-wasm-work}")
ARCHIVE=${ARCHIVE:+$(realpath -m "$ARCHIVE")}
JOBS=${JOBS:-$(nproc)}
ensure_packages emscripten qt6-base-dev qt6-base-dev-tools dpkg-dev ninja-build cmake xz-utils
mkdir -p "$WORK"
cd "$WORK"
# Debian's emcc needs node to find Debian's node modules (acorn); Qt's configure wants an emsdk folder:
# a stand-in that points at Debian's emcc.
export NODE_PATH=/usr/share/nodejs
mkdir -p emsdk/upstream/emscripten
ln -sf /usr/bin/emcc emsdk/upstream/emscripten/emcc
ln -sf /usr/bin/em++ emsdk/upstream/emscripten/em++
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" > emsdk/.emscripten
export EMSDK=$WORK/emsdk
# The source of the installed host Qt, through an apt state of this folder's own.
ver=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
if [ ! -d src/qtbase ]; then
    mkdir -p apt/lists/partial apt/cache/archives/partial apt/sources.list.d src
    {
        grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' || true
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f"
        done
    } > apt/sources.list
    o=(-o Dir::State="$WORK/apt" -o Dir::Cache="$WORK/apt/cache" -o Dir::Etc::SourceList="$WORK/apt/sources.list"
       -o Dir::Etc::SourceParts="$WORK/apt/sources.list.d")
    apt-get "${o[@]}" update -q >/dev/null
    (cd src && apt-get "${o[@]}" source --download-only "qt6-base=$ver" >/dev/null \
        && dpkg-source -x qt6-base_*.dsc qtbase >/dev/null)
fi
mkdir -p build
cd build
../src/qtbase/configure -prefix "$PREFIX" -platform wasm-emscripten -qt-host-path /usr -release -static \
    -no-feature-thread -nomake examples -nomake tests -no-dbus -no-icu -no-feature-sql -no-feature-network \
    -no-feature-xml -no-feature-printsupport -no-feature-concurrent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" >"$WORK/configure.log" 2>&1 \
    || { tail -30 "$WORK/configure.log" >&2; exit 1; }
ninja -j"$JOBS" >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log" >&2; exit 1; }
cmake --install . >/dev/null
if [ -n "$ARCHIVE" ]; then
    tar -C "$(dirname "$PREFIX")" -cJf "$ARCHIVE" "$(basename "$PREFIX")"
    echo "$PREFIX; archive $ARCHIVE"
fi
