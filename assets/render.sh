#!/usr/bin/env bash
# Renders the pictures and the program icon from their SVG sources.
# Run from anywhere: all paths are relative to this script's folder.
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

# Install a Debian package when the command it provides is missing.
need() {
    local cmd=$1 pkg=$2
    if ! command -v "$cmd" >/dev/null 2>&1; then
        echo "render.sh: $cmd not found, installing $pkg" >&2
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
        $sudo apt-get update
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$pkg"
    fi
}
need rsvg-convert librsvg2-bin
need convert imagemagick
need fc-list fontconfig
# The start picture's chalk writing uses the DejaVu Sans font.
fonts=$(fc-list : family)
if ! grep -q "DejaVu Sans" <<<"$fonts"; then
    sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y fonts-dejavu-core
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# picture NAME WIDTH HEIGHT BACKGROUND: NAME.svg -> NAME.jpg (no alpha, quality 92)
picture() {
    local name=$1 w=$2 h=$3 bg=$4
    rsvg-convert -w "$w" -h "$h" -o "$tmp/$name.png" "$name.svg"
    convert "$tmp/$name.png" -background "$bg" -alpha remove -alpha off \
        -strip -quality 92 "$name.jpg"
    echo "$name.jpg  ${w}x${h}"
}

# Feedback pictures: shown at 201x225, rendered at 2x.
picture eikona_sosto  402 450 '#CDEBFF'
picture eikona_lathos 402 450 '#CDEBFF'
# Start picture: shown at 465x472, rendered at 2x.
picture arxikh        930 944 '#FFF4D6'

# Program icon: square PNGs with a transparent background.
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" -o "icon/vres-to-lathos-$size.png" icon/vres-to-lathos.svg
    echo "icon/vres-to-lathos-$size.png  ${size}x${size}"
done

# The Windows icon: the same sizes in one .ico (32-bit bitmaps, the 256-pixel one as PNG).
convert icon/vres-to-lathos-{16,24,32,48,64,128,256}.png icon/vres-to-lathos.ico
echo "icon/vres-to-lathos.ico  16 to 256"

# The lesson editor's icon: the window's 64-pixel PNG and the Windows icon.
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" -o "$tmp/epimeleia-$size.png" icon/vres-to-lathos-epimeleia.svg
done
cp "$tmp/epimeleia-64.png" icon/vres-to-lathos-epimeleia-64.png
convert "$tmp"/epimeleia-{16,24,32,48,64,128,256}.png icon/vres-to-lathos-epimeleia.ico
echo "icon/vres-to-lathos-epimeleia.ico  16 to 256, icon/vres-to-lathos-epimeleia-64.png"
