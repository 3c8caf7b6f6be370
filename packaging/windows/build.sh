#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows (MinGW-w64, static Qt) into build-windows/ and leaves in
# build-windows/dist/ the installer vres-to-lathos-<version>-setup.exe, the portable
# vres-to-lathos-<version>-windows.zip and the source of the commit built,
# vres-to-lathos-<version>-source.tar.gz. Run from anywhere; installs the Debian packages it needs.
#
#   packaging/windows/build.sh [--qt-archive FILE | --qt-prefix DIR | --build-qt] [--sign CERT KEY] [--test]
#
#   --qt-archive FILE  a Qt for MinGW archive made by build-qt.sh (also QT_ARCHIVE=FILE); without any of
#                      the three, ../shared/windows/qt6-mingw64-static.tar.xz when it is there
#   --qt-prefix DIR    a Qt for MinGW already installed or unpacked there (also QT_PREFIX=DIR)
#   --build-qt         Qt built from Debian's source by build-qt.sh into build-windows/qt6-mingw64-static
#                      (about 7 min at 8 jobs, 25 min on 2 cores), once; again only when Debian's
#                      qt6-base-dev changes. Also what happens with none of the three and no archive.
#   --sign CERT KEY    signs the programs, the uninstaller and the installer with osslsigncode: CERT the
#                      code-signing certificate with its chain (PEM), KEY its private key (also
#                      SIGN_CERT=, SIGN_KEY=; SIGN_PASSWORD= for an encrypted key, SIGN_TIMESTAMP=URL
#                      for an RFC 3161 time-stamping server, which keeps the signature valid after the
#                      certificate expires)
#   --test             then runs the test suite under Wine, checks the installer under Wine
#                      (check-install.sh) and the signing with a certificate made for it
#                      (check-sign.sh)
#   BUILD_DIR=build-windows  JOBS=$(nproc)
# Relative paths are taken from the folder it is started in; BUILD_DIR's default is in the project.
set -euo pipefail
source "$(dirname "$0")/../qt-prefix.sh"
qt_kind "Qt for MinGW" -f lib/cmake/Qt6/qt.toolchain.cmake
usage() {
    echo "usage: $0 [--qt-archive FILE | --qt-prefix DIR | --build-qt] [--sign CERT KEY] [--test]" >&2
    exit 2
}
QT_ARCHIVE=${QT_ARCHIVE:-}
QT_PREFIX=${QT_PREFIX:-}
run_tests=0
build_qt=0
while [ $# -gt 0 ]; do
    case $1 in
        --qt-archive) [ $# -ge 2 ] && [ -n "$2" ] || usage; QT_ARCHIVE=$2; shift 2 ;;
        --qt-prefix) [ $# -ge 2 ] && [ -n "$2" ] || usage; QT_PREFIX=$2; shift 2 ;;
        --build-qt) build_qt=1; shift ;;
        --sign) [ $# -ge 3 ] && [ -n "$2" ] && [ -n "$3" ] || usage; SIGN_CERT=$2; SIGN_KEY=$3; shift 3 ;;
        --test) run_tests=1; shift ;;
        *) usage ;;
    esac
done
qt_source_args
SIGN_CERT=${SIGN_CERT:-}
SIGN_KEY=${SIGN_KEY:-}
if [ -n "$SIGN_CERT$SIGN_KEY" ]; then
    for f in "$SIGN_CERT" "$SIGN_KEY"; do
        [ -n "$f" ] && [ -f "$f" ] || { echo "$0: signing needs a certificate and a key; no file «$f»" >&2; exit 1; }
    done
    SIGN_CERT=$(realpath "$SIGN_CERT") SIGN_KEY=$(realpath "$SIGN_KEY")
    export SIGN_CERT SIGN_KEY
fi
if [ -n "${BUILD_DIR:-}" ]; then BUILD_DIR=$(realpath -m "$BUILD_DIR"); fi
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-$PWD/build-windows}
JOBS=${JOBS:-$(nproc)}

# Given Qt and archives are looked at before anything is installed or built.
toolchain_in() { echo "$1/lib/cmake/Qt6/qt.toolchain.cmake"; }
qt_check_given ../shared/windows/qt6-mingw64-static.tar.xz

