#!/bin/sh
# A PulseAudio server of a test's own, with a null sink, and a recorder of what it plays.
#
#   private-sound-server.sh server DIR   runs the server in the foreground (its process id is this
#                                        script's): runtime folder DIR/run, socket DIR/run/pulse/native,
#                                        home DIR/home, the null sink vres_test
#   private-sound-server.sh record DIR   records the sink's monitor: 16-bit mono at 44.1 kHz, raw,
#                                        on standard output
#   private-sound-server.sh run RECORDING COMMAND...
#                                        runs COMMAND as a client of a server of its own, recorded into
#                                        RECORDING (named to COMMAND as VRES_SOUND_RECORDING) from
#                                        before COMMAND starts to after it ends; then stops both by
#                                        process id. Exits with COMMAND's status; with 77 when
#                                        pulseaudio or parec is missing or the server does not start,
#                                        but with CI=true, where that is a failure (1).
#   private-sound-server.sh frozen COMMAND...
#                                        the same with a server that takes connections and answers
#                                        nothing (stopped by SIGSTOP; VRES_SOUND_SERVER_FROZEN=1), and
#                                        no recording
#   private-sound-server.sh frozen-later COMMAND...
#                                        the same with a server that answers until COMMAND makes the
#                                        file VRES_SOUND_FREEZE, and again once it makes VRES_SOUND_THAW
set -eu
here=$(cd "$(dirname "$0")" && pwd)

clients_of() {
    XDG_RUNTIME_DIR=$1/run HOME=$1/home PULSE_SERVER=unix:$1/run/pulse/native
    export XDG_RUNTIME_DIR HOME PULSE_SERVER
    unset DBUS_SESSION_BUS_ADDRESS
}

mode=${1:-}
case ${1:-} in
server)
    dir=$2
    mkdir -p "$dir/run/pulse" "$dir/home"
    chmod 700 "$dir/run"
    clients_of "$dir"
    # Its log is read in English.
    LC_ALL=C exec pulseaudio --daemonize=no --exit-idle-time=-1 -n --realtime=no --high-priority=no --disable-shm=yes \
        "--load=module-null-sink sink_name=vres_test norewinds=1" \
        "--load=module-native-protocol-unix auth-anonymous=1 socket=$dir/run/pulse/native"
    ;;
record)
    clients_of "$2"
    exec parec "--server=$PULSE_SERVER" --device=vres_test.monitor --format=s16le --channels=1 --rate=44100 \
        --latency-msec=20 --raw
    ;;
run)
    [ $# -ge 3 ] || { echo "usage: $0 run RECORDING COMMAND..." >&2; exit 2; }
    recording=$2
    shift 2
    ;;
frozen|frozen-later)
    [ $# -ge 2 ] || { echo "usage: $0 $1 COMMAND..." >&2; exit 2; }
    recording=

    shift
    ;;
*)
    echo "usage: $0 server DIR | record DIR | run RECORDING COMMAND... | frozen[-later] COMMAND..." >&2
    exit 2
    ;;
esac

unavailable() {
    if [ "${CI:-}" = true ]; then
        echo "no private sound server: $*" >&2
        exit 1
    fi
    echo "SKIP: no private sound server: $*"
    exit 77
}
for program in pulseaudio parec; do
    command -v $program >/dev/null || unavailable "$program is not installed (Debian: pulseaudio pulseaudio-utils)"
done

dir=$(mktemp -d /tmp/vres-sound-XXXXXX)
server=
recorder=
watcher=
finish() {
    if [ -n "$server" ]; then kill -CONT "$server" 2>/dev/null || true; fi
    for pid in $watcher $recorder $server; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$dir"
}
trap finish EXIT
trap 'exit 1' INT TERM

# wait_for PID LOG WHAT TEST...: until TEST holds, while PID runs and for 15 s at most; else WHAT and
# what PID wrote to LOG.
wait_for() {
    pid=$1 log=$2 what=$3
    shift 3
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if ! kill -0 "$pid" 2>/dev/null || [ $tries -gt 300 ]; then
            unavailable "$what: $(cat "$log")"
        fi
        sleep 0.05
    done
}

sh "$here/private-sound-server.sh" server "$dir" >"$dir/server.log" 2>&1 &
server=$!
wait_for "$server" "$dir/server.log" "pulseaudio did not open its socket; its log" test -S "$dir/run/pulse/native"
if [ -z "$recording" ] && [ "$mode" = frozen-later ]; then
    (
        until [ -e "$dir/freeze" ]; do sleep 0.05; done
        kill -STOP "$server"
        until [ -e "$dir/thaw" ]; do sleep 0.05; done
        kill -CONT "$server"
    ) &
    watcher=$!
    status=0
    (clients_of "$dir" && VRES_SOUND_FREEZE=$dir/freeze VRES_SOUND_THAW=$dir/thaw exec "$@") || status=$?
    exit $status
fi
if [ -z "$recording" ]; then
    kill -STOP "$server"
    status=0
    (clients_of "$dir" && VRES_SOUND_SERVER_FROZEN=1 exec "$@") || status=$?
    exit $status
fi

: >"$recording"
sh "$here/private-sound-server.sh" record "$dir" >"$recording" 2>"$dir/recorder.log" &
recorder=$!
wait_for "$recorder" "$dir/recorder.log" "parec records nothing" test -s "$recording"

status=0
(clients_of "$dir" && VRES_SOUND_RECORDING=$recording exec "$@") || status=$?
exit $status
