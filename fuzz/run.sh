#!/usr/bin/env bash
# Builds the lesson-reader fuzz targets with clang++ and runs each for the given
# number of seconds on a copy of its seed corpus. Exits non-zero on any crash,
# leak, timeout or memory blow-up.
#   fuzz/run.sh SECONDS
#   BUILD_DIR=...   build folder, relative to the repo root (default: build-fuzz)
set -euo pipefail

usage() {
    echo "usage: $0 SECONDS" >&2
    exit 2
}
[ $# -eq 1 ] || usage
seconds=$1
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
source scripts/deps.sh
ensure_packages cmake ninja-build qt6-base-dev

# The clang that is there, else the distribution's default one; then the
# libFuzzer runtime of that clang's own version (Debian 12: 14, Debian 13:
# 19, Ubuntu 24.04: 18), unless it links a fuzzer already.
find_clang() {
    command -v clang++ || find /usr/bin -maxdepth 1 -name 'clang++-[0-9]*' 2>/dev/null | sort -V | tail -n 1
}
cxx=$(find_clang)
if [ -z "$cxx" ]; then
    ensure_packages clang
    cxx=$(find_clang)
fi
if [ -z "$cxx" ]; then
    echo "clang++ not found, even after installing clang" >&2
    exit 1
fi
links_fuzzer() {
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
        "$cxx" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - >/dev/null 2>&1
}
if ! links_fuzzer; then
    major=$("$cxx" -dumpversion | cut -d. -f1)
    ensure_packages "libclang-rt-$major-dev"
    if ! links_fuzzer; then
        echo "$cxx ($major) cannot link a libFuzzer target even with libclang-rt-$major-dev" >&2
        exit 1
    fi
fi

build=${BUILD_DIR:-build-fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Prints "name: N runs, N/s, cov N, ft N, corpus N inputs, peak N MB" from a libFuzzer log;
# "?" for what a failed run did not report.
summary() {
    awk -v name="$1" '
        /^stat::number_of_executed_units:/ { runs = $2 }
        /^stat::average_exec_per_sec:/ { speed = $2 }
        /^stat::peak_rss_mb:/ { rss = $2 }
        / cov: / {
            for (i = 1; i < NF; ++i) {
                if ($i == "cov:") cov = $(i + 1)
                if ($i == "ft:") ft = $(i + 1)
                if ($i == "corp:") { corp = $(i + 1); sub(/\/.*/, "", corp) }
            }
        }
        function v(x) { return x == "" ? "?" : x }
        END {
            printf "%s: %s runs, %s/s, cov %s, ft %s, corpus %s inputs, peak %s MB\n",
                name, v(runs), v(speed), v(cov), v(ft), v(corp), v(rss)
        }' "$2"
}

status=0
for name in tajh kanones; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    log="$build/fuzz_$name.log"
    # The committed seeds go into the working corpus, which keeps what earlier runs found.
    mkdir -p "$corpus" "$artifacts"
    cp -f fuzz/corpus/$name/* "$corpus/"
    if "$build/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1048576 \
        -timeout=10 -print_final_stats=1 -dict=fuzz/lesson.dict \
        -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1; then
        summary "fuzz_$name" "$log"
    else
        status=1
        summary "fuzz_$name" "$log"
        echo "fuzz_$name FAILED; the end of $log:" >&2
        tail -n 40 "$log" >&2
        echo "inputs that failed are in $artifacts/" >&2
    fi
done
exit $status
