#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo
# and flock (first on PATH), so no package is installed and the machine's
# package lock is never taken: it installs only what is missing, one line
# per step, each step under the lock, and names its log when a step fails;
# while it installs, the service policy (a stand-in path) refuses every
# start, and after it the policy is what it was.
set -u
script=$(cd "$(dirname "$0")/../../scripts" && pwd)/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query: a package is installed unless it is listed in $work/missing.
cat > "$work/bin/dpkg-query" <<EOF
#!/bin/sh
for p; do :; done
grep -qx "\$p" "$work/missing" 2>/dev/null && exit 1
printf 'install ok installed'
EOF
# apt-get: logs its arguments, the lock it runs under and what the service
# policy answers a start then, prints as apt does, fails when asked to.
cat > "$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >> "$work/calls"
echo "\$1: \${LOCKED:-no lock}" >> "$work/locks"
if [ -x "$work/policy-rc.d" ]; then "$work/policy-rc.d" nginx start; echo "\$1: policy \$?" >> "$work/locks"; fi
echo "Reading package lists... (\$1)"
[ ! -e "$work/fail-\$1" ]
EOF
printf '#!/bin/sh\necho "sudo $*" >> "%s/calls"\nexec "$@"\n' "$work" > "$work/bin/sudo"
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
chmod +x "$work/bin/"*
passed=0 failed=0
check() { # name expected actual
    if [ "$2" = "$3" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL $1: expected <$2>, got <$3>"; fi
}
run() {
    rm -f "$work/calls" "$work/locks"
    PATH="$work/bin:$PATH" TMPDIR=$work WEBVL_POLICY_RC_D=$work/policy-rc.d "$script" >"$work/out" 2>"$work/err"
    echo $?
}
# The policy's file: its bytes and mode, or "none".
policy() { if [ -e "$work/policy-rc.d" ]; then stat -c %a "$work/policy-rc.d"; cat "$work/policy-rc.d"; else echo none; fi; }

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
check "two missing: only they are installed" "install -y xvfb ghostscript" \
    "$(grep -o 'apt-get install.*' "$work/calls" | sed 's/^apt-get //')"
check "two missing: the package manager's output is in the log" 2 "$(grep -c 'Reading package lists' "$work/webvl-install-deps.log")"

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
check "failing install: the log is named" "install-deps: see $work/webvl-install-deps.log" "$(cat "$work/err")"
check "failing install: the operator's policy put back" "$was" "$(policy)"
rm "$work/policy-rc.d"
run >/dev/null
check "failing install: no policy left" none "$(policy)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
