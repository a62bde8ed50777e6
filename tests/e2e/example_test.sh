#!/usr/bin/env bash
# Runs the bundled example through the real executable under xvfb-run, as
# scripts/run-example.sh does: a copy of the executable beside the
# example's main.tcl. Checks that it runs, prints the model and the root
# view's canvas items, and writes the canvas as PostScript; then the same for
# the database view.
set -u
exe=$1
example=$2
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

(cd "$work" && timeout 120 xvfb-run -a ./webvl >out.txt 2>err.txt)
check "exit status" 0 "$?"
# The sanitizer build notes once that views run on a stack of their own.
check "nothing on the error stream" "" "$(grep -v "ASan doesn't fully support makecontext/swapcontext" "$work/err.txt")"
out=$work/out.txt
check "the model's tree comes first" "Root" "$(sed -n 1p "$out")"
count=$(sed -n 's/^root view: \([0-9]*\) canvas items$/\1/p' "$out")
items=$(sed -n '/^root view: /,/^canvas saved as webshop/p' "$out" | sed '1d;$d')
check "the item list has as many lines as the canvas has items" "${count:-none}" "$(printf '%s\n' "$items" | grep -c .)"
check "the first item is the root's white rectangle at (10, 10)" "rectangle 10 10" \
    "$(printf '%s\n' "$items" | head -1 | awk '{print $1, $2, $3}')"
kinds=$(printf '%s\n' "$items" | awk '{print $1}' | sort -u | tr '\n' ' ')
check "item kinds" "image line oval rectangle text " "$kinds"
check "the four icons' images" 4 "$(printf '%s\n' "$items" | grep -c '^ *image ')"
check "the PostScript is reported" "canvas saved as webshop.ps" "$(grep -x 'canvas saved as webshop.ps' "$out")"
check "the PostScript is written" "%!PS-Adobe-3.0 EPSF-3.0" "$(head -1 "$work/webshop.ps" 2>/dev/null)"
check "the PostScript is complete" "%%EOF" "$(tail -1 "$work/webshop.ps" 2>/dev/null)"

# The database view: the database box at (10, 10) first, three tables, the
# filter, limit and join, the three modifications and their six lines.
count=$(sed -n 's/^database view: \([0-9]*\) canvas items$/\1/p' "$out")
items=$(sed -n '/^database view: /,/^canvas saved as database/p' "$out" | sed '1d;$d')
check "the database's item list has as many lines as the canvas has items" "${count:-none}" \
    "$(printf '%s\n' "$items" | grep -c .)"
check "the database box first, at (10, 10)" "rectangle 10 10" "$(printf '%s\n' "$items" | head -1 | awk '{print $1, $2, $3}')"
check "the box, its title band, its three borders and the nine boxes" 14 "$(printf '%s\n' "$items" | grep -c '^ *rectangle ')"
check "the database's icon and the icons of three tables, a filter, a limit and a join" 7 \
    "$(printf '%s\n' "$items" | grep -c '^ *image ')"
check "the database's PostScript is the last thing reported" "canvas saved as database.ps" "$(tail -1 "$out")"
check "the database's PostScript is complete" "%%EOF" "$(tail -1 "$work/database.ps" 2>/dev/null)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
