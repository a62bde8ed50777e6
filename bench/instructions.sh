#!/usr/bin/env bash
# Instructions of benchmarks' measured work against their floor, counted by
# callgrind, which does not depend on the machine's load. Each benchmark the
# filter selects runs alone in its own process under callgrind; the
# inclusive counts of bench::countedRun (the work) and bench::countedFloorRun
# (its floor) over all its iterations give the ratio.
#   bench/instructions.sh [FILTER] [BUILD_DIR]
# FILTER is a Google Benchmark filter (default: every benchmark that counts).
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-.}
bin=${2:-build}/bench/webvl_bench
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
[ -x "$bin" ] || { echo "no $bin: build the benchmarks first" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# inclusive FUNCTION: the function's inclusive instructions in the last run.
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$out/cg" 2>/dev/null |
        awk -v f="$1" '!n && index($0, f "(") { gsub(",", "", $1); print $1; n = 1 }'
}
printf '%-48s %16s %16s %7s\n' benchmark instructions floor ratio
"$bin" --benchmark_list_tests --benchmark_filter="$filter" | while read -r name; do
    pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    if ! valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
        "$bin" --benchmark_filter="$pattern" --benchmark_min_time=0.01 </dev/null >"$out/log" 2>&1; then
        printf '%-48s failed\n' "$name"
        continue
    fi
    work=$(inclusive bench::countedRun)
    floor=$(inclusive bench::countedFloorRun)
    [ -n "$work" ] && [ -n "$floor" ] || continue  # counts nothing
    printf '%-48s %16s %16s %7.3f\n' "$name" "$work" "$floor" "$(awk -v a="$work" -v b="$floor" 'BEGIN { print a / b }')"
done
