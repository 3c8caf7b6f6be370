#!/usr/bin/env bash
# Signs Windows programs in place with osslsigncode (Authenticode, SHA-256):
#   SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_PASSWORD=…] [SIGN_TIMESTAMP=URL] sign.sh FILE.exe...
# SIGN_CERT is the certificate (PEM, or DER/SPC, with its chain); SIGN_KEY the private key (PEM or DER);
# SIGN_TIMESTAMP an RFC 3161 time-stamping server, so that the signature outlives the certificate.
set -euo pipefail
: "${SIGN_CERT:?no certificate (SIGN_CERT)}" "${SIGN_KEY:?no private key (SIGN_KEY)}"
for f in "$@"; do
    osslsigncode sign -certs "$SIGN_CERT" -key "$SIGN_KEY" ${SIGN_PASSWORD:+-pass "$SIGN_PASSWORD"} \
        -h sha256 -n "Βρες το λάθος" ${SIGN_TIMESTAMP:+-ts "$SIGN_TIMESTAMP"} \
        -in "$f" -out "$f.signed" >/dev/null
    mv -f "$f.signed" "$f"
done
