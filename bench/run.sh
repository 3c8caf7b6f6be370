#!/usr/bin/env bash
# Builds the speed programs and prints the figures as a Markdown table.
#   BUILD_DIR=...  build folder (default: build-bench)
#   CORES=N        run pinned to N CPUs, as on the 2-core target (default 2; 0: all);
#                  the first N of the CPUs it may run on, so `taskset -c 6,7 bench/run.sh`
#                  picks which
#   JOBS=N         parallel build jobs (default: nproc)
#   RUNS=N         repetitions per figure (default: each figure's own)
#   WARM_MS=N      start-up on X11 once more, each start after N ms of keeping the
#                  CPUs busy, so that the clock does not vary (default 100; 0: skip)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev fonts-dejavu-core fonts-liberation xvfb xauth dbus-daemon

BUILD_DIR=${BUILD_DIR:-build-bench}
CORES=${CORES:-2}
WARM_MS=${WARM_MS:-100}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRES_REQUIRE_MULTIMEDIA=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target vres-bench bench-bare-window bench-start-window bench-epimeleia bench-editor-window >/dev/null

# The CPUs this script may run on, one a line, from a list such as "0-3,8,10-11".
allowed_cpus() {
    local list range
    list=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
    for range in ${list//,/ }; do
        if [[ $range == *-* ]]; then
            seq "${range%-*}" "${range#*-}"
        else
            echo "$range"
        fi
    done
}
pin=()
cpus=$(allowed_cpus)
if [ "$CORES" -gt 0 ] && [ "$(wc -l <<<"$cpus")" -gt "$CORES" ]; then
    pin=(taskset -c "$(head -n "$CORES" <<<"$cpus" | paste -sd,)")
fi
runs=()
if [ -n "${RUNS:-}" ]; then
    runs=(--runs "$RUNS")
fi
bench="$BUILD_DIR/bench/vres-bench"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "Machine: $(nproc) CPUs ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)), run on" \
     "${pin[2]:-all of them}; load average $(cut -d' ' -f1-3 /proc/loadavg); $(uname -sr)"
echo
"${pin[@]}" env QT_QPA_PLATFORM=offscreen "$bench" --parts ab "${runs[@]}"
"${pin[@]}" env QT_QPA_PLATFORM=offscreen "$bench" --parts c "${runs[@]}" | grep '^| (c)'
# X11 as on a desktop: a screen of 1920x1080 and a session bus (without one,
# Qt tries to start a bus at every start, which slows both windows alike).
x11() {
    "${pin[@]}" dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb \
        "$bench" --parts c "${runs[@]}" "$@" 2> >(grep -v '^dbus-daemon' >&2) | grep '^| (c)'
}
x11
if [ "$WARM_MS" -gt 0 ]; then
    x11 --warm "$WARM_MS"
fi
# The lesson editor, offscreen and on X11.
"${pin[@]}" env QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/bench-epimeleia" "${runs[@]}" | grep '^| ('
"${pin[@]}" dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb \
    "$BUILD_DIR/bench/bench-epimeleia" "${runs[@]}" 2> >(grep -v '^dbus-daemon' >&2) | grep '^| (' | sed 's/^| (\(.\)) editor:/| (\1) editor, X11:/'
