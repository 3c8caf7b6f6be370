#!/usr/bin/env bash
# Builds the drill for the browser (Qt for WebAssembly, static, no threads) into build-web/ and leaves in
# build-web/dist/ a folder to copy to any static web server: index.html, the program's .js/.wasm/.data,
# the icons, the web app manifest, the service worker that keeps the page for offline use, and .gz and
# .br copies of the files that compress. Run from anywhere; installs the Debian packages it needs.
#
#   packaging/web/build.sh [--qt-archive FILE | --qt-prefix DIR | --build-qt] [--lessons DIR] [--test]
#
#   --qt-archive FILE  a Qt for WebAssembly archive made by build-qt.sh (also QT_ARCHIVE=FILE); without
#                      any of the three, ../shared/web/qt6-wasm-static.tar.xz when it is there
#   --qt-prefix DIR    a Qt for WebAssembly already installed or unpacked there (also QT_PREFIX=DIR)
#   --build-qt         Qt built from Debian's source by build-qt.sh into build-web/qt6-wasm-static
#                      (about 5 min at 8 jobs), once; again only when Debian's qt6-base-dev changes.
#                      Also what happens with none of the three and no archive.
#   --lessons DIR      the page holds this lesson folder (class files and kanones.txt) instead of the
#                      sample lessons; the checker reads it first, and the build stops on a ΣΦΑΛΜΑ
#   --test             then walks the page in headless Chromium (tests/web/walk.mjs)
#   BUILD_DIR=build-web  JOBS=$(nproc)  ASYNCIFY=1 (0: linked without it; the dialogs then do not open)
# Relative paths are taken from the folder it is started in; BUILD_DIR's default is in the project.
set -euo pipefail
source "$(dirname "$0")/../qt-prefix.sh"
qt_kind "Qt for WebAssembly" -x bin/qt-cmake
usage() {
    echo "usage: $0 [--qt-archive FILE | --qt-prefix DIR | --build-qt] [--lessons DIR] [--test]" >&2
    exit 2
}
QT_ARCHIVE=${QT_ARCHIVE:-}
QT_PREFIX=${QT_PREFIX:-}
LESSONS=
run_tests=0
build_qt=0
while [ $# -gt 0 ]; do
    case $1 in
        --qt-archive) [ $# -ge 2 ] && [ -n "$2" ] || usage; QT_ARCHIVE=$2; shift 2 ;;
        --qt-prefix) [ $# -ge 2 ] && [ -n "$2" ] || usage; QT_PREFIX=$2; shift 2 ;;
        --build-qt) build_qt=1; shift ;;
        --lessons) [ $# -ge 2 ] && [ -n "$2" ] || usage; LESSONS=$2; shift 2 ;;
        --test) run_tests=1; shift ;;
        *) usage ;;
    esac
done
qt_source_args
LESSONS=${LESSONS:+$(realpath -m "$LESSONS")}
if [ -n "${BUILD_DIR:-}" ]; then BUILD_DIR=$(realpath -m "$BUILD_DIR"); fi
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-$PWD/build-web}
JOBS=${JOBS:-$(nproc)}
ASYNCIFY=${ASYNCIFY:-1}

# Given Qt, archives and lessons are looked at before anything is installed or built.
qt_cmake_in() { echo "$1/bin/qt-cmake"; }
qt_check_given ../shared/web/qt6-wasm-static.tar.xz
if [ -n "$LESSONS" ] && [ ! -d "$LESSONS" ]; then
    echo "$0: no lesson folder $LESSONS" >&2
    exit 1
fi

source scripts/deps.sh
# Qt for WebAssembly runs Debian's own Qt host tools; the checker of --lessons is a host build.
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools emscripten nodejs fonts-liberation \
    gzip brotli
mkdir -p "$BUILD_DIR"

# Debian's emcc runs node modules installed with Debian (acorn); Qt's CMake wants an emsdk folder:
# one that points at Debian's emcc.
export NODE_PATH=/usr/share/nodejs
export EMSDK=$BUILD_DIR/emsdk
mkdir -p "$EMSDK/upstream/emscripten"
ln -sf "$(command -v emcc)" "$EMSDK/upstream/emscripten/emcc"
ln -sf "$(command -v em++)" "$EMSDK/upstream/emscripten/em++"
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" > "$EMSDK/.emscripten"

# The Qt: given, unpacked from its archive or built, into the build folder (packaging/qt-prefix.sh).
qt_prefix_get qt6-wasm-static packaging/web/build-qt.sh

