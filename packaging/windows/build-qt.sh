#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, Test) for 64-bit Windows with MinGW-w64, static, from Debian's own
# qt6-base source and with Debian's Qt host tools, so that the host tools and the Windows libraries are
# the same Qt. Installs it under PREFIX; with ARCHIVE set, also packs it there as .tar.xz.
#   PREFIX=/opt/qt6-mingw64-static  WORK=/opt/qt6-mingw64-build  ARCHIVE=  JOBS=$(nproc)
# Needs apt (root or sudo) and about 3 GB in WORK; takes about 7 min on 8 cores, about 27 min on 2.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/deps.sh"
PREFIX=$(realpath -m "${PREFIX:-/opt/qt6-mingw64-static}")
WORK=$(realpath -m "${WORK:-/opt/qt6-mingw64-build}")
ARCHIVE=${ARCHIVE:+$(realpath -m "$ARCHIVE")}
JOBS=${JOBS:-$(nproc)}
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils

# Debian's source of the same Qt the host tools come from, through a deb-src entry made only for this
# download (from the system's own sources, deb822 or one-line).
mkdir -p "$WORK"; cd "$WORK"
if [ ! -d qtbase-src ]; then
    src_list=/etc/apt/sources.list.d/vres-qt-mingw-src
    if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
        src_list+=.sources
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/*.sources | "${sudo[@]}" tee "$src_list" >/dev/null
    else
        src_list+=.list
        grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
            | sed 's/^deb /deb-src /' | "${sudo[@]}" tee "$src_list" >/dev/null
    fi
    trap '"${sudo[@]}" rm -f "$src_list"; "${sudo[@]}" apt-get update -q >/dev/null' EXIT
    "${sudo[@]}" apt-get update -q >/dev/null
    apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" >/dev/null
    "${sudo[@]}" rm -f "$src_list"; "${sudo[@]}" apt-get update -q >/dev/null; trap - EXIT
    dpkg-source -x qt6-base_*.dsc qtbase-src >/dev/null
fi

cat > mingw64-toolchain.cmake <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC

# Debian's +dfsg source has no wintab headers, hence no tablet events; Qt 6.4.2 does not link with
# direct2d off, so it stays on.
rm -rf build && mkdir build && cd build
../qtbase-src/configure -prefix "$PREFIX" -xplatform win32-g++ -qt-host-path /usr \
    -release -static -static-runtime -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu \
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport -no-feature-concurrent \
    -no-feature-tabletevent -no-feature-vulkan \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WORK/mingw64-toolchain.cmake" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log
ninja -j"$JOBS" >build.log
rm -rf "$PREFIX"; cmake --install . >/dev/null
# The installed Qt carries its own MinGW toolchain file, so it works wherever it is moved or unpacked.
cp "$WORK/mingw64-toolchain.cmake" "$PREFIX/lib/cmake/Qt6/"
sed -i 's|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/mingw64-toolchain.cmake")|' \
    "$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
if [ -n "$ARCHIVE" ]; then
    tar -C "$(dirname "$PREFIX")" -cJf "$ARCHIVE" "$(basename "$PREFIX")"
    echo "Qt for MinGW-w64 packed as $ARCHIVE"
fi
echo "Qt for MinGW-w64 in $PREFIX"
