#!/usr/bin/env bash
# The whole test suite: installs what is missing, then builds and tests the
# normal configuration (build/) and the sanitizer configuration (build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j"$jobs")
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DWEBVL_SANITIZE=ON -DWEBVL_BENCH=OFF
(cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
