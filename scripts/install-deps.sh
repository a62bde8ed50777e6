#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the example need.
set -euo pipefail
packages=(g++ cmake make python3 tcl8.6-dev tk8.6-dev libgtest-dev libbenchmark-dev xvfb xauth php8.2-cli
          php8.2-mysql mariadb-server-core mariadb-client)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
