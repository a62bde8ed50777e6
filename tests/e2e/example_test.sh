#!/usr/bin/env bash
# Runs the bundled example through the real executable under xvfb-run, as
# scripts/run-example.sh does: a copy of the executable beside the
# example's scripts. Checks that it runs cleanly, makes a picture of every
# view that has one under docs/ (and no other), and generates the shop's
# site: its file list, and every PHP file passes php -l.
# Usage: example_test.sh EXE EXAMPLE-DIR DOCS-DIR
set -u
exe=$1
example=$2
docs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/webvl"
cp "$example"/* "$work/"
# In a sanitizer build: the font library's own caches are no leak of ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/system_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
passed=0 failed=0
check() { # name expected actual
    if [ "$2" = "$3" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL $1: expected <$2>, got <$3>"; fi
}

(cd "$work" && timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" ./webvl >out.txt 2>err.txt)
check "exit status" 0 "$?"
check "nothing on the error stream" "" "$(cat "$work/err.txt")"
out=$work/out.txt

# Pictures: one per view of docs/, each a non-empty PNG, and no other.
wanted=$(cd "$docs" && ls *.png 2>/dev/null | sort | tr '\n' ' ')
made=$(cd "$work/pictures" 2>/dev/null && ls *.png 2>/dev/null | sort | tr '\n' ' ')
check "a picture of every view in docs/, no other" "$wanted" "$made"
for png in $wanted; do
    view=${png%.png}
    check "$png is a non-empty PNG" "PNG" "$(head -c 4 "$work/pictures/$png" 2>/dev/null | tail -c 3)"
    check "$view is reported" 1 "$(grep -c "^$view: [0-9]* canvas items (.*), pictures/$png\$" "$out")"
done
check "rootView draws every kind of item" "image line oval polygon rectangle text" \
    "$(sed -n 's/^rootView: [0-9]* canvas items (\(.*\)), .*/\1/p' "$out")"

# The generated site.
files=$(cd "$work/site" 2>/dev/null && ls | tr '\n' ' ')
check "the site's files" "GlobalFrame.php account.php articles.php connect.php dbinit.php error.php globals.php \
home.php logo.png navigationbar.php order.php placeOrder.php shop.css shop.dat thanks.php " "$files"
check "the site is reported" "codeGen: 15 files in site/" "$(grep '^codeGen:' "$out")"
for f in "$work"/site/*.php; do
    [ -e "$f" ] || continue
    check "php -l $(basename "$f")" "No syntax errors detected in $f" "$(php -l "$f" 2>&1)"
done
check "the logo is a PNG" "PNG" "$(head -c 4 "$work/site/logo.png" 2>/dev/null | tail -c 3)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
