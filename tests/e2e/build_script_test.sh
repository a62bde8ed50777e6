#!/usr/bin/env bash
# scripts/build.sh on a copy of the source tree whose commands table lacks
# a column: the build fails, and what it prints names the table's row in
# the generator's own line "vlgen: <table>:<line>: <fault>", before make's
# lines. The build runs only the generators and what they need (its
# target webvl_core stops at the first table fault), bounded in time.
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/checklib.sh"

mkdir "$work/src"
tar -C "$root" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
table=$work/src/tclinterface/commands.tbl
header=$(grep -n -m 1 -P '^name\tparams\tresult\toperation$' "$table" | cut -d: -f1)
sed -i "${header}s/\toperation\$/\top/" "$table"
row=$(awk -v h="$header" 'NR > h && $0 !~ /^#/ && NF { print NR; exit }' "$table")

WEBVL_JOBS=2 timeout 300 "$work/src/scripts/build.sh" "$work/build" --target webvl_core \
    >"$work/out.txt" 2>"$work/err.txt"
check "the build fails" 1 "$?"
check "its one line" "building $work/build ... failed" "$(cat "$work/out.txt")"
check "the generator's line first" "vlgen: commands.tbl:$row: [generic] has no column 'operation'" \
    "$(head -n 1 "$work/err.txt")"
check "the log named last" "build: see $work/build/build.log" "$(tail -n 1 "$work/err.txt")"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
