#!/usr/bin/env bash
# scripts/deps.sh for a user who is not root and has no sudo: it names the
# missing packages and the command to run as root, and fails; with nothing
# missing it says nothing. Run as root, the user is nobody.
#   test_deps.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# A PATH of only what deps.sh needs: no sudo in it. The script is copied
# beside them, as nobody may not enter the checkout (a private folder).
tools=$(mktemp -d /tmp/vres-deps.XXXXXX)
trap 'rm -rf "$tools"' EXIT
chmod 755 "$tools"
for tool in bash dpkg-query grep id; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done
cp "$source_dir/scripts/deps.sh" "$tools/deps.sh"
chmod 644 "$tools/deps.sh"
if ! "${as_user[@]}" "$tools/bash" -c 'test -r "$0"' "$tools/deps.sh"; then
    echo "SKIP: nobody cannot read $tools (a /tmp closed to other users)"
    exit 77
fi
run() {
    "${as_user[@]}" env -i PATH="$tools" bash -c 'source "$0/deps.sh"; ensure_packages "$@"' \
        "$tools" "$@" >"$tools/out" 2>"$tools/err"
}

fail() {
    echo "FAIL: $*" >&2
    echo "--- stdout:" >&2; cat "$tools/out" >&2
    echo "--- stderr:" >&2; cat "$tools/err" >&2
    exit 1
}

status=0
run bash vres-no-such-package-1 dpkg vres-no-such-package-2 || status=$?
[ "$status" -eq 1 ] || fail "exit $status with packages missing, not 1"
[ ! -s "$tools/out" ] || fail "printed on stdout"
grep -qx "Missing Debian packages: vres-no-such-package-1 vres-no-such-package-2" "$tools/err" ||
    fail "does not name exactly the missing packages"
grep -qx "    apt-get update && apt-get install -y --no-install-recommends vres-no-such-package-1 vres-no-such-package-2" \
    "$tools/err" || fail "does not give the command to run as root"
! grep -q "command not found" "$tools/err" || fail "ran a command that is not there"

status=0
run bash dpkg || status=$?
[ "$status" -eq 0 ] || fail "exit $status with nothing missing"
[ ! -s "$tools/out" ] && [ ! -s "$tools/err" ] || fail "printed something with nothing missing"
echo "deps.sh without root or sudo: passed"
