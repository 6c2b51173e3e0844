# Shared by the end-to-end scripts that drive a program under a virtual X
# server: sourced after `work` (the test's temporary folder) and `pid` (the
# program under test, or empty) are set.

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

# Removes the temporary folder, keeping the last screen shot under `name`
# when a check failed.
clean_up_after() {
    local name=$1
    stop_program
    [ "$failures" -eq 0 ] || cp "$work/screen.png" "${TMPDIR:-/tmp}/${name}_failure.png" 2>/dev/null || true
    rm -rf "$work"
}
