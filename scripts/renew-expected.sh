#!/usr/bin/env bash
# Renews what the code generator's tests compare byte for byte, after a
# change of codegen/templates.tbl: the templates' listing
# (tests/codegen/templates_listing.txt, written by the test
# TemplateTest.EveryTemplatePrintsItsListing) and the sites of
# tests/codegen/expected/ (tests/codegen/renew_expected.tcl). It builds the
# two test programs in build/ first and leaves the review to git diff.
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
if ! WEBVL_WRITE_LISTING=$root/tests/codegen/templates_listing.txt build/tests/test_codegen \
        --gtest_filter=TemplateTest.EveryTemplatePrintsItsListing >"$run/listing.log" 2>&1; then
    cat "$run/listing.log" >&2
    echo "renew-expected: the listing is written, but the test fails on it (above)" >&2
    exit 1
fi
echo "tests/codegen/templates_listing.txt written"
(cd "$run" && "$root/build/tests/vltest" "$root/tests/codegen/renew_expected.tcl") | grep -v '^0 passed, 0 failed$'
echo "changed (review with git diff):"
git status --short -- tests/codegen/templates_listing.txt tests/codegen/expected
