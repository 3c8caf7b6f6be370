#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages first.
#   BUILD_DIR=...   build folder (default: build)
#   QUICK=1         skip the sanitizer build
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages cmake ninja-build g++ qt6-base-dev fonts-dejavu-core fonts-liberation python3

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --parallel "$JOBS"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS"
