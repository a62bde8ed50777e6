#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo,
# flock, systemctl and update-rc.d, on a PATH that holds no real package or
# service tool, and a stand-in /etc: no package is installed, the machine's
# package lock is never taken and none of its services is touched. It
# installs only what is missing of the command's set, one line per step,
# each step under the lock, and names its log when a step fails; while it
# installs, the service policy (a stand-in path) refuses every start, and
# after it the policy is what it was. While apt-get reports a lock held, the
# step says so and waits, then goes on; past the bound it fails naming the
# lock and its holder. What the install enabled for boot is disabled after
# it, what was enabled before stays.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The script copied, so that another user reads it whoever's the checkout is.
script=$work/install-deps.sh
cp "$(dirname "$0")/../../scripts/install-deps.sh" "$script"
mkdir "$work/bin" "$work/sys"
# The real tools the script and the stand-ins use, alone on PATH beside the stand-ins.
for t in bash sh grep cat rm sort comm sleep id mv tee chmod env mkdir ln touch sed head; do
    ln -s "$(command -v "$t")" "$work/sys/$t"
done
etc=$work/etc
# dpkg-query: a package is installed unless it is listed in $work/missing.
cat > "$work/bin/dpkg-query" <<EOF
#!/bin/sh
for p; do :; done
grep -qx "\$p" "$work/missing" 2>/dev/null && exit 1
printf 'install ok installed'
EOF
# apt-get: logs its arguments, the lock it runs under and what the service
# policy answers a start then. While $work/held-VERB counts attempts left,
# reports the lock it names held, as apt does (in English only under
# LC_ALL=C), and fails. Installing nginx
# makes the links that package scripts would make (for stand-in names),
# through deb-systemd-helper and update-rc.d: a service, its socket, a timer
# and an init script's start links, and a script with no unit. Prints as apt
# does, fails when asked to.
cat > "$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >> "$work/calls"
echo "\$1: \${LOCKED:-no lock}" >> "$work/locks"
if [ -s "$work/held-\$1" ]; then
    read left message < "$work/held-\$1"
    [ "\$left" -gt 1 ] && echo "\$((left - 1)) \$message" > "$work/held-\$1" || rm "$work/held-\$1"
    [ "\${LC_ALL:-}" = C ] && echo "E: Could not get lock \$message" || echo "E: Sperre \${message%%.*} konnte nicht bezogen werden."
    exit 100
fi
if [ -x "$work/policy-rc.d" ]; then "$work/policy-rc.d" nginx start; echo "\$1: policy \$?" >> "$work/locks"; fi
echo "Reading package lists... (\$1)"
case " \$* " in *" nginx "*)
    mkdir -p "$etc/init.d" "$etc/systemd/system/multi-user.target.wants" "$etc/systemd/system/sockets.target.wants" \
        "$etc/systemd/system/timers.target.wants"
    touch "$etc/init.d/websrv" "$etc/init.d/oldsrv"
    ln -s /lib/systemd/system/websrv.service "$etc/systemd/system/multi-user.target.wants/websrv.service"
    ln -s /lib/systemd/system/websrv.socket "$etc/systemd/system/sockets.target.wants/websrv.socket"
    ln -s /lib/systemd/system/websrv-clean.timer "$etc/systemd/system/timers.target.wants/websrv-clean.timer"
    for l in 2 3 4 5; do ln -s ../init.d/websrv "$etc/rc\$l.d/S01websrv"; ln -s ../init.d/oldsrv "$etc/rc\$l.d/S02oldsrv"; done
    for l in 0 1 6; do ln -s ../init.d/websrv "$etc/rc\$l.d/K01websrv"; done
esac
[ ! -e "$work/fail-\$1" ]
EOF
# sudo: logs its call apart from the tools' calls, which log themselves.
printf '#!/bin/sh\necho "sudo $*" >> "%s/sudo-calls"\nexec "$@"\n' "$work" > "$work/bin/sudo"
# flock: logs the lock asked for (its options and file) and runs the
# command with it in LOCKED, taking no lock.
cat > "$work/bin/flock" <<EOF
#!/bin/sh
lock=
while :; do
    case \$1 in
        -w|-E) lock="\$lock\$1 \$2 "; shift 2 ;;
        -*) lock="\$lock\$1 "; shift ;;
        *) break ;;
    esac
