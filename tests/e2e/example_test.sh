#!/usr/bin/env bash
# Runs the bundled example through the real executable under xvfb-run, as
# scripts/run-example.sh does: a copy of the executable beside the
# example's scripts. Checks that it runs cleanly, makes a picture of every
# view that has one under docs/ (and no other), each byte for byte the
# committed one, and generates the shop's
# site: its file list, and every PHP file passes php -l; README.md shows
# every picture; without a locale and under LANG=C it writes the same
# files; run again into its site folder, the files keep their group and
# mode. Then measures the example's flow-text and dialog procedures
# against what they draw, and checks that the example's build (configured
# as scripts/run-example.sh configures it) makes the executable alone: no
# test and no benchmark.
# Usage: example_test.sh EXE EXAMPLE-DIR DOCS-DIR
set -u
exe=$1
example=$2
docs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/examplelib.sh"
example_in "$work"
run_example "$work"
check "exit status" 0 "$?"
check "nothing on the error stream" "" "$(errors "$work")"
out=$work/out.txt

# Pictures: one per view of docs/, each a non-empty PNG, and no other.
wanted=$(cd "$docs" && ls *.png 2>/dev/null | sort | tr '\n' ' ')
made=$(cd "$work/pictures" 2>/dev/null && ls *.png 2>/dev/null | sort | tr '\n' ' ')
check "a picture of every view in docs/, no other" "$wanted" "$made"
for png in $wanted; do
    view=${png%.png}
    check "$png is a non-empty PNG" "PNG" "$(head -c 4 "$work/pictures/$png" 2>/dev/null | tail -c 3)"
    # This machine's fonts draw the same bytes at every run (the runs below
    # compare them), so the committed picture is the fresh one.
    check "docs/$png is the example's drawing (scripts/run-example.sh renews it)" same \
        "$(cmp -s "$docs/$png" "$work/pictures/$png" && echo same || echo "differs from a fresh run's")"
    check "$view is reported" 1 "$(grep -c "^$view: [0-9]* canvas items (.*), pictures/$png\$" "$out")"
    check "README.md shows $png" 1 "$(grep -c "^  !\[.*\](docs/$png)\$" "$docs/../README.md")"
done
# The kinds of canvas items each view leaves: a dialog is one window of fields.
while read -r view kinds; do
    check "$view draws $kinds" "$kinds" "$(sed -n "s/^$view: [0-9]* canvas items (\(.*\)), .*/\1/p" "$out")"
done <<'KINDS'
rootView image line oval polygon rectangle text
webPageView image line rectangle text
globalFrameView line rectangle text
webActionView image line rectangle text
dataBaseView image line rectangle text
stylesheetView image rectangle text
navigationBarView rectangle text
metaInformation text
sspDlg window
fcDlg window
KINDS

