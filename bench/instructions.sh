#!/usr/bin/env bash
# Instructions of benchmarks' measured work against their floor, counted by
# callgrind, which does not depend on the machine's load. Each benchmark the
# filter selects runs alone in its own process under callgrind; the
# inclusive counts of bench::countedRun (the work) and bench::countedFloorRun
# (its floor) over all its iterations give the ratio. A benchmark with a
# line not to cross (its counter instructions_line) gets the line and
# "holds" or "CROSSED"; the script fails when a line is crossed.
#   bench/instructions.sh [FILTER] [BUILD_DIR]
# WEBVL_JOBS benchmarks run at once (default: the number of cores).
# FILTER is a Google Benchmark filter; the default selects every case with
# a documented figure (docs/performance.md): the views, the dialogs, the
# generator and the ::c commands, without the 100 000-element cases, which
# report their memory.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-'AgainstItsCalls/(100|200|1000|2000|10000)/|AgainstTheirCalls/|CodeGenSite/(1000|2000|10000)/|GetParent'}
bin=${2:-build}/bench/webvl_bench
jobs=${WEBVL_JOBS:-$(nproc)}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
[ -x "$bin" ] || { echo "no $bin: build the benchmarks first" >&2; exit 1; }
# callgrind counts each byte a `rep movsb` moves as one instruction, and
# glibc's memcpy takes that form from 2 kB on, so a long fixed text of a
# page would count as if copied a byte at a time. Raising glibc's threshold
# keeps the vector copy, whose count follows the clock.
export GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.cpu.x86_rep_movsb_threshold=0x1000000
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# inclusive FILE FUNCTION: the function's inclusive instructions in the
# callgrind output FILE.
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
        awk -v f="$2" '!n && index($0, f "(") { gsub(",", "", $1); print $1; n = 1 }'
}
# measure NAME DIR: runs benchmark NAME alone under callgrind with its files
# in DIR; writes its row to DIR/row and a crossed line or a failure to
# DIR/crossed.
measure() {
    local name=$1 dir=$2 pattern work floor ratio line verdict=
    mkdir -p "$dir"
    pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    if ! valgrind --tool=callgrind --callgrind-out-file="$dir/cg" \
        "$bin" --benchmark_filter="$pattern" --benchmark_min_time=0.01 \
        --benchmark_out="$dir/json" --benchmark_out_format=json </dev/null >"$dir/log" 2>&1; then
        printf '%-48s failed\n' "$name" >"$dir/row"
        touch "$dir/crossed"
        return
    fi
    work=$(inclusive "$dir/cg" bench::countedRun)
    floor=$(inclusive "$dir/cg" bench::countedFloorRun)
    [ -n "$work" ] && [ -n "$floor" ] || return 0  # counts nothing
    ratio=$(awk -v a="$work" -v b="$floor" 'BEGIN { printf "%.3f", a / b }')
    line=$(sed -n 's/^ *"instructions_line": *\([0-9.eE+-]*\),*$/\1/p' "$dir/json" | head -n 1)
    if [ -n "$line" ]; then
        verdict=$(awk -v a="$work" -v b="$floor" -v l="$line" \
            'BEGIN { printf "%7.3f %s", l, (a / b <= l ? "holds" : "CROSSED") }')
        case $verdict in *CROSSED) touch "$dir/crossed" ;; esac
    fi
    printf '%-48s %16s %16s %7s %s\n' "$name" "$work" "$floor" "$ratio" "$verdict" >"$dir/row"
}
mapfile -t names < <("$bin" --benchmark_list_tests --benchmark_filter="$filter")
# Up to $jobs benchmarks at once (the counts are each process's own); the
# rows are printed in the list's order once all have run.
running=0
for i in "${!names[@]}"; do
    if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
    measure "${names[$i]}" "$out/$i" &
    running=$((running + 1))
done
wait || true
status=0
printf '%-48s %16s %16s %7s %7s\n' benchmark instructions floor ratio line
for i in "${!names[@]}"; do
    if [ -e "$out/$i/row" ]; then cat "$out/$i/row"; fi
    if [ -e "$out/$i/crossed" ]; then status=1; fi
done
exit "$status"
