#!/usr/bin/env bash
# The drawing views in the real executable with the example's client
# (examples/webshop/canvas.tcl) on a large model, under Xvfb: each view runs
# twice on its element, and its second run is set against a plain Tcl
# script making the same canvas items with the same fonts, and against the
# replay of the view's own calls to the client, answered by the client.
# Not part of the test suite.
#   bench/example_views.sh [PAGES] [CANVAS_TCL] [BUILD_DIR]
# PAGES (default 10000) sets the model's size: PAGES pages, PAGES/5
# components, data sources, bar entries and meta elements, PAGES/10
# operations and PAGES/10 style blocks of 10 pairs. CANVAS_TCL replaces the
# example's client (to measure another version of it).
set -euo pipefail
cd "$(dirname "$0")/.."
pages=${1:-10000}
canvas=${2:-examples/webshop/canvas.tcl}
bin=${3:-build}/webvl
[ -x "$bin" ] || { echo "no $bin: build the executable first (scripts/build.sh build)" >&2; exit 1; }
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$bin" "$run/webvl"
cp examples/webshop/shop.tcl "$run/"
cp "$canvas" "$run/canvas.tcl"
cp bench/example_views.tcl "$run/main.tcl"
(cd "$run" && WEBVL_BENCH_PAGES=$pages xvfb-run -a -s "-screen 0 1280x1024x24" ./webvl)