# The generated site.
files=$(cd "$work/site" 2>/dev/null && ls | tr '\n' ' ')
check "the site's files" "GlobalFrame_footer.php account.php articles.php connect.php dbinit.php error.php \
globals.php home.php logo.png navigationbar.php order.php shop.css shop.dat thanks.php " "$files"
check "the site is reported" "codeGen: 14 files in site/" "$(grep '^codeGen:' "$out")"
for f in "$work"/site/*.php; do
    [ -e "$f" ] || continue
    check "php -l $(basename "$f")" "No syntax errors detected in $f" "$(php -l "$f" 2>&1)"
done
check "the logo is a PNG" "PNG" "$(head -c 4 "$work/site/logo.png" 2>/dev/null | tail -c 3)"
# Without any locale (as in a fresh container or a CI job: the system
# encoding ISO 8859-1) and under LANG=C the example writes the very files
# it writes under the UTF-8 locale of this run: the site, the pictures and
# what it prints. The environment holds PATH and HOME only (HOME where it
# is set: scripts/test.sh may run without it), and the sanitizer's options
# where they are set.
for locale in none C; do
    dir=$work/locale-$locale
    example_in "$dir"
    vars=(PATH="$PATH")
    [ -z "${HOME+set}" ] || vars+=(HOME="$HOME")
    [ "$locale" = C ] && vars+=(LANG=C)
    for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do [ -n "${!v:-}" ] && vars+=("$v=${!v}"); done
    run_example "$dir" -i "${vars[@]}"
    check "locale $locale: exit status" 0 "$?"
    check "locale $locale: nothing on the error stream" "" "$(errors "$dir")"
    check "locale $locale: the same site, pictures and output" "" \
        "$(diff -r "$work/site" "$dir/site" 2>&1; diff -r "$work/pictures" "$dir/pictures" 2>&1; diff "$out" "$dir/out.txt" 2>&1)"
done
# Run again into its site folder as it stands, as docs/serving.md's model
# change has it: connect.php and dbinit.php given mode 640 (and, as root,
# the group www-data) keep them, and it writes the same site.
dir=$work/locale-C
group=$(id -gn)
chmod 640 "$dir/site/connect.php" "$dir/site/dbinit.php"
if [ "$(id -u)" -eq 0 ]; then group=www-data; chgrp www-data "$dir/site/connect.php" "$dir/site/dbinit.php"; fi
run_example "$dir"
check "again into its folder: exit status" 0 "$?"
check "again into its folder: connect.php and dbinit.php keep group and mode" "640 $group 640 $group" \
    "$(stat -c '%a %G' "$dir/site/connect.php" "$dir/site/dbinit.php" | tr '\n' ' ' | sed 's/ $//')"
check "again into its folder: the same site and output" "" "$(diff -r "$work/site" "$dir/site" 2>&1; diff "$out" "$dir/out.txt" 2>&1)"
# The members' zone is for customers: an anonymous visitor of the account
# page is sent to the zone's error page before the page connects.
# PHP's web server on a port it picks, which it names once it listens
# ("Development Server (http://127.0.0.1:PORT) started"): started again
# when it ends first or says it failed to listen, at most three times; one
# that says neither within 20 seconds is stopped. Sets web and port; a
# failure is counted with each server's status (wait's, once it has ended:
# kill -0 fails only once bash has reaped it) and what it printed.
start_web() {
    local printed="" until
    for _ in 1 2 3; do
        php -S 127.0.0.1:0 -t "$work/site" -d error_log="$work/php.log" >"$work/php.out" 2>&1 &
        web=$!
        until=$((SECONDS + 20))
        while :; do
            port=$(sed -n 's|.*Development Server (http://127\.0\.0\.1:\([0-9]*\)) started.*|\1|p' "$work/php.out")
            [ -n "$port" ] && return 0
            if grep -q "Failed to listen on" "$work/php.out" || ! kill -0 "$web" 2>/dev/null; then break; fi
            if [ "$SECONDS" -ge "$until" ]; then
                kill -KILL "$web" 2>/dev/null; wait "$web" 2>/dev/null
                failed=$((failed+1)); echo "FAIL the web server did not say it listens within 20 seconds (${BASH_SOURCE[0]##*/}:$LINENO): <$(cat "$work/php.out")>"
                return 1
            fi
            sleep 0.1
        done
        kill -KILL "$web" 2>/dev/null; wait "$web" 2>/dev/null
        printed+="status $?: $(cat "$work/php.out")"$'\n'
    done
    failed=$((failed+1)); echo "FAIL the web server ended before it listened, three times (${BASH_SOURCE[0]##*/}:$LINENO): <$printed>"
    return 1
}
if start_web; then
    status=$(curl -s -o /dev/null -D "$work/headers" -w '%{http_code}' --max-time 10 "http://127.0.0.1:$port/account.php")
    check "the members' zone refuses an anonymous visitor" "302 ./error.php" \
        "$status $(tr -d '\r' <"$work/headers" | sed -n 's/^Location: //ip')"
    kill $web 2>/dev/null; wait $web 2>/dev/null
fi

