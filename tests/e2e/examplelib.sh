# The example's test helpers, sourced by the scripts that run the bundled
# example through the real executable: the count of checks, a copy of the
# executable beside the example's scripts, its bounded run under xvfb-run.
# The caller sets exe and example.

# In a sanitizer build: the font library's own caches are no leak of ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
passed=0 failed=0
check() { # name expected actual
    if [ "$2" = "$3" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL $1: expected <$2>, got <$3>"; fi
}
# The executable and the example's scripts, copied into the folder.
example_in() { # dir
    mkdir -p "$1" && cp "$exe" "$1/webvl" && cp "$example"/* "$1/"
}
# Runs the example in the folder under env with the arguments (NAME=VALUE
# ..., -i first for none of the caller's): its exit status, its output in
# out.txt and err.txt.
run_example() { # dir [env's arguments ...]
    local dir=$1; shift
    (cd "$dir" && env "$@" timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" ./webvl >out.txt 2>err.txt)
}
# What the run in the folder printed on its error stream: the sanitizer
# build notes once that views run on a stack of their own.
errors() { grep -v "ASan doesn't fully support makecontext/swapcontext" "$1/err.txt"; }
