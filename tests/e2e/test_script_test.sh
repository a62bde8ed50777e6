#!/usr/bin/env bash
# scripts/test.sh in a copy of its scripts whose install step does nothing
# and whose build configures a small project of stand-in tests in each
# build folder: ctest runs them, and each folder's skips.log holds every
# test's skip lines after its name (those of a failing test too, GoogleTest's
# with their message, a nested test's, one the sanitizer's environment
# alone prints), and no line that only holds the word, as a failed check's
# may. A second run rewrites the file, and a build that fails leaves none.
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/checklib.sh"

src=$work/src
mkdir -p "$src/scripts" "$src/project"
cp "$root/scripts/test.sh" "$root/scripts/skips.sh" "$src/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$src/scripts/install-deps.sh"
# build.sh DIR OPTIONS...: the stand-in project configured in DIR; it
# fails where $work/broken exists.
cat >"$src/scripts/build.sh" <<EOF
#!/bin/sh
test ! -e "$work/broken" && cmake -S "$src/project" -B "\$1" >/dev/null
EOF
chmod +x "$src/scripts/"*.sh
# Each stand-in test prints the lines of its case; "again" is the one that
# skips nothing on the second run.
cat >"$src/project/out.sh" <<EOF
#!/bin/sh
case \$1 in
plain) echo 'one check passed'; echo 'skipped: the runs as root: the test does not run as root'
    echo 'skipped: the second cause (its words)' ;;
nested) echo 'inner.test.tcl: skipped: the inner cause' ;;
named) echo 'skipped large: resident memory is the sanitizer'"'"'s' ;;
sanitizer) [ -n "\${UBSAN_OPTIONS:-}" ] && echo 'skipped: in the sanitizer'"'"'s build only' ; exit 0 ;;
words) echo '3 cases, none skipped: all ran'; echo 'FAIL x (a.tcl:3): expected <skipped: no>, got <1>'
    echo 'inner.test.tcl:3: skipped: a line of a check'; echo 't.plain: skipped: a line of a check' ;;
fails) echo 'skipped: before the failure'; exit 1 ;;
again) [ -e "$work/second" ] || echo 'skipped: the first run only' ;;
gtest) printf '%s\n' '[ RUN      ] Pool.Reuse' 'x_test.cpp:30: Skipped' 'plain allocation keeps no nodes' \\
    '[  SKIPPED ] Pool.Reuse (0 ms)' '[ RUN      ] Pool.Bare' 'x_test.cpp:40: Skipped' '' \\
    '[  SKIPPED ] Pool.Bare (0 ms)' '[  SKIPPED ] 2 tests, listed below:' '[  SKIPPED ] Pool.Reuse' ;;
esac
EOF
{
    echo 'cmake_minimum_required(VERSION 3.13)'
    echo 'project(standins NONE)'
    echo 'enable_testing()'
    for t in plain nested named sanitizer words fails again gtest; do
        echo "add_test(NAME t.$t COMMAND sh \${CMAKE_CURRENT_SOURCE_DIR}/out.sh $t)"
    done
} >"$src/project/CMakeLists.txt"

WEBVL_JOBS=2 timeout 120 env -u UBSAN_OPTIONS "$src/scripts/test.sh" >"$work/out.txt" 2>&1
check "the run fails, a test failing" 1 "$?"
both="t.again: skipped: the first run only
t.fails: skipped: before the failure
t.gtest: skipped Pool.Reuse: plain allocation keeps no nodes
t.gtest: skipped Pool.Bare
t.named: skipped large: resident memory is the sanitizer's
t.nested: inner.test.tcl: skipped: the inner cause
t.plain: skipped: the runs as root: the test does not run as root
t.plain: skipped: the second cause (its words)"
check "build/skips.log: every test's skip lines" "$both" "$(cat "$src/build/skips.log" 2>&1)"
check "build-asan/skips.log: those and the sanitizer's" "$(printf '%s\n' "$both" |
    sed '/^t.plain: skipped: the second/a t.sanitizer: skipped: in the sanitizer'"'"'s build only')" \
    "$(cat "$src/build-asan/skips.log" 2>&1)"

touch "$work/second"
WEBVL_JOBS=2 timeout 120 env -u UBSAN_OPTIONS "$src/scripts/test.sh" >/dev/null 2>&1
check "a second run: its own skip lines" "$(printf '%s\n' "$both" | sed 1d)" "$(cat "$src/build/skips.log" 2>&1)"
touch "$work/broken"
WEBVL_JOBS=2 timeout 120 env -u UBSAN_OPTIONS "$src/scripts/test.sh" >/dev/null 2>&1
check "a failed build: no skip lines left" "no no" \
    "$(for d in build build-asan; do [ -e "$src/$d/skips.log" ] && echo yes || echo no; done | paste -sd ' ' -)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
