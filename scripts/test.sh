#!/usr/bin/env bash
# The whole test suite: installs what the tests need and is missing
# (install-deps.sh tests), then builds and tests the
# normal configuration (build/) and the sanitizer configuration
# (build-asan/, allocating plainly so that the sanitizer sees every block's
# end), warnings as errors in both. Prints a few lines per
# configuration; ctest's output goes to DIR/ctest.log, whose failures and
# name are printed when a test fails, and every test's skip lines to
# DIR/skips.log (scripts/skips.sh). Both configurations are built and
# tested even when the first fails; the exit status is 1 when either
# failed. WEBVL_JOBS sets the number of parallel jobs (default: the number
# of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh tests
jobs=${WEBVL_JOBS:-$(nproc)}
# tests DIR [ctest environment...]: runs ctest in DIR, prints its summary
# and writes its skip lines.
tests() {
    local dir=$1; shift
    local log=$dir/ctest.log passed=1
    printf 'testing %s ... ' "$dir"
    (cd "$dir" && env "$@" ctest --output-on-failure -j"$jobs") >"$log" 2>&1 || passed=0
    scripts/skips.sh "$dir"
    if [ $passed -eq 1 ]; then
        grep -E 'tests passed|Total Test time' "$log" | tr -s ' ' | paste -sd ';' - | sed 's/;/; /'
    else
        echo failed
        sed -n '/tests passed\|The following tests FAILED/,$p' "$log"
        echo "tests: see $log" >&2
        return 1
    fi
}
# configuration DIR CTEST-ENVIRONMENT CMAKE-OPTIONS...: builds DIR, then
# tests it; a failure of either sets status to 1. No skip lines are left
# of an earlier run where the build fails.
status=0
configuration() {
    local dir=$1 environment=$2; shift 2
    rm -f "$dir/skips.log"
    scripts/build.sh "$dir" "$@" && tests "$dir" ${environment:+"$environment"} || status=1
}
configuration build "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVL_WERROR=ON
configuration build-asan UBSAN_OPTIONS=print_stacktrace=1 -DCMAKE_BUILD_TYPE=Debug -DWEBVL_SANITIZE=ON \
    -DWEBVL_PLAIN_ALLOC=ON -DWEBVL_BENCH=OFF -DWEBVL_WERROR=ON
exit $status
