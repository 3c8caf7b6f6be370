#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows (MinGW-w64, static Qt) into build-windows/ and leaves in
# build-windows/dist/ the installer vres-to-lathos-<version>-setup.exe and the portable
# vres-to-lathos-<version>-windows.zip. Run from anywhere; installs the Debian packages it needs.
#
#   packaging/windows/build.sh [--qt-archive FILE] [--qt-prefix DIR] [--test]
#
#   --qt-archive FILE  a Qt for MinGW archive made by build-qt.sh (also QT_ARCHIVE=FILE); without one,
#                      ../shared/windows/qt6-mingw64-static.tar.xz is used when it is there
#   --qt-prefix DIR    a Qt for MinGW already installed or unpacked there (also QT_PREFIX=DIR)
#                      With neither, Qt is built from Debian's source by build-qt.sh (about 30 min on
#                      2 cores) into build-windows/qt6-mingw64-static, once.
#   --test             then runs the test suite under Wine and checks the installer under Wine
#                      (check-install.sh)
#   BUILD_DIR=build-windows  JOBS=$(nproc)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh

QT_ARCHIVE=${QT_ARCHIVE:-}
QT_PREFIX=${QT_PREFIX:-}
run_tests=0
while [ $# -gt 0 ]; do
    case $1 in
        --qt-archive) QT_ARCHIVE=$2; shift 2 ;;
        --qt-prefix) QT_PREFIX=$2; shift 2 ;;
        --test) run_tests=1; shift ;;
        *) echo "usage: $0 [--qt-archive FILE] [--qt-prefix DIR] [--test]" >&2; exit 2 ;;
    esac
done
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build-windows}")
JOBS=${JOBS:-$(nproc)}

ensure_packages cmake ninja-build python3 qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix \
    nsis wine wine64 fonts-dejavu-core fonts-liberation
mkdir -p "$BUILD_DIR"

# Qt for MinGW: given, unpacked from an archive (again only when the archive changes), or built.
if [ -z "$QT_PREFIX" ]; then
    default_archive=../shared/windows/qt6-mingw64-static.tar.xz
    if [ -z "$QT_ARCHIVE" ] && [ -f "$default_archive" ]; then
        QT_ARCHIVE=$default_archive
    fi
    QT_PREFIX=$BUILD_DIR/qt6-mingw64-static
    if [ -n "$QT_ARCHIVE" ]; then
        stamp="$(realpath "$QT_ARCHIVE") $(stat -c '%s %Y' "$QT_ARCHIVE")"
        if [ "$(cat "$QT_PREFIX.unpacked" 2>/dev/null)" != "$stamp" ]; then
            echo "== Qt for MinGW from $QT_ARCHIVE"
            rm -rf "$QT_PREFIX" "$QT_PREFIX.unpacked" "$BUILD_DIR/qt-unpack"
            mkdir "$BUILD_DIR/qt-unpack"
            tar -C "$BUILD_DIR/qt-unpack" -xJf "$QT_ARCHIVE"
            mv "$BUILD_DIR/qt-unpack"/* "$QT_PREFIX"
            rmdir "$BUILD_DIR/qt-unpack"
            echo "$stamp" > "$QT_PREFIX.unpacked"
        fi
    elif [ ! -f "$QT_PREFIX.built" ]; then
        echo "== Qt for MinGW, built from Debian's source (takes a while)"
        PREFIX=$QT_PREFIX WORK=$BUILD_DIR/qt-build JOBS=$JOBS packaging/windows/build-qt.sh
        rm -rf "$BUILD_DIR/qt-build"
        touch "$QT_PREFIX.built"
    fi
fi
toolchain=$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake
if [ ! -f "$toolchain" ]; then
    echo "no Qt for MinGW in $QT_PREFIX ($toolchain is missing)" >&2
    exit 1
fi

# Debian 12 keeps wine64 off PATH.
WINE=
WINESERVER=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then WINE=$candidate; break; fi
done

echo "== Windows build in $BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_EXE_LINKER_FLAGS=-static -s" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" ${WINE:+-DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"} >/dev/null
cmake --build "$BUILD_DIR" --parallel "$JOBS"

version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$BUILD_DIR/installer-defines.nsh")
stage=$BUILD_DIR/stage
dist=$BUILD_DIR/dist
rm -rf "$stage" && mkdir -p "$dist"
cmake --install "$BUILD_DIR" --prefix "$stage" --component windows >/dev/null
setup=$dist/vres-to-lathos-$version-setup.exe
zip=$dist/vres-to-lathos-$version-windows.zip
rm -f "$setup" "$zip"
python3 packaging/windows/pack.py "$stage" "$BUILD_DIR" "$zip"
makensis -V2 -INPUTCHARSET UTF8 "-DSOURCE=$PWD" "-DBUILD=$BUILD_DIR" "-DOUTFILE=$setup" packaging/windows/installer.nsi
echo "== Windows packages"
ls -l "$setup" "$zip"

if [ "$run_tests" = 1 ]; then
    if [ -z "$WINE" ]; then
        echo "wine64 is missing" >&2
        exit 1
    fi
    # The mistake sound's test records a private PulseAudio server.
    ensure_packages pulseaudio pulseaudio-utils
    echo "== tests under Wine"
    # A prefix of the tests' own, made once; its wineserver is stopped at the end.
    export WINEPREFIX=$BUILD_DIR/wine-tests WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        timeout 300 "$WINE" wineboot -i >"$BUILD_DIR/wineboot.log" 2>&1
    fi
    trap 'timeout 30 "$(dirname "$WINE")/wineserver" -k 2>/dev/null || true' EXIT
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --timeout 300
    timeout 30 "$(dirname "$WINE")/wineserver" -k 2>/dev/null || true
    trap - EXIT
    echo "== installer under Wine"
    WINE=$WINE packaging/windows/check-install.sh "$setup" "$stage" "$BUILD_DIR/check-install" "$zip"
fi