source scripts/deps.sh
ensure_packages cmake ninja-build python3 qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix \
    nsis wine wine64 fonts-dejavu-core fonts-liberation imagemagick osslsigncode openssl
mkdir -p "$BUILD_DIR"

# The Qt: given, unpacked from its archive or built, into the build folder (packaging/qt-prefix.sh);
# the stamps of earlier versions of this script go.
[ -n "$QT_PREFIX" ] || rm -f "$BUILD_DIR/qt6-mingw64-static.unpacked" "$BUILD_DIR/qt6-mingw64-static.built"
qt_prefix_get qt6-mingw64-static packaging/windows/build-qt.sh

# Debian 12 keeps wine64 off PATH.
WINE=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then WINE=$candidate; break; fi
done

# The project's own MinGW toolchain goes under Qt's toolchain file, so that a Qt moved away from the
# toolchain file it was built with still works.
echo "== Windows build in $BUILD_DIR with the Qt in $QT_PREFIX"
# A build folder configured with another Qt starts afresh: its cache would keep the other one.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && [ "$(cat "$BUILD_DIR/qt-prefix.used" 2>/dev/null)" != "$QT_PREFIX" ]; then
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_EXE_LINKER_FLAGS=-static -s" \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_in "$QT_PREFIX")" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/packaging/windows/mingw64-toolchain.cmake" \
    ${WINE:+-DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"} >/dev/null
echo "$QT_PREFIX" > "$BUILD_DIR/qt-prefix.used"
cmake --build "$BUILD_DIR" --parallel "$JOBS"

version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$BUILD_DIR/installer-defines.nsh")
stage=$BUILD_DIR/stage
dist=$BUILD_DIR/dist
rm -rf "$stage" && mkdir -p "$dist"
cmake --install "$BUILD_DIR" --prefix "$stage" --component windows >/dev/null
# The notices of the parts linked in, the installer's own texts and side picture.
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$QT_PREFIX/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake")
python3 packaging/windows/notices.py "$stage/NOTICES.txt" "${qt_version:-6}"
python3 packaging/windows/nsis-texts.py "$PWD" "$BUILD_DIR/nsis-texts"
convert assets/arxikh.jpg -crop 493x944+425+0 +repage -resize '164x314!' -type TrueColor "BMP3:$BUILD_DIR/side.bmp"
if [ -n "$SIGN_CERT" ]; then
    echo "== signing with $SIGN_CERT${SIGN_TIMESTAMP:+, time-stamped by $SIGN_TIMESTAMP}"
    packaging/windows/sign.sh "$stage"/*.exe
fi
setup=$dist/vres-to-lathos-$version-setup.exe
zip=$dist/vres-to-lathos-$version-windows.zip
rm -f "$setup" "$zip"
python3 packaging/windows/pack.py "$stage" "$BUILD_DIR" "$zip"
makensis -V2 -INPUTCHARSET UTF8 "-DSOURCE=$PWD" "-DBUILD=$BUILD_DIR" "-DOUTFILE=$setup" \
    ${SIGN_CERT:+-DSIGN} packaging/windows/installer.nsi
# The source of the commit built, beside the packages that come from it.
source_archive=$dist/vres-to-lathos-$version-source.tar.gz
rm -f "$source_archive"
if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git archive --format=tar.gz --prefix="vres-to-lathos-$version/" -o "$source_archive" HEAD
fi
echo "== Windows packages"
ls -l "$setup" "$zip"; [ ! -f "$source_archive" ] || ls -l "$source_archive"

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
    echo "== signing, with a certificate made for the check"
    packaging/windows/check-sign.sh "$BUILD_DIR/check-sign" "$setup" "$stage/vres-to-lathos.exe"
    if [ -n "$SIGN_CERT" ]; then
        for f in "$setup" "$stage"/*.exe; do
            osslsigncode verify -CAfile "$SIGN_CERT" -in "$f" >/dev/null || { echo "$f: its signature does not verify" >&2; exit 1; }
        done
        echo "the packages' signatures verify against $SIGN_CERT"
    fi
fi
