#!/usr/bin/env bash
# Follows README.md's "The example's site" literally: its code blocks, as
# they stand, run in one bash shell (as root with `--user=root` added where
# the README says) in a folder laid out as the source tree after
# scripts/run-example.sh (the example's site in build/webshop-site/ beside
# share/). Between the README's steps, once the web server says it listens,
# headless Chromium (tests/codegen/browser.py) opens the home page and sends
# an order from its form; the README's query must then list it, and its
# stop commands must leave no server running and no folder. The steps run
# with no locale, as on a fresh machine: an article with an umlaut, added
# as the README adds its articles, is stored as UTF-8 and ordered, and the
# README's query prints the same bytes as under a UTF-8 locale. Every step
# that fails is named. Where the system allows it, the shell runs in a
# network and process namespace of its own: its loopback is private (the
# README's port 8080 is taken by no one else) and what it leaves running
# ends with it.
# Usage: readme_site_test.sh EXE EXAMPLE-DIR SOURCE-DIR
set -u
exe=$1
example=$2
src=$3
. "$(dirname "$0")/examplelib.sh"
work=$(mktemp -d)
isolated=()
# What a failed run left (examplelib.sh's clean_steps), and the work folder.
trap 'clean_steps "$work"; rm -rf "$work"' EXIT

# The site as scripts/run-example.sh leaves it.
example_in "$work/run"
run_example "$work/run"
check "the example runs" 0 "$?"
mkdir -p "$work/tree/build"
cp -r "$work/run/site" "$work/tree/build/webshop-site"
ln -s "$src/share" "$work/tree/share"

# The section's code blocks: the set-up, the query of the orders, the stop.
# The steps' script runs each as it stands and records every command that
# fails; after each of the set-up it records $db and $web (what to clean up
# should the test end early), then has the browser send the order, and
# after the stop records what it left.
python3 - "$(dirname "$0")" "$src/README.md" "$work" "$(id -u)" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[1])
from doc_steps import as_root, code_blocks, section_of
readme, work, uid = sys.argv[2:]
section = section_of(open(readme, encoding="utf-8").read(), "### The example's site", "README")
blocks = code_blocks(section)
query = [i for i, b in enumerate(blocks) if any("SELECT * FROM orders" in l for l in b)]
if len(query) != 1 or query[0] != len(blocks) - 2:
    sys.exit(f"README: want the set-up, the query of the orders and the stop, found blocks {blocks}")
setup, ask, stop = sum(blocks[:-2], []), blocks[-2], blocks[-1]
# The README's insertion of the articles once more, with an article of a
# non-ASCII name instead.
added = [i for i, l in enumerate(setup) if "INSERT INTO articles VALUES" in l]
if len(added) != 1:
    sys.exit(f"README: want one insertion of articles, found {len(added)}")
setup.insert(added[0] + 1, re.sub(r"VALUES .*\"$", "VALUES ('K\u00e4se', 4.5)\"", setup[added[0]]))
if uid == "0":
    setup = as_root(setup, section, "README")
with open(f"{work}/steps.sh", "w", encoding="utf-8") as f:
    f.write("trap 'echo \"$BASH_COMMAND: status $?\" >>\"$STEPS/failed\"; cp \"${db:-}/install.log\" \"$STEPS/db-install.log\" 2>/dev/null' ERR\n")
    for line in setup:
        f.write(line + '\necho "db=${db:-} web=${web:-}" >"$STEPS/state"\n')
    f.write('dbd=$(cat $db/mariadb.pid)\n')
    f.write('timeout 180 python3 "$BROWSER" "$STEPS" <"$STEPS/visit" >"$STEPS/visited" 2>&1\n')
    f.write("{ " + "\n".join(ask) + "\n} >\"$STEPS/orders\"\n")
    f.write("( export LC_ALL=C.UTF-8\n" + "\n".join(ask) + "\n) >\"$STEPS/orders.utf8\"\n")
    f.write('mariadb --no-defaults --socket=$db/mysql.sock -u root webshop -N -B -e "SELECT HEX(name) FROM articles WHERE price = 4.5" >"$STEPS/article"\n')
    f.write("\n".join(stop) + "\n")
    f.write("trap - ERR\n")
    f.write('for pid in $web $dbd; do kill -0 $pid 2>/dev/null && echo "process $pid runs"; done >"$STEPS/left"\n')
    f.write('if [ -e "$db" ]; then echo "$db remains" >>"$STEPS/left"; fi\n')
PY
check "the README's steps are read" 0 "$?"

# The order: the form of the home page (its token, form_name and the
# session's cookie as the browser has them), filled in as a visitor does.
cat >"$work/visit" <<'JSON'
{"url": "http://127.0.0.1:8080/home.php", "form": "form1",
 "type": [["customer", "Ada"], ["address", "Main Street 1"], ["password", "secret"]],
 "choose": [["payment", "card"], ["article", "K\u00e4se"], ["quantity", "2"]]}
JSON
tr -d '\n' <"$work/visit" >"$work/visit.line" && mv "$work/visit.line" "$work/visit"

# A private loopback and process tree where namespaces are allowed; no
# locale.
isolation
(unset LANG LANGUAGE $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p') && run_steps "$work/tree" "$work" BROWSER=$src/tests/codegen/browser.py)
check "the steps' shell ends" 0 "$?"
check "every step of the README succeeds" "" "$(cat "$work/failed" 2>/dev/null)"
check "the browser sent the order and landed on the thanks" "1 0 http://127.0.0.1:8080/thanks.php?customer=Ada" \
    "$(cut -d' ' -f1-3 "$work/visited" 2>/dev/null)"
# Its form data, each field name:value in hex: the page's form_name and
# token (64 hex digits, 128 in hex) went with it.
hex() { printf %s "$1" | od -An -tx1 | tr -d ' \n'; }
check "... with the page's form_name and a token" "1 1" \
    "$(tr ' ' '\n' <"$work/visited" 2>/dev/null | grep -cx "$(hex form_name):$(hex form1)") \
$(tr ' ' '\n' <"$work/visited" 2>/dev/null | grep -cxE "$(hex form_token):(3[0-9]|6[1-6]){64}")"
check "the article added with no locale is stored in UTF-8" 4BC3A47365 "$(cat "$work/article" 2>/dev/null)"
check "the README's query lists the order" "Ada	Käse	2" "$(grep -P '^Ada\t' "$work/orders" 2>/dev/null)"
check "... the same bytes with no locale as under a UTF-8 locale" "" \
    "$(cmp "$work/orders" "$work/orders.utf8" 2>&1 && [ -s "$work/orders" ] || echo differ)"
check "the README's stop leaves no server and no folder" "" "$(cat "$work/left" 2>/dev/null || echo "not run")"
[ "$failed" -eq 0 ] || { echo "the steps printed:"; cat "$work/steps.log"; }
[ "$failed" -eq 0 ] || [ ! -e "$work/db-install.log" ] || { echo "mariadb-install-db printed:"; cat "$work/db-install.log"; }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
