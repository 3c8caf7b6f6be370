#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, Test) for 64-bit Windows with MinGW-w64, static, from Debian's own
# qt6-base source and with Debian's Qt host tools, so that the host tools and the Windows libraries are
# the same Qt. Installs it under PREFIX; with ARCHIVE set, also packs it there as .tar.xz.
#   PREFIX=/opt/qt6-mingw64-static  WORK=/opt/qt6-mingw64-build  ARCHIVE=  JOBS=$(nproc)  KEEP_WORK=0
# Needs about 3 GB in WORK and takes about 7 min at 8 jobs, about 25 min on 2 cores. Root (or sudo) only to
# install missing Debian packages: the source comes through an apt state of its own in WORK, the system's
# sources stay as they are. Run again after an interruption, it goes on where it stopped. On success
# the work folder goes (KEEP_WORK=1 keeps it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/deps.sh"
PREFIX=$(realpath -m "${PREFIX:-/opt/qt6-mingw64-static}")
WORK=$(realpath -m "${WORK:-/opt/qt6-mingw64-build}")
ARCHIVE=${ARCHIVE:+$(realpath -m "$ARCHIVE")}
JOBS=${JOBS:-$(nproc)}

# Whatever fails says so, with the end of its log.
step="installing the Debian packages"
log=
report_failure() {
    local status=$?
    [ "$status" -ne 0 ] || return 0
    echo "build-qt.sh: failed while $step (exit $status)" >&2
    if [ -n "$log" ] && [ -s "$log" ]; then
        echo "--- the end of $log:" >&2
        tail -n 25 "$log" >&2
    fi
    if [ -d "$WORK" ]; then
        echo "build-qt.sh: what is done stays in $WORK; run it again to go on from there" >&2
    fi
}
trap report_failure EXIT

ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils

# The same source version as the installed host tools (a binary rebuild keeps the source's version).
step="asking dpkg for the version of qt6-base-dev"
read -r src_package src_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' qt6-base-dev)
[ -n "${src_version:-}" ]
dsc=${src_package}_${src_version#*:}.dsc

mkdir -p "$WORK"
cd "$WORK"
if [ "$(cat qtbase-src.version 2>/dev/null)" != "$src_version" ]; then
    step="downloading Debian's source of $src_package $src_version"
    rm -rf qtbase-src qtbase-src.version qtbase-src.tmp build apt
    # deb-src twins of the system's entries, in both formats, in an apt state of this folder.
    mkdir -p apt/lists/partial apt/sources.list.d
    eval "$(apt-config shell etc_list Dir::Etc::sourcelist/f etc_parts Dir::Etc::sourceparts/d)"
    for file in "$etc_parts"*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/I' "$file" > "apt/sources.list.d/$(basename "$file")"
    done
    for file in "$etc_list" "$etc_parts"*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file"
    done > apt/sources.list.d/one-line.list
    apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$WORK/apt/sources.list.d"
         -o "Dir::State::Lists=$WORK/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
    log=$WORK/apt.log
    # A source that offers no deb-src (a third party's) only warns; what counts is the download.
    if ! "${apt[@]}" update >"$log" 2>&1; then
        echo "build-qt.sh: apt-get update reported errors (in $log), trying the download anyway" >&2
    fi
    if ! "${apt[@]}" source --download-only "$src_package=$src_version" >>"$log" 2>&1; then
        step="$step: apt-get source could not get it from the system's mirrors (when they offer only a newer one, upgrade qt6-base-dev first)"
        false
    fi
    step="unpacking $dsc"
    log=$WORK/unpack.log
    dpkg-source -x "$dsc" qtbase-src.tmp >"$log" 2>&1
    mv qtbase-src.tmp qtbase-src
    echo "$src_version" > qtbase-src.version
    rm -rf apt
fi

# Debian's +dfsg source has no wintab headers, hence no tablet events; Qt 6.4.2 does not link with
# direct2d off, so it stays on. A build that was interrupted goes on when its configuration is the same.
configure=(../qtbase-src/configure -prefix "$PREFIX" -xplatform win32-g++ -qt-host-path /usr
    -release -static -static-runtime -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport -no-feature-concurrent
    -no-feature-tabletevent -no-feature-vulkan
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw64-toolchain.cmake"
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
if [ "$(cat build/configured 2>/dev/null)" != "${configure[*]}" ]; then
    step="configuring Qt"
    rm -rf build && mkdir build
    log=$WORK/build/configure.log
    (cd build && "${configure[@]}" >"$log" 2>&1)
    echo "${configure[*]}" > build/configured
fi
cd build
step="building Qt"
log=$WORK/build/build.log
ninja -j"$JOBS" >"$log" 2>&1

# Only a folder that is empty or holds an earlier Qt is replaced.
step="installing Qt into $PREFIX"
log=
if [ -e "$PREFIX" ] && [ -n "$(ls -A "$PREFIX")" ] && [ ! -d "$PREFIX/lib/cmake/Qt6" ]; then
    echo "build-qt.sh: $PREFIX holds something else than a Qt; not replacing it" >&2
    exit 1
fi
rm -rf "$PREFIX"
cmake --install . >/dev/null
# The installed Qt carries its own MinGW toolchain file, so it works wherever it is moved or unpacked.
cp "$here/mingw64-toolchain.cmake" "$PREFIX/lib/cmake/Qt6/"
sed -i 's|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/mingw64-toolchain.cmake")|' \
    "$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q 'CMAKE_CURRENT_LIST_DIR}/mingw64-toolchain.cmake' "$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
echo "$src_package $src_version" > "$PREFIX/lib/cmake/Qt6/debian-source-version"
cd "$WORK"

if [ -n "$ARCHIVE" ]; then
    step="packing $ARCHIVE"
    tar -C "$(dirname "$PREFIX")" -cf - "$(basename "$PREFIX")" | xz -T"$JOBS" > "$ARCHIVE.part"
    mv "$ARCHIVE.part" "$ARCHIVE"
    echo "Qt for MinGW-w64 packed as $ARCHIVE"
fi

# Only what this script put in the work folder goes, and the folder when nothing else is left.
if [ "${KEEP_WORK:-0}" != 1 ]; then
    version=${src_version#*:}
    rm -rf qtbase-src qtbase-src.version build apt apt.log unpack.log \
        "${src_package}_$version".* "${src_package}_${version%-*}".orig.tar.*
    cd /
    rmdir "$WORK" 2>/dev/null || true
fi
echo "Qt for MinGW-w64 in $PREFIX"