done
lock="flock \$lock\$1"; shift
echo "\$lock" >> "$work/calls"
LOCKED=\$lock exec "\$@"
EOF
# update-rc.d NAME disable: turns the script's start links into stop links.
cat > "$work/bin/update-rc.d" <<EOF
#!/bin/sh
echo "update-rc.d \$*" >> "$work/calls"
[ "\$2" = disable ] || exit 1
for s in "$etc"/rc[2-5].d/S??"\$1"; do [ ! -L "\$s" ] || mv "\$s" "\${s%/*}/K01\$1"; done
EOF
# systemctl disable UNIT...: removes a unit's links (NAME stands for
# NAME.service) and disables its init script as update-rc.d does.
cat > "$work/bin/systemctl" <<EOF
#!/bin/sh
echo "systemctl \$*" >> "$work/calls"
[ "\$1" = disable ] || exit 1
shift
for u; do
    case \$u in *.*) ;; *) u=\$u.service ;; esac
    rm -f "$etc"/systemd/system/*.wants/"\$u"
    [ ! -e "$etc/init.d/\${u%.service}" ] || PATH="$work/bin:\$PATH" update-rc.d "\${u%.service}" disable
done
EOF
chmod +x "$work/bin/"*
# The same stand-ins but for systemctl, as on a machine without systemd.
mkdir "$work/bin-nosystemd"
for t in "$work"/bin/*; do [ "${t##*/}" = systemctl ] || ln -s "$t" "$work/bin-nosystemd/"; done
. "$(dirname "$0")/checklib.sh"
# run [ARGUMENT...]: runs the script, prints its exit status; BIN, WAIT
# and HOMEDIR in the environment choose the stand-ins' folder, the bound
# and the home folder (default $work/home), AS a command prefix that runs
# it as another user.
log=$work/home/.cache/webvl/install-deps.log
run() {
    rm -f "$work/calls" "$work/sudo-calls" "$work/locks"
    env -i PATH="${BIN:-$work/bin}:$work/sys" LANG=de_DE.UTF-8 HOME="${HOMEDIR:-$work/home}" TMPDIR="$work" \
        WEBVL_POLICY_RC_D="$work/policy-rc.d" WEBVL_ETC="$etc" ${WAIT:+WEBVL_LOCK_WAIT=$WAIT} \
        ${AS:-} "$work/sys/bash" "$script" "$@" >"$work/out" 2>"$work/err"
    echo $?
}
# The policy's file: its bytes and mode, or "none".
policy() { if [ -e "$work/policy-rc.d" ]; then stat -c %a "$work/policy-rc.d"; cat "$work/policy-rc.d"; else echo none; fi; }
# The stand-in /etc's links that start something at boot, or are stop links.
links() { (cd "$etc" && find systemd rc?.d -type l 2>/dev/null | sort | tr '\n' ' '); }
# A fresh stand-in /etc: a service the user had, enabled, and one the user had disabled.
fresh_etc() {
    rm -rf "$etc"
    mkdir -p "$etc/init.d" "$etc/systemd/system/multi-user.target.wants"
    for l in 0 1 2 3 4 5 6; do mkdir "$etc/rc$l.d"; done
    touch "$etc/init.d/hadsrv" "$etc/init.d/offsrv"
    ln -s /lib/systemd/system/hadsrv.service "$etc/systemd/system/multi-user.target.wants/hadsrv.service"
    ln -s ../init.d/hadsrv "$etc/rc2.d/S01hadsrv"
    ln -s ../init.d/offsrv "$etc/rc2.d/K01offsrv"
}
fresh_etc
had=$(links)

: > "$work/missing"
check "all installed: exit status" 0 "$(run)"
check "all installed: nothing printed" "" "$(cat "$work/out" "$work/err")"
check "all installed: apt-get not run" "" "$(cat "$work/calls" 2>/dev/null)"

