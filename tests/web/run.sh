#!/usr/bin/env bash
# Walks the browser edition built in BUILD_DIR (default build-web) in Debian's headless Chromium:
# puppeteer-core from npm, installed into BUILD_DIR/node. Screenshots in BUILD_DIR/shots.
#   tests/web/run.sh [walk|bench]   (bench: bench/web/run.mjs, the start-up figures)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
BUILD_DIR=$(realpath -m "${BUILD_DIR:-$root/build-web}")
what=${1:-walk}
source "$root/scripts/deps.sh"
ensure_packages chromium nodejs
# Debian's npm; a nodejs from elsewhere brings its own.
command -v npm >/dev/null || ensure_packages npm
if [ ! -f "$BUILD_DIR/dist/index.html" ]; then
    echo "$0: no page in $BUILD_DIR/dist (packaging/web/build.sh makes it)" >&2
    exit 1
fi
node_dir=$BUILD_DIR/node
mkdir -p "$node_dir"
if ! cmp -s "$here/package.json" "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    cp "$here/package.json" "$node_dir/package.json"
    # npm's cache too stays in the build folder.
    (cd "$node_dir" && npm_config_cache="$node_dir/npm-cache" npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi
export VRES_NODE_MODULES=$node_dir
case $what in
    walk)
        rm -rf "$BUILD_DIR/shots"
        timeout 600 node "$here/walk.mjs" "$BUILD_DIR/dist" "$BUILD_DIR/page-files/Μαθήματα" "$BUILD_DIR/shots" ;;
    bench)
        timeout 900 node "$root/bench/web/run.mjs" "$BUILD_DIR/dist" "$BUILD_DIR/bare" "${RUNS:-7}" ;;
    *) echo "usage: $0 [walk|bench]" >&2; exit 2 ;;
esac
