#!/usr/bin/env bash
# Installs what is missing, builds, and runs the bundled example: its
# main.tcl is copied beside a copy of the executable, where the process
# looks for it. Without a display the run goes through xvfb-run.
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
    "$run/webvl"
else
    xvfb-run -a "$run/webvl"
fi
