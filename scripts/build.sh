#!/usr/bin/env bash
# Configures and builds one configuration:
#   build.sh DIR [--target NAME] [cmake options...]
# (all of it, or only NAME and what it needs). Prints one line; cmake's and
# the compiler's output go to DIR/build.log, whose errors and name are
# printed when the build fails: first the generator's own lines
# ("vlgen: <table>:<line>: <fault>"), then the compiler's and make's. WEBVL_JOBS sets the number of parallel jobs
# (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
target=()
if [ "${1:-}" = --target ]; then
    target=(--target "$2"); shift 2
fi
mkdir -p "$dir"
log=$dir/build.log
printf 'building %s ... ' "$dir"
start=$SECONDS
if cmake -S . -B "$dir" "$@" >"$log" 2>&1 && cmake --build "$dir" "${target[@]}" -j"${WEBVL_JOBS:-$(nproc)}" >>"$log" 2>&1; then
    echo "done ($((SECONDS - start)) s)"
else
    echo failed
    grep -E -m 20 '^vlgen: ' "$log" >&2 || true
    grep -E -m 20 'error|Error' "$log" | grep -v -E '^vlgen: ' >&2 || true
    echo "build: see $log" >&2
    exit 1
fi
