#!/usr/bin/env bash
# Installs the Debian 12 packages that one of the README's two commands needs,
# and only those that are missing:
#   install-deps.sh example    the build, the example and its site's steps
#   install-deps.sh [tests]    those and what the tests need besides
# One line per step, the package manager's own output in a log file of the
# user's cache folder that is named when a step fails. A step that finds another package manager holding
# one of its locks (as an unattended upgrade does on a fresh machine) says so
# on the terminal, names the holder as apt names it, and tries again each
# second; after WEBVL_LOCK_WAIT seconds (default 600) it fails naming the
# lock and its holder.
# Packages come without their recommended ones (both commands pass on a
# fresh Debian 12 without them) and are installed with every
# service's start refused: a policy-rc.d answering 101, which the packages'
# scripts ask before they start one (WEBVL_POLICY_RC_D names it, for the
# tests); the policy that was there before, or none, is put back after. What
# the install enables for the next boot (a service's or socket's link in
# /etc/systemd/system/*.wants/, a start link in /etc/rc[2-5].d/; WEBVL_ETC
# names /etc, for the tests) is disabled again, so that no server starts at
# boot that did not before: a package that was there already is not touched.
set -euo pipefail
example=(g++ cmake make python3 tcl8.6-dev tk8.6-dev libgtest-dev libbenchmark-dev xvfb xauth
         ghostscript php8.2-cli php8.2-mysql mariadb-server-core mariadb-client)
tests=(curl libxml2-utils chromium chromium-driver strace valgrind acl libcap2-bin php8.2-fpm
       nginx apache2 libapache2-mod-php8.2 php8.2-redis redis-server haproxy iproute2 openssh-client
       perl)
# What docs/serving.md also names, for an operator's
# machine and not for the tests, which start servers of their own (not
# installed here): mariadb-server (the database server, started by its
# package), socat (for the balancer's admin socket) and rsyslog (which
# writes the balancer's log).
case ${1:-tests} in
    example) packages=("${example[@]}") ;;
    tests) packages=("${example[@]}" "${tests[@]}") ;;
    *) echo "usage: install-deps.sh [example|tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

# The log is the running user's own, in his cache folder
# (~/.cache/webvl/install-deps.log, or below $XDG_CACHE_HOME), which no
# other user may write. Its names are made afresh: what was left at them,
# a link too, is removed and never written through.
cache=${XDG_CACHE_HOME:-${HOME:-~}/.cache}/webvl
mkdir -p "$cache"
log=$cache/install-deps.log
rm -f "$log" "$log.attempt"
(set -C && : > "$log")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# One package manager at a time on a shared machine: wait for /tmp/apt.lock.
lock=()
! command -v flock >/dev/null || lock=(flock -w 1200 /tmp/apt.lock)
bound=${WEBVL_LOCK_WAIT:-600}
# held FILE: sets held_lock and holder from the lock that apt's output in
# FILE says it could not get; fails where it says none. apt runs under
# LC_ALL=C, so that it says it in these words in every locale.
held() {
    local line
    line=$(grep -m 1 -o 'Could not get lock .*' "$1") || return 1
    line=${line#Could not get lock }
    if [[ $line == *". It is held by "* ]]; then
        held_lock=${line%%. It is held by *} holder=${line#*. It is held by }
    else
        held_lock=${line%% *} holder="another process"
    fi
}
# fail [MESSAGE]: ends a step that failed, naming the log.
fail() {
    echo failed
    [ $# -eq 0 ] || echo "install-deps: $1" >&2
    echo "install-deps: see $log" >&2
    exit 1
}
# step TEXT COMMAND...: says what it does, runs it into the log, says
# "done"; while another package manager holds a lock, says so and waits.
step() {
    local text=$1; shift
    local attempt=$log.attempt start=$SECONDS waiting=""
    printf '%s ... ' "$text"
    until "$@" >"$attempt" 2>&1; do
        cat "$attempt" >>"$log"
        held "$attempt" || fail
        [ $((SECONDS - start)) -lt "$bound" ] || fail "gave up waiting: $holder still holds $held_lock after $bound s"
        if [ "$waiting" != "$holder $held_lock" ]; then
            waiting="$holder $held_lock"
            printf 'waiting for %s, which holds %s (at most %s s) ... ' "$holder" "$held_lock" "$bound"
        fi
        sleep 1
    done
    cat "$attempt" >>"$log"
    rm -f "$attempt"
    echo done
}
# enabled: the links that start a service or socket at boot.
enabled() {
    local etc=${WEBVL_ETC:-/etc} link
    for link in "$etc"/systemd/system/*.wants/*.service "$etc"/systemd/system/*.wants/*.socket \
                "$etc"/rc[2-5].d/S*; do
        [ ! -L "$link" ] || echo "$link"
    done
}
# disable_new BEFORE: disables what has a link now that BEFORE (enabled's
# earlier output) does not hold, through systemctl, which also handles the
# start links; without it, removes the units' links and has update-rc.d
# disable the scripts.
disable_new() {
    local link name units=() scripts=() links=()
    while read -r link; do
        links+=("$link")
        name=${link##*/}
        case $link in
            */rc[2-5].d/S*) name=${name#S}; scripts+=("${name#[0-9][0-9]}") ;;
            *) units+=("$name") ;;
        esac
    done < <(comm -13 <(printf '%s\n' "$1" | sort) <(enabled | sort))
    [ ${#links[@]} -gt 0 ] || return 0
    [ ${#scripts[@]} -eq 0 ] || mapfile -t scripts < <(printf '%s\n' "${scripts[@]}" | sort -u)
    echo "install-deps: disabling for the next boot what the install enabled: ${units[*]} ${scripts[*]}"
    if command -v systemctl >/dev/null; then
        $sudo systemctl disable "${units[@]}" "${scripts[@]}"
    else
        for link in "${links[@]}"; do
            case $link in */rc[2-5].d/*) ;; *) $sudo rm -f "$link" ;; esac
        done
        for name in "${scripts[@]}"; do $sudo update-rc.d "$name" disable; done
    fi
}
# install_quietly PACKAGES...: installs them with every start refused, then
# disables what the install enabled and puts the policy back (also when the
# install fails). Runs under the lock, so that no other run puts its policy
# back in the meantime; a policy kept by a run that was stopped is the one
# to put back.
install_quietly() {
    local kept=$policy.webvl-kept
    [ -e "$kept" ] || [ ! -e "$policy" ] || $sudo mv "$policy" "$kept" || return
    before=$(enabled)
    trap 'status=$?; disable_new "$before" || status=1; restore; exit $status' EXIT
    printf "#!/bin/sh\nexit 101\n" | $sudo tee "$policy" >/dev/null && $sudo chmod 755 "$policy" || return
    $sudo env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get install -y --no-install-recommends "$@"
}
restore() {
    local kept=$policy.webvl-kept
    if [ -e "$kept" ]; then $sudo mv "$kept" "$policy"; else $sudo rm -f "$policy"; fi
}
policy=${WEBVL_POLICY_RC_D:-/usr/sbin/policy-rc.d}
step "updating the package lists" "${lock[@]}" $sudo env LC_ALL=C apt-get update
step "installing ${missing[*]}" "${lock[@]}" bash -c \
    "$(declare -p policy sudo; declare -f install_quietly restore enabled disable_new); install_quietly \"\$@\"" \
    bash "${missing[@]}"
