# The shell tests' count of checks, sourced by each of them. A failing
# check prints its name, the file and line of its call and, from its
# second pass through that line on, the pass: "FAIL name (x_test.sh:12,
# pass 3): expected <...>, got <...>".
passed=0 failed=0
declare -A check_passes=()
check() { # name expected actual
    local site="${BASH_SOURCE[1]##*/}:${BASH_LINENO[0]}"
    check_passes[$site]=$(( ${check_passes[$site]:-0} + 1 ))
    [ "${check_passes[$site]}" -gt 1 ] && site="$site, pass ${check_passes[$site]}"
    if [ "$2" = "$3" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL $1 ($site): expected <$2>, got <$3>"; fi
}
