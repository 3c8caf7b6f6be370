#!/usr/bin/env bash
# Runs test_atspi.py against the real program: a virtual X display, a private
# session bus with the accessibility bus and its registry, and the program
# with accessibility on.
#   run_atspi.sh PROGRAM
# Exit 77 (skipped) when a tool is missing, unless CI is set: then it fails.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

missing() {
    echo "test_atspi: $1" >&2
    if [ -n "${CI:-}" ]; then
        exit 1
    fi
    exit 77
}

# Debian's own interpreter: pyatspi is a Debian package.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || missing "no python3"
for tool in Xvfb dbus-run-session xdotool; do
    command -v "$tool" >/dev/null || missing "no $tool"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing "no at-spi-bus-launcher (at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || missing "no pyatspi for $python (python3-pyatspi)"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "test_atspi: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No stdin in CI; the bus daemons must not wait on it.
exec </dev/null
dbus-run-session -- "$python" "$here/test_atspi.py" "$program" "$work/lesson"