# The flow-text and dialog procedures: a measured flow is as wide and high as the same flow drawn; each dialog
# field but a "None" one is a row of a label and its widget.
cat > "$work/main.tcl" <<'TCL'
set here [file dirname [file normalize [info script]]]
foreach f {shop.tcl canvas.tcl answers.tcl} { source -encoding utf-8 [file join $here $f] }
set shop [shop::build $here]
set ::draw::root [dict get $shop root]
set meta [dict get $shop meta]
proc lines {meta state} {
    foreach k {META INFORMATION \{ !NL} { set state [::vlDraw::createKeyword $meta $state $k] }
    foreach e [::c::getSubElements [shop::attr $meta elements]] {
        set state [::vlDraw::createText $e $state [::c::getValue [shop::attr $e property]] {}]
        set state [::vlDraw::createKeyword $e $state =]
        set state [::vlDraw::createRefText $e $state [::c::getValue [shop::attr $e value]] {}]
        set state [::vlDraw::createSeparators $e $state {!NL}]
    }
    ::vlDraw::createKeyword $meta $state \}
}
set measured [::vlDraw::createKeyword $meta [lines $meta {0 0 0 0 1 0}] !EOF]
set items [llength [.c find all]]
lines $meta {20 30 20 0 0 0}
lassign [.c bbox all] x1 y1 x2 y2
set pair [dict get $shop pair]
foreach {role kind options} {category Listbox {-values {Font Font Color Color} -label category -labelWidth 13 -enabled 1}
        valueCategory None {-values {Color Color} -label valueCategory -labelWidth 13 -enabled 1}
        attribute Entry {-label attribute -labelWidth 13 -enabled 1}} {
    ::specialDialogView::renewCreate [shop::attr $pair $role] $kind $options
}
set out [open [file join $here seen.txt] w]
puts $out [list measuring $items [lindex $measured 5] [lindex $measured 1]]
puts $out [list drawn [expr {$x2 - $x1 >= [lindex $measured 5] - 2 && $x2 - $x1 <= [lindex $measured 5]}] \
    [expr {abs(($y2 - $y1) - [lindex $measured 1]) <= 2}]]
puts $out [list dialog [lmap w [winfo children .c.dialog] { winfo class $w }] [.c.dialog.w1 get 0 end] [.c.dialog.w2 get]]
set heading [::font::get "courier -size 18"]
set link [::font::get "_standard -underline 1"]
puts $out [list font [font actual $heading -size] [font actual $link -underline] [font actual $link -size] \
    [::font::get _headline] [::font::get "Helvetica 12"]]
close $out
exit 0
TCL
(cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" ./webvl >out.txt 2>err.txt)
check "procedures: exit status" 0 "$?"
check "procedures: nothing on the error stream" "" "$(cat "$work/err.txt")"
check "a measuring flow draws nothing and ends with width and height" 1 \
    "$(sed -n 1p "$work/seen.txt" | awk '{print ($2 == 0 && $3 > 100 && $4 > 40)}')"
check "a drawn flow covers what was measured" "drawn 1 1" "$(sed -n 2p "$work/seen.txt")"
check "dialog fields: label and widget per field, none for None" \
    "dialog {Label Listbox Label Entry} {Font Color} color" "$(sed -n 3p "$work/seen.txt")"
check "fonts: a family with options, a named font with options, a named font, a Tk description" \
    "font 18 1 10 _headline {Helvetica 12}" "$(sed -n 4p "$work/seen.txt")"

# The example's build: configured with scripts/run-example.sh's options in
# a folder of its own, a dry run of its target enters the build of the
# executable and its library, of nothing else.
src=$(cd "$docs/.." && pwd)
eval "$(grep -E '^(target|build_options)=' "$src/scripts/run-example.sh")"
cmake -G "Unix Makefiles" -S "$src" -B "$work/build" "${build_options[@]}" >"$work/cmake.log" 2>&1
check "the example's build configures" 0 "$?"
check "the example's build makes the executable and its library alone" "webvl webvl_core " \
    "$(make -n -C "$work/build" "$target" 2>/dev/null \
       | sed -n 's|.* -f \([^ ]*/\)\{0,1\}CMakeFiles/\([^ /]*\)\.dir/build\.make .*|\2|p' | sort -u | tr '\n' ' ')"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
