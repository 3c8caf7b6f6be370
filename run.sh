#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds into build/ and starts the
# program on the shipped sample lessons. Needs a graphical display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display. Start it from a desktop session, or headless with: xvfb-run -a ./run.sh" >&2
    exit 1
fi

# The X11 platform plugin and the JPEG reader come with qt6-base-dev's own
# dependencies; a Wayland session without X11 needs Qt's Wayland plugin.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev fonts-dejavu-core fonts-liberation python3)
if [ -z "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ]; then
    packages+=(qt6-wayland)
fi
ensure_packages "${packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRES_REQUIRE_MULTIMEDIA=ON >/dev/null
cmake --build build --parallel "${JOBS:-$(nproc)}" --target vres-to-lathos

# The lesson folder is the current folder, so the chooser opens on it.
cd lessons
exec ../build/vres-to-lathos