printf 'xvfb\nghostscript\n' > "$work/missing"
check "two missing: exit status" 0 "$(run)"
check "two missing: one line per step" "updating the package lists ... done
installing xvfb ghostscript ... done" "$(cat "$work/out")"
check "two missing: nothing on the error stream" "" "$(cat "$work/err")"
check "two missing: each step waits a bounded time for the package lock, the install with every start refused" \
    "update: flock -w 1200 /tmp/apt.lock
install: flock -w 1200 /tmp/apt.lock
install: policy 101" "$(cat "$work/locks")"
check "two missing: no policy before, none after" none "$(policy)"
check "two missing: only they are installed, without recommended packages" "install -y --no-install-recommends xvfb ghostscript" \
    "$(grep -o 'apt-get install.*' "$work/calls" | sed 's/^apt-get //')"
check "two missing: the package manager's output is in the log" 2 "$(grep -c 'Reading package lists' "$log")"
check "two missing: nothing enabled, nothing disabled" "$had" "$(links)"
check "two missing: no service tool run" "" "$(grep -E '^(systemctl|update-rc.d)' "$work/calls")"
check "two missing: apt-get run through sudo exactly when not root" \
    "$([ "$(id -u)" -eq 0 ] && echo 0 || echo 2)" "$(cat "$work/sudo-calls" 2>/dev/null | grep -c apt-get)"

# Each command's set: the example's packages, the tests' (the default).
printf 'xvfb\nchromium\nmariadb-client\nnginx\n' > "$work/missing"
while IFS='|' read -r argument installed; do
    run $argument >/dev/null
    check "missing of the set '$argument': installed" "$installed" \
        "$(grep -o 'apt-get install.*' "$work/calls" | sed 's/^apt-get install -y --no-install-recommends //')"
done <<'SETS'
example|xvfb mariadb-client
tests|xvfb mariadb-client chromium nginx
|xvfb mariadb-client chromium nginx
SETS
check "another argument: exit status" 2 "$(run all)"
check "another argument: the usage" "usage: install-deps.sh [example|tests]" "$(cat "$work/err")"
check "another argument: apt-get not run" "" "$(cat "$work/calls" 2>/dev/null)"

# A lock held by another package manager at the first attempt: the step says
# so, naming the lock and its holder as apt does, waits, and goes on.
printf 'xvfb\nghostscript\n' > "$work/missing"
while IFS='|' read -r verb message step holds; do
    echo "1 $message" > "$work/held-$verb"
    check "$verb, $holds: exit status" 0 "$(run)"
    check "$verb, $holds: the step says that it waits and for what" \
        "$step ... waiting for $holds (at most 600 s) ... done" "$(grep "^$step" "$work/out")"
    check "$verb, $holds: tried again once the lock was free" 2 "$(grep -c "^apt-get $verb" "$work/calls")"
    check "$verb, $holds: nothing on the error stream" "" "$(cat "$work/err")"
done <<'HELD'
install|/var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)|installing xvfb ghostscript|process 4242 (apt-get), which holds /var/lib/dpkg/lock-frontend
install|/var/lib/dpkg/lock. It is held by process 77|installing xvfb ghostscript|process 77, which holds /var/lib/dpkg/lock
update|/var/lib/apt/lists/lock. It is held by process 4243 (unattended-upgr)|updating the package lists|process 4243 (unattended-upgr), which holds /var/lib/apt/lists/lock
update|/var/lib/apt/lists/lock - open (11: Resource temporarily unavailable)|updating the package lists|another process, which holds /var/lib/apt/lists/lock
HELD
# Held past the bound (2 s here): the step fails naming the lock and its holder.
echo "1000 /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" > "$work/held-install"
check "held past the bound: exit status" 1 "$(WAIT=2 run)"
check "held past the bound: the step says that it waited, then failed" \
    "installing xvfb ghostscript ... waiting for process 4242 (apt-get), which holds /var/lib/dpkg/lock-frontend (at most 2 s) ... failed" \
    "$(grep '^installing' "$work/out")"
check "held past the bound: the lock and its holder are named, and the log" \
    "install-deps: gave up waiting: process 4242 (apt-get) still holds /var/lib/dpkg/lock-frontend after 2 s