# The page's file system: the lessons in /Μαθήματα, Liberation Sans in /fonts.
lessons_dir=${LESSONS:-$PWD/lessons}
if [ -n "$LESSONS" ]; then
    echo "== the checker on $LESSONS"
    cmake -S . -B "$BUILD_DIR/host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD_DIR/host" --parallel "$JOBS" --target vres-to-lathos-elegxos >/dev/null
    # Every folder the page will hold lessons of: the checker reads a folder's classes with its rules.
    mapfile -d '' lesson_dirs < <(find "$LESSONS" -type f \( -name 'Τάξη*.txt' -o -name 'kanones.txt' \) \
        -printf '%h\0' | sort -zu)
    if [ ${#lesson_dirs[@]} -eq 0 ]; then
        echo "$0: no class files or kanones.txt in $LESSONS" >&2
        exit 1
    fi
    status=0
    "$BUILD_DIR/host/elegxos/vres-to-lathos-elegxos" "${lesson_dirs[@]}" || status=$?
    if [ "$status" != 0 ]; then
        echo "$0: the lessons in $LESSONS have errors (ΣΦΑΛΜΑ above): the page is not built" >&2
        exit 1
    fi
fi
files=$BUILD_DIR/page-files
# Made anew beside the last one, which stays when nothing changed (the program is linked again otherwise).
staged=$BUILD_DIR/page-files.new
rm -rf "$staged"
mkdir -p "$staged/Μαθήματα" "$staged/fonts"
# The lessons the drill reads: class files and kanones.txt (subfolders too), nothing else.
(cd "$lessons_dir" && find . -type f \( -name 'Τάξη*.txt' -o -name 'kanones.txt' \) -print0 \
    | xargs -0r cp --parents -t "$staged/Μαθήματα")
if [ -z "$(ls -A "$staged/Μαθήματα")" ]; then
    echo "$0: no class files or kanones.txt in $lessons_dir" >&2
    exit 1
fi
liberation=/usr/share/fonts/truetype/liberation
for style in Regular Bold Italic BoldItalic; do
    cp -L "$liberation/LiberationSans-$style.ttf" "$staged/fonts/"
done
if [ -d "$files" ] && diff -r -q "$files" "$staged" >/dev/null; then
    rm -rf "$staged"
else
    rm -rf "$files"
    mv "$staged" "$files"
fi

echo "== browser build in $BUILD_DIR with the Qt in $QT_PREFIX"
app=$BUILD_DIR/app
# A build folder configured with another Qt starts afresh: its cache would keep the other one.
if [ -f "$app/CMakeCache.txt" ] && [ "$(cat "$app/qt-prefix.used" 2>/dev/null)" != "$QT_PREFIX" ]; then
    rm -rf "$app/CMakeCache.txt" "$app/CMakeFiles"
fi
asyncify=ON
[ "$ASYNCIFY" != 0 ] || asyncify=OFF
"$(qt_cmake_in "$QT_PREFIX")" -S . -B "$app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DVRES_WEB_FILES="$files" -DVRES_WEB_ASYNCIFY=$asyncify >/dev/null 2>"$app.configure.log" || {
    cat "$app.configure.log" >&2
    exit 1
}
echo "$QT_PREFIX" > "$app/qt-prefix.used"
cmake --build "$app" --parallel "$JOBS"

# A page folder: the program NAME's files from FROM in the page's shell, with the service worker and the
# compressed copies (taken again from the folder's last version for files that did not change).
make_page() {
    local dist=$1 from=$2 name=$3
    rm -rf "$dist.last"
    [ ! -d "$dist" ] || mv "$dist" "$dist.last"
    mkdir -p "$dist/icons"
    cp "$from/$name.js" "$from/$name.wasm" "$from/qtloader.js" "$dist/"
    [ ! -f "$from/$name.data" ] || cp "$from/$name.data" "$dist/"
    sed "s/loadEmscriptenModule('vres-to-lathos')/loadEmscriptenModule('$name')/" packaging/web/index.html > "$dist/index.html"
    cp packaging/web/manifest.webmanifest "$dist/"
    for size in 48 64 128 256; do
        cp assets/icon/vres-to-lathos-$size.png "$dist/icons/"
    done
    cp assets/icon/vres-to-lathos.svg "$dist/icons/"
    # The service worker's cache is named by the files it keeps: a new build replaces the old copy.
    local version file_list
    version=$(cd "$dist" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
    file_list=$(cd "$dist" && find . -type f | sed 's|^\./||' | sort | sed 's/.*/"&"/' | paste -sd, -)
    sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$file_list|" packaging/web/sw.js.in > "$dist/sw.js"
    # Precompressed copies for servers that send them (Content-Encoding); the originals stay for the rest.
    local have_brotli=0 f last
    command -v brotli >/dev/null && have_brotli=1
    while IFS= read -r -d '' f; do
        last=$dist.last/${f#"$dist/"}
        if cmp -s "$f" "$last" && [ -f "$last.gz" ] && { [ "$have_brotli" = 0 ] || [ -f "$last.br" ]; }; then
            cp "$last.gz" "$f.gz"
            [ "$have_brotli" = 0 ] || cp "$last.br" "$f.br"
            continue
        fi
        gzip -9 -n -k -f "$f"
        [ "$have_brotli" = 0 ] || brotli -q 11 -k -f "$f"
    done < <(find "$dist" -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.data' \
        -o -name '*.svg' -o -name '*.webmanifest' \) -print0)
    rm -rf "$dist.last"
}

echo "== the page in $BUILD_DIR/dist"
dist=$BUILD_DIR/dist
make_page "$dist" "$app" vres-to-lathos
# The floor of the start-up figures: an empty window in the same page (bench/web).
make_page "$BUILD_DIR/bare" "$app/packaging/web" vres-web-bare
ls -l "$dist"

if [ "$run_tests" = 1 ]; then
    echo "== the page in headless Chromium"
    BUILD_DIR=$BUILD_DIR tests/web/run.sh
fi
