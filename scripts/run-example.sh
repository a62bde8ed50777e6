#!/usr/bin/env bash
# Installs what the example and its site's steps need and is missing
# (install-deps.sh example), builds the executable alone (in build/: no test,
# no benchmark; scripts/test.sh reuses what it compiled), and runs the
# bundled example: its scripts are copied beside a copy of the executable,
# where the process looks for main.tcl, and run there. Its pictures go to
# docs/, its generated site to build/<example>-site/. Without a display the
# run goes through xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
example=${1:-webshop}
# The example's build; tests/e2e/example_test.sh checks what it builds.
target=webvl
build_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVL_WERROR=ON)
scripts/install-deps.sh example
scripts/build.sh build --target "$target" "${build_options[@]}"
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp build/webvl "$run/webvl"
cp examples/"$example"/* "$run/"
if [ -n "${DISPLAY:-}" ]; then
    (cd "$run" && ./webvl)
else
    (cd "$run" && xvfb-run -a -s "-screen 0 1280x1024x24" ./webvl)
fi
mkdir -p docs
cp "$run"/pictures/*.png docs/
site=build/$example-site
rm -rf "$site"
cp -r "$run/site" "$site"
echo "pictures: $(cd "$run/pictures" && ls *.png | sed 's|^|docs/|' | paste -sd ' ' -)"
echo "site: $site/ ($(ls "$site" | wc -l) files); README.md, \"The example's site\", shows how to serve it"
