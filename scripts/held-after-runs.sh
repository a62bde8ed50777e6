#!/usr/bin/env bash
# What a view run or a code-generator run leaves held after it, found by
# valgrind's memcheck in a build with WEBVL_PLAIN_ALLOC and no sanitizer:
#   scripts/held-after-runs.sh BUILD_DIR [RUNS] [OUT_DIR]
# e.g. after scripts/build.sh build-plain -DCMAKE_BUILD_TYPE=RelWithDebInfo
# -DWEBVL_PLAIN_ALLOC=ON -DWEBVL_BENCH=OFF. Every view's repeated-runs test
# and the generator's rich site, RUNS runs each (default 1; compare with 3):
# the blocks added over the runs, summed by what holds them
# (scripts/held_after_runs.py), one case after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
runs=${2:-1}
out=${3:-$(mktemp -d)}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
mkdir -p "$out"
for test in tests/views/*/repeated_runs.test.tcl codeGen; do
    name=$(basename "$(dirname "$test")")
    [ "$test" = codeGen ] && name=codeGen
    mkdir -p "$out/$name"
    (cd "$out/$name" && valgrind --tool=memcheck --vgdb=yes --num-callers=30 --log-file=valgrind.log \
        "$build/tests/vltest" "$OLDPWD/scripts/held_after_runs.tcl" \
        "$([ "$test" = codeGen ] && echo codeGen || echo "$OLDPWD/$test")" "$runs" "$out/$name" > cases.txt)
    grep ': /' "$out/$name/cases.txt" | while read -r line; do
        echo "${line%%: /*}"
        python3 scripts/held_after_runs.py "/${line#*: /}" | tail -n +2
    done
done
