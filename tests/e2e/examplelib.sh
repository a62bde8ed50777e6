# The example's test helpers, sourced by the scripts that run the bundled
# example through the real executable: the count of checks, a copy of the
# executable beside the example's scripts, its bounded run under xvfb-run.
# The caller sets exe and example.

# In a sanitizer build: the font library's own caches are no leak of ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
. "$(dirname "${BASH_SOURCE[0]}")/checklib.sh"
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

# The tests that run a document's steps in one bash shell: where the system
# allows it, in a network and process namespace of its own (its loopback
# private and brought up first, what it leaves running ending with it),
# with a /proc of its own: a sanitizer build's LeakSanitizer reads its
# process's tasks there. isolation sets the array isolated: the
# namespace's command, or none.
isolation() {
    if unshare --net --pid --fork --kill-child --mount-proc true 2>/dev/null; then
        isolated=(unshare --net --pid --fork --kill-child --mount-proc)
    else
        isolated=()
        echo "no namespaces here: the steps run on the system's loopback"
    fi
}
# Runs STEPS-DIR/steps.sh in the folder, bounded to 300 s, with STEPS set
# to STEPS-DIR, TMPDIR to /tmp and the further NAME=VALUE given, in the
# namespace that isolation found; its output in STEPS-DIR/steps.log.
run_steps() { # dir steps-dir [NAME=VALUE ...]
    local dir=$1 steps=$2; shift 2
    local up_loopback='import fcntl, socket, struct
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack("16sh22x", fcntl.ioctl(s, 0x8913, struct.pack("16sh22x", b"lo", 0)))[1]
fcntl.ioctl(s, 0x8914, struct.pack("16sh22x", b"lo", flags | 1))'
    (cd "$dir" && env STEPS="$steps" TMPDIR=/tmp "$@" timeout 300 \
        "${isolated[@]}" bash -c '{ [ -z "$0" ] || python3 -c "$0"; } && exec bash "$STEPS/steps.sh"' \
        "${isolated:+$up_loopback}" >"$steps/steps.log" 2>&1)
}
# What a failed run of the steps left, by their own record (STEPS-DIR/state:
# db=, web= (the web servers' pids) and run=): the servers stopped, each while its id is still that
# server's (in namespaces of their own they ended with the steps' shell),
# the folders of the database and of the run removed.
clean_steps() { # steps-dir
    local db="" web="" run="" pid dir
    [ -f "$1/state" ] && . "$1/state"
    if [ ${#isolated[@]} -eq 0 ]; then
        for pid in $web $(cat "$db/mariadb.pid" 2>/dev/null); do
            case $(cat "/proc/$pid/comm" 2>/dev/null) in php*|mariadbd|nginx) kill -KILL "$pid" ;; esac
        done
    fi
    for dir in "$db" "$run"; do
        case $dir in /tmp/tmp.*) rm -rf "$dir" ;; esac
    done
}
