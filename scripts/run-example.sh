#!/usr/bin/env bash
# Installs what is missing, builds, and runs the bundled example: its
# main.tcl is copied beside a copy of the executable, where the process
# looks for it, and run there; what it writes (the diagram's PostScript)
# is copied to build/. Without a display the run goes through xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
example=${1:-webshop}
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp build/webvl "$run/webvl"
cp examples/"$example"/* "$run/"
if [ -n "${DISPLAY:-}" ]; then
    (cd "$run" && ./webvl)
else
    (cd "$run" && xvfb-run -a ./webvl)
fi
for f in "$run"/*.ps; do
    [ -e "$f" ] || continue
    cp "$f" build/
    echo "written: build/$(basename "$f")"
done
