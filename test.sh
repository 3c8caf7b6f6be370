#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages first.
#   BUILD_DIR=...   build folder (default: build); the sanitizer build goes to $BUILD_DIR-asan
#   QUICK=1         only the normal build and its tests (no sanitizer build, no fuzzing)
#   FUZZ_SECONDS=N  how long each fuzz target runs in the short fuzz run (default 20)
#   WINDOWS=0       no Windows build (it is made in $BUILD_DIR-windows, tested under Wine)
#   WEB=0           no browser build (it is made in $BUILD_DIR-web, walked in headless Chromium)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
# Qt Multimedia plays the mistake sound; the sound tests record it from a
# private PulseAudio server.
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev fonts-dejavu-core fonts-liberation python3 \
    desktop-file-utils appstream locales man-db pulseaudio pulseaudio-utils
# The shipped lessons are checked against the Greek dictionary; the lesson
# editor marks proposed misspellings that are words (it builds without it too).
ensure_packages hunspell hunspell-el libhunspell-dev
# The screen-reader test runs the program on Xvfb with a private session bus
# and the AT-SPI registry, pressing keys.
ensure_packages xvfb xauth dbus at-spi2-core python3-pyatspi xdotool
# The editor's printouts are PDFs: their text and pages are read back with
# poppler's tools.
ensure_packages poppler-utils
# The spelled words are checked through a Greek speech synthesiser.
ensure_packages espeak-ng sox

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

# The suite runs in the C locale and in the Greek one of a pupil's desktop,
# where the C library writes decimals with a comma. When the system has not
# generated el_GR.UTF-8, it is made in the build folder (LOCPATH), without root.
GREEK_ENV=(LANG=el_GR.UTF-8 LC_ALL=el_GR.UTF-8)
if ! locale -a 2>/dev/null | grep -qiE '^el_GR\.utf-?8$'; then
    locales_dir=$PWD/$BUILD_DIR-locale
    if [ ! -f "$locales_dir/el_GR.UTF-8/LC_NUMERIC" ]; then
        mkdir -p "$locales_dir"
        localedef -i el_GR -f UTF-8 "$locales_dir/el_GR.UTF-8" || true
    fi
    if [ ! -f "$locales_dir/el_GR.UTF-8/LC_NUMERIC" ]; then
        echo "test.sh: could not make the el_GR.UTF-8 locale" >&2
        exit 1
    fi
    GREEK_ENV+=(LOCPATH="$locales_dir")
fi

# Runs ctest (the command given). In the sanitizer build, where
# LeakSanitizer's own tracer now and then crashes at a program's exit (it
# stops the threads Qt is still winding down), the failed tests run once more
# when every failure was such a crash, and not a leak or an error found.
run_ctest() {
    local log status=0
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=$?
    if [ "$status" != 0 ] && [ "${SANITIZED:-0}" = 1 ]; then
        local failed crashed
        failed=$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -cE '^[[:space:]]+[0-9]+ - ' || true)
        crashed=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log" || true)
        if [ "$failed" -gt 0 ] && [ "$crashed" -ge "$failed" ] \
            && ! grep -qE 'ERROR: (LeakSanitizer: detected|AddressSanitizer)|runtime error:|^FAIL!' "$log"; then
            echo "-- LeakSanitizer's tracer crashed at exit in $failed test(s), not a finding: once more"
            status=0
            "$@" --rerun-failed || status=$?
        fi
    fi
    rm -f "$log"
    return "$status"
}

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DVRES_REQUIRE_MULTIMEDIA=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$JOBS"
    echo "-- tests in the C locale"
    run_ctest env LANG=C LC_ALL=C ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS"
    echo "-- tests in the el_GR.UTF-8 locale"
    run_ctest env "${GREEK_ENV[@]}" ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS"
}

echo "== build and tests"
run_suite "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${QUICK:-0}" = 1 ]; then
    exit 0
fi

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/tests/asan.supp
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The readers' plain loops here; the fuzz build below runs their SSE2 ones
# under the sanitizers.
SANITIZED=1 run_suite "$BUILD_DIR-asan" -DCMAKE_BUILD_TYPE=Debug -DVRES_SANITIZE=ON -DVRES_NO_SSE2=ON

if [ -x fuzz/run.sh ]; then
    echo "== fuzz targets, short run"
    BUILD_DIR="$BUILD_DIR-fuzz" fuzz/run.sh "${FUZZ_SECONDS:-20}"
fi

if [ "${WINDOWS:-1}" != 0 ]; then
    echo "== Windows build, its tests under Wine, the installer under Wine"
    # Uses the prebuilt Qt archive when it is there (../shared/windows), else builds Qt once.
    BUILD_DIR="$BUILD_DIR-windows" JOBS=$JOBS packaging/windows/build.sh --test
fi

if [ "${WEB:-1}" != 0 ]; then
    echo "== browser build, walked in headless Chromium"
    # Uses the prebuilt Qt archive when it is there (../shared/web), else builds Qt once.
    BUILD_DIR="$BUILD_DIR-web" JOBS=$JOBS packaging/web/build.sh --test
fi
