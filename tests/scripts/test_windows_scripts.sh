#!/usr/bin/env bash
# The Windows build's scripts where they stop before building anything:
# build.sh refuses what it was wrongly asked, before it installs or makes
# anything; build-qt.sh, with apt-get and dpkg-query stood in for, asks apt
# for the source of the installed host tools through deb-src twins of both
# kinds of source lists, leaves the system's lists alone, and fails loudly,
# never reporting a Qt, when the source cannot be had.
#   test_windows_scripts.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    echo "--- stdout:" >&2; cat "$tmp/out" >&2
    echo "--- stderr:" >&2; cat "$tmp/err" >&2
    failures=$((failures + 1))
}

# build.sh: status, a line its error output must hold, the environment and
# the arguments. One that wrongly went on to build is stopped by the timeout.
mkdir -p "$tmp/cwd/qt here" "$tmp/cwd/empty"
while IFS='|' read -r status line env args; do
    [ -n "$status" ] || continue
    rc=0
    (cd "$tmp/cwd" && eval "timeout 30 env -u QT_ARCHIVE -u QT_PREFIX BUILD_DIR=b $env \
        \"$source_dir/packaging/windows/build.sh\" $args") >"$tmp/out" 2>"$tmp/err" || rc=$?
    case_name="build.sh $env $args"
    [ "$rc" = "$status" ] || fail "$case_name: exit $rc, not $status"
    grep -qF -- "$line" "$tmp/err" || fail "$case_name: no \"$line\" in its errors"
    [ ! -e "$tmp/cwd/b" ] || fail "$case_name: made its build folder"
    rm -rf "$tmp/cwd/b"
done <<CASES
2|usage: ||--qt-arhcive qt.tar.xz
2|usage: ||--qt-prefix
2|usage: ||--qt-prefix '' --test
2|give one||--build-qt --qt-prefix empty
2|give one|QT_ARCHIVE=qt.tar.xz|--build-qt
2|give one|QT_PREFIX=empty|--qt-archive qt.tar.xz
1|no Qt for MinGW in $tmp/cwd/qt here ($tmp/cwd/qt here/lib/cmake/Qt6/qt.toolchain.cmake is missing)||--qt-prefix 'qt here' --test
1|no Qt for MinGW in $tmp/cwd/empty (||--test --qt-prefix ./empty/
1|no Qt archive $tmp/cwd/missing.tar.xz||--qt-archive missing.tar.xz
CASES

# build-qt.sh against stand-ins: dpkg-query says every package is there and
# names the source of qt6-base-dev; apt-get keeps the source lists it is
# given and then fails the download or "downloads" nothing.
fake=$tmp/fake
mkdir -p "$fake" "$tmp/etc/sources.list.d"
cat >"$fake/dpkg-query" <<'EOF'
#!/bin/sh
case "$*" in
    *'${source:Package}'*) echo "qt6-base 6.4.2+dfsg-10" ;;
    *'${Status}'*) echo "install ok installed" ;;
    *) exit 1 ;;
esac
EOF
cat >"$fake/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$FAKE_LOG/calls"
for arg in "$@"; do
    case $arg in Dir::Etc::SourceParts=*) parts=${arg#*=} ;; esac
done
case " $* " in
    *" update "*) rm -rf "$FAKE_LOG/given"; cp -r "$parts" "$FAKE_LOG/given" ;;
    *" source "*)
        if [ "$FAKE_SOURCE" = fail ]; then
            echo "E: Unable to find a source package for qt6-base" >&2
            exit 100
        fi ;;
esac
EOF
chmod +x "$fake/dpkg-query" "$fake/apt-get"
cat >"$tmp/etc/sources.list" <<'EOF'
# the main mirror
deb [signed-by=/usr/share/keyrings/k.gpg] http://deb.example/debian bookworm main
deb-src http://deb.example/debian bookworm main
EOF
echo "deb http://other.example/apt stable main" >"$tmp/etc/sources.list.d/other.list"
cat >"$tmp/etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://deb.example/debian
Suites: bookworm bookworm-updates
Components: main

types: deb
URIs: http://deb.example/debian-security
Suites: bookworm-security
Components: main
EOF
echo "Dir::Etc \"$tmp/etc/\";" >"$tmp/apt.conf"
lists_before=$(cd "$tmp/etc" && find . -type f -exec md5sum {} + | sort)

while IFS='|' read -r mode message; do
    log=$tmp/log-$mode
    mkdir -p "$log"
    rc=0
    env PATH="$fake:$PATH" APT_CONFIG="$tmp/apt.conf" FAKE_LOG="$log" FAKE_SOURCE=$mode \
        PREFIX="$tmp/qt-$mode" WORK="$tmp/work-$mode" JOBS=1 \
        "$source_dir/packaging/windows/build-qt.sh" >"$tmp/out" 2>"$tmp/err" || rc=$?
    [ "$rc" -ne 0 ] || fail "build-qt.sh, download $mode: exit 0"
    grep -qF -- "$message" "$tmp/err" || fail "build-qt.sh, download $mode: no \"$message\" in its errors"
    [ ! -e "$tmp/qt-$mode" ] || fail "build-qt.sh, download $mode: made a Qt"
    ! grep -q "Qt for MinGW-w64 in" "$tmp/out" "$tmp/err" || fail "build-qt.sh, download $mode: reported a Qt"
    [ ! -e "$tmp/work-$mode/qtbase-src.version" ] || fail "build-qt.sh, download $mode: marked the source as there"
    grep -q " source --download-only qt6-base=6.4.2+dfsg-10$" "$log/calls" ||
        fail "build-qt.sh, download $mode: did not ask for the installed version's source"
    given=$(cat "$log"/given/* 2>/dev/null || true)
    for entry in "deb-src [signed-by=/usr/share/keyrings/k.gpg] http://deb.example/debian bookworm main" \
        "deb-src http://other.example/apt stable main" "URIs: http://deb.example/debian-security"; do
        grep -qxF "$entry" <<<"$given" || fail "build-qt.sh, download $mode: no \"$entry\" in the lists given to apt"
    done
    [ "$(grep -c '^Types: deb-src$' <<<"$given")" = 2 ] && ! grep -qi '^types: deb$' <<<"$given" ||
        fail "build-qt.sh, download $mode: not every deb822 entry became deb-src"
done <<'CASES'
fail|build-qt.sh: failed while downloading Debian's source of qt6-base 6.4.2+dfsg-10
fail|E: Unable to find a source package for qt6-base
nothing|build-qt.sh: failed while unpacking qt6-base_6.4.2+dfsg-10.dsc
CASES
[ "$(cd "$tmp/etc" && find . -type f -exec md5sum {} + | sort)" = "$lists_before" ] ||
    { : >"$tmp/out"; : >"$tmp/err"; fail "build-qt.sh changed the system's source lists"; }

[ "$failures" = 0 ] || exit 1
echo "the Windows build's scripts, stopping early: passed"
