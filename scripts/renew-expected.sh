#!/usr/bin/env bash
# Renews what the code generator's tests compare byte for byte, after a
# change of codegen/templates.tbl: the templates' listing
# (tests/codegen/templates_listing.txt, written by the test
# TemplateTest.EveryTemplatePrintsItsListing) and the sites of
# tests/codegen/expected/ (tests/codegen/renew_expected.tcl). It builds the
# two test programs in build/ first (WEBVL_JOBS jobs at once, as
# scripts/build.sh), and leaves the review to git diff. Where the listing's
# test still fails on what it wrote (the count of templates it pins), it
# renews the sites all the same, then shows that failure and exits 1. Its
# last list is git status against HEAD: the files it changed, and those
# changed before it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
for target in test_codegen vltest; do
    scripts/build.sh build --target "$target" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVL_WERROR=ON
done
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
# As the tests run: in C.UTF-8, without the caller's SITE_KEY.
export LC_ALL=C.UTF-8
unset SITE_KEY
listing=ok
if ! WEBVL_WRITE_LISTING=$root/tests/codegen/templates_listing.txt build/tests/test_codegen \
        --gtest_filter=TemplateTest.EveryTemplatePrintsItsListing >"$run/listing.log" 2>&1; then
    listing=failed
fi
echo "tests/codegen/templates_listing.txt written"
(cd "$run" && "$root/build/tests/vltest" "$root/tests/codegen/renew_expected.tcl") | grep -v '^0 passed, 0 failed$'
echo "changed against HEAD (review with git diff):"
git status --short -- tests/codegen/templates_listing.txt tests/codegen/expected
if [ "$listing" = failed ]; then
    sed -n '/Failure/,/^\[  FAILED  \]/p' "$run/listing.log" | head -20 >&2
    echo "renew-expected: the listing and the sites are written, but the listing's test fails on them (above)" >&2
    exit 1
fi
