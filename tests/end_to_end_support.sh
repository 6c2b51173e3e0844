# Shared by the end-to-end scripts that drive a program under a virtual X
# server. Sourced first; the functions below read `work` (the test's
# temporary folder) and `pid` (the program under test, or empty) when called.

# Runs the calling script again under a virtual X server unless it already
# runs under one; skips the test (exit 77) when a tool is missing.
run_under_xvfb() { # script arguments... -- tools...
    local args=() tool
    while [ "$1" != "--" ]; do
        args+=("$1")
        shift
    done
    shift
    [ "${INSIDE_XVFB:-}" = 1 ] && return 0
    for tool in xvfb-run Xvfb xauth xdotool import convert "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    # A free display, searched from a random number so that tests run at the
    # same time on one machine do not race for the same one.
    # -noreset: the server does not reset as a client leaves, so a program
    # started just then never meets a server that refuses it.
    INSIDE_XVFB=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-noreset -screen 0 1024x768x24" "${args[@]}"
}

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Ends the program under test if it still runs; one stuck on its way out must
# not outlive the test.
stop_program() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
}

# Waits up to 15 s for the program to end and sets exit_status to its exit
# status, or to "running" when it goes on (call it from the shell that
# started the program: only that one can wait for it).
exit_status=""
wait_exit() {
    for _ in $(seq 1 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        exit_status=running
        return
    fi
    exit_status=0
    wait "$pid" || exit_status=$?
    pid=""
}

# Removes the temporary folder, keeping the last screen shot under `name`
# when a check failed.
clean_up_after() {
    local name=$1
    stop_program
    [ "$failures" -eq 0 ] || cp "$work/screen.png" "${TMPDIR:-/tmp}/${name}_failure.png" 2>/dev/null || true
    rm -rf "$work"
}

shot() { import -window root "$work/screen.png"; }

# Waits for a top-level window whose title holds a text; prints its id.
wait_window() {
    local found=""
    for _ in $(seq 1 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# Waits up to 10 s for every window whose title holds a text to go away.
expect_gone() { # text what
    for _ in $(seq 1 50); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ] && return 0
        sleep 0.2
    done
    fail "$2"
}

# Gives a window the keyboard focus, waiting up to 5 s for the X server to
# report it (a busy machine may take its time).
focus() {
    for _ in $(seq 1 25); do
        xdotool windowfocus "$1" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && break
        sleep 0.2
    done
}

# Keys typed into a window that has the focus.
keys_to() { # window keys...
    local window=$1
    shift
    focus "$window"
    xdotool key --delay 80 "$@"
}

# A fingerprint of what an area of the screen shows.
area_print() { # x y width height
    import -window root -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum
}

# Waits for an area to show something else than a fingerprint (up to
# `changed_within` seconds: a key that does nothing changes nothing), then for
# it to stay the same for 0.6 s (up to 15 s more): a move and the reply to it
# are on the screen. Sets `settled` to the last fingerprint.
settled=""
wait_change_then_still() { # fingerprint changed_within x y width height
    local before=$1 tries=$(($2 * 5)) now last same=0
    shift 2
    now=$(area_print "$@")
    while [ "$now" = "$before" ] && [ "$tries" -gt 0 ]; do
        sleep 0.2
        tries=$((tries - 1))
        now=$(area_print "$@")
    done
    last=$now
    for _ in $(seq 1 75); do
        sleep 0.2
        now=$(area_print "$@")
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && break
        else
            same=0
            last=$now
        fi
    done
    settled=$now
}
