#!/usr/bin/env bash
# Writes the skip lines of ctest's last run in the build folder DIR into
# DIR/skips.log, each after its test's name ("NAME: skipped: why"). ctest
# keeps every test's output in DIR/Testing/Temporary/LastTest.log, and its
# own log only the failures'. A skip line is one a test prints starting
# "skipped", or a nested test's file and then that ("x.test.tcl: skipped:
# ..."), or GoogleTest's "[  SKIPPED ] Suite.Case" with the message its
# GTEST_SKIP gave. The tests in the order of their names, each one's lines
# in its order. No run, no file: an empty one.
# Usage: skips.sh DIR
set -euo pipefail
dir=$1
log=$dir/Testing/Temporary/LastTest.log
if [ ! -f "$log" ]; then
    : >"$dir/skips.log"
    exit 0
fi
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; output = 0; next }
    /^Output:$/ { output = 1; next }
    /^<end of output>$/ { output = 0; next }
    !output { next }
    /^([^ :]+\.(tcl|sh): )?skipped[ :]/ { print name ": " $0; next }
    /: Skipped$/ { why = ""; message = 1; next }
    message { message = 0; if (NF && !/^\[  SKIPPED \]/) { why = $0; next } }
    /^\[  SKIPPED \] [^ ]+ \(/ { print name ": skipped " $4 (why == "" ? "" : ": " why); why = "" }
' "$log" | LC_ALL=C sort -s -t: -k1,1 >"$dir/skips.log"