install-deps: see $log" "$(cat "$work/err")"
check "held past the bound: apt's message is in the log" 1 \
    "$(grep -q 'Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)' "$log" && echo 1)"
check "held past the bound: no policy left" none "$(policy)"
rm -f "$work/held-install"

# A package that enables a service, its socket, a timer and init scripts:
# after the install no service or socket is enabled that was not before;
# the timer stays, as does what the user had, enabled or not.
printf 'nginx\n' > "$work/missing"
disabled=$(printf '%s\n' $had rc0.d/K01websrv rc1.d/K01websrv rc6.d/K01websrv rc{2,3,4,5}.d/K01{oldsrv,websrv} \
    systemd/system/timers.target.wants/websrv-clean.timer | sort | tr '\n' ' ')
while IFS='|' read -r bin asked; do
    fresh_etc
    check "enabled by the install ($bin): exit status" 0 "$(BIN=$work/$bin run)"
    check "enabled by the install ($bin): disabled after it, what was there before as it was" "$disabled" "$(links)"
    check "enabled by the install ($bin): the tool asked" "$asked" "$(grep "^${asked%% *}" "$work/calls" | paste -sd ';' -)"
done <<'UNITS'
bin|systemctl disable websrv.service websrv.socket oldsrv websrv
bin-nosystemd|update-rc.d oldsrv disable;update-rc.d websrv disable
UNITS

printf 'xvfb\nghostscript\n' > "$work/missing"
printf '#!/bin/sh\nexit 0\n' > "$work/policy-rc.d"
chmod 700 "$work/policy-rc.d"
was=$(policy)
run >/dev/null
check "an operator's policy: replaced while installing" "install: policy 101" "$(grep "^install: policy" "$work/locks")"
check "... and put back as it was" "$was" "$(policy)"

touch "$work/fail-install"
check "failing install: exit status" 1 "$(run)"
check "failing install: the step says so" "updating the package lists ... done
installing xvfb ghostscript ... failed" "$(cat "$work/out")"
check "failing install: the log is named" "install-deps: see $log" "$(cat "$work/err")"
check "failing install: not tried again" 1 "$(grep -c '^apt-get install' "$work/calls")"
check "failing install: the operator's policy put back" "$was" "$(policy)"
rm "$work/policy-rc.d"
run >/dev/null
check "failing install: no policy left" none "$(policy)"
fresh_etc
printf 'nginx\n' > "$work/missing"
run >/dev/null
check "failing install: what it enabled is disabled all the same" "$disabled" "$(links)"

# Links at the log's names, as a failing run names it, to a file of
# root's: not written through, the log a file of its own.
printf 'xvfb\n' > "$work/missing"
touch "$work/fail-install"
run >/dev/null
named=$(sed -n 's/^install-deps: see //p' "$work/err")
echo "root's own" > "$work/target"
for name in "$named" "$named.attempt"; do ln -sfn "$work/target" "$name"; done
check "links at the log's names: exit status" 1 "$(run)"
check "links at the log's names: the file they name unchanged" "root's own" "$(cat "$work/target")"
check "links at the log's names: the log a file of its own, named" "regular file
install-deps: see $named" "$(stat -c %F "$named"; tail -1 "$work/err")"
rm "$work/fail-install"

# Root's run, then another user's (nobody) with the same temporary folder
# (one of mode 1777 here, as /tmp): each runs, the log its own user's.
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the run as another user after root's: the test does not run as root"
else
    chmod 1777 "$work"
    mkdir "$work/home-other"
    chown nobody:nogroup "$work/home-other"
    check "as root: exit status" 0 "$(run)"
    check "then as another user: exit status" 0 \
        "$(HOMEDIR=$work/home-other AS="$(command -v setpriv) --reuid=nobody --regid=nogroup --clear-groups" run)"
    check "then as another user: nothing on the error stream" "" "$(cat "$work/err")"
    check "then as another user: the log its own, in its home's cache" "nobody 2" \
        "$(stat -c %U "$work/home-other/.cache/webvl/install-deps.log") $(grep -c 'Reading package lists' \
            "$work/home-other/.cache/webvl/install-deps.log")"
    chmod 700 "$work"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
