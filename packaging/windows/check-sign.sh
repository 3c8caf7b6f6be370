#!/usr/bin/env bash
# Checks the signing of build.sh --sign with a certificate made for the check:
#   check-sign.sh WORK FILE.exe...
# Copies of the files are signed by sign.sh with a fresh self-signed code-signing certificate and
# verified by osslsigncode against it; a copy changed after signing must fail the verification.
set -euo pipefail
work=$(realpath -m "$1"); shift
here=$(dirname "$(realpath "$0")")
fail() { echo "check-sign: $*" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Βρες το λάθος, δοκιμή/O=Δοκιμή" -utf8 \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null || fail "openssl made no certificate"
for f in "$@"; do
    copy=$work/$(basename "$f")
    cp "$f" "$copy"
    SIGN_CERT=$work/cert.pem SIGN_KEY=$work/key.pem "$here/sign.sh" "$copy"
    osslsigncode verify -CAfile "$work/cert.pem" -in "$copy" >"$copy.verify" 2>&1 \
        || fail "$(basename "$f"): the signature does not verify: $(tail -3 "$copy.verify")"
    grep -q "Signature verification: ok" "$copy.verify" || fail "$(basename "$f"): no good signature: $(tail -3 "$copy.verify")"
    # The signature covers the file: one byte changed fails it.
    python3 - "$copy" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[1024] ^= 0xFF
open(path + ".changed", "wb").write(data)
PY
    if osslsigncode verify -CAfile "$work/cert.pem" -in "$copy.changed" >/dev/null 2>&1; then
        fail "$(basename "$f"): a changed file still verifies"
    fi
    echo "signed and verified: $(basename "$f")"
done
