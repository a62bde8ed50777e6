#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the example
# need, and only those that are missing: one line per step, the package
# manager's own output in a log file that is named when a step fails.
# Packages that hold a server (php8.2-fpm, nginx, redis-server, apache2, haproxy) are installed with every
# service's start refused: a policy-rc.d answering 101, which the packages'
# scripts ask before they start one (WEBVL_POLICY_RC_D names it, for the
# tests); the policy that was there before, or none, is put back after.
set -euo pipefail
packages=(g++ cmake make python3 tcl8.6-dev tk8.6-dev libgtest-dev libbenchmark-dev xvfb xauth
          ghostscript curl php8.2-cli php8.2-mysql mariadb-server-core mariadb-client
          libxml2-utils chromium chromium-driver strace valgrind acl php8.2-fpm nginx
          php8.2-redis redis-server libcap2-bin apache2 libapache2-mod-php8.2 haproxy)
# What docs/serving.md also names, for an operator's
# machine and not for the tests, which start servers of their own (not
# installed here): mariadb-server (the database server, started by its
# package) and socat (for the admin socket of haproxy, the balancer).
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

log=${TMPDIR:-/tmp}/webvl-install-deps.log
: > "$log"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# One package manager at a time on a shared machine: wait for /tmp/apt.lock.
lock=()
! command -v flock >/dev/null || lock=(flock -w 1200 /tmp/apt.lock)
# step TEXT COMMAND...: says what it does, runs it into the log, says "done".
step() {
    local text=$1; shift
    printf '%s ... ' "$text"
    if "$@" >>"$log" 2>&1; then
        echo done
    else
        echo failed
        echo "install-deps: see $log" >&2
        exit 1
    fi
}
step "updating the package lists" "${lock[@]}" $sudo apt-get update
# The install under the lock, so that no other run puts its policy back in
# the meantime; a policy kept by a run that was stopped is the one to put back.
policy=${WEBVL_POLICY_RC_D:-/usr/sbin/policy-rc.d}
quietly='policy=$1 sudo=$2; shift 2
kept=$policy.webvl-kept
[ -e "$kept" ] || [ ! -e "$policy" ] || $sudo mv "$policy" "$kept" || exit
restore() { if [ -e "$kept" ]; then $sudo mv "$kept" "$policy"; else $sudo rm -f "$policy"; fi; }
trap restore EXIT
printf "#!/bin/sh\nexit 101\n" | $sudo tee "$policy" >/dev/null && $sudo chmod 755 "$policy" || exit
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$@"'
step "installing ${missing[*]}" "${lock[@]}" bash -c "$quietly" bash "$policy" "$sudo" "${missing[@]}"
