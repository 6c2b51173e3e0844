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

# Every wait below is for what must come (a window, its end, a picture),
# bounded for a machine ten times slower than a loaded one; a sleep is only
# the interval between two looks.

# Waits up to 60 s for the program to end and sets exit_status to its exit
# status, or to "running" when it goes on (call it from the shell that
# started the program: only that one can wait for it).
exit_status=""
wait_exit() {
    for _ in $(seq 1 600); do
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

# Takes shots until a test of the last one holds, for up to `seconds`.
shot_until() { # seconds test...
    local until=$((SECONDS + $1))
    shift
    while true; do
        shot
        "$@" && return 0
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.2
    done
}

# Waits up to 60 s for a top-level window whose title holds a text; prints
# its id.
wait_window() {
    local found=""
    for _ in $(seq 1 600); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# Waits up to 60 s for every window whose title holds a text to go away.
expect_gone() { # text what
    for _ in $(seq 1 300); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ] && return 0
        sleep 0.2
    done
    fail "$2"
}

# Gives a window the keyboard focus, waiting up to 30 s for the X server to
# report it.
focus() {
    for _ in $(seq 1 150); do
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

# Keys typed ahead: typed while the program is stopped, so that all of them
# wait in its queue at once when it goes on, as keys typed while it is busy.
keys_ahead_to() { # window keys...
    local window=$1
    shift
    focus "$window"
    kill -STOP "$pid"
    xdotool key --delay 0 "$@" || true
    kill -CONT "$pid"
}

# The colour at the centre of each cell of a grid of `cells` x `cells` cells
# of 30 pixels whose top left corner is at (left, top) in the last shot, row
# by row from the top: one "r,g,b" a line.
cell_colours() { # left top cells
    local size=$((30 * $3))
    convert "$work/screen.png" -crop "${size}x${size}+$1+$2" +repage -sample "$3x$3!" -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The board a shot shows, from the colours at the centres of its cells, row
# by row from the top: "." an empty cell (the background, darker in the
# upper half), "x" a token of player 1 (gold), "o" a token of player 2 (its
# colour follows the character).
board_shown() { # left top cells
    local colour
    cell_colours "$@" | while read -r colour; do
        case $colour in
        14,24,84 | 22,40,110) printf . ;;
        255,215,0) printf x ;;
        *) printf o ;;
        esac
    done
}

# The tokens on a board.
tokens_on() { # board
    local tokens=${1//./}
    echo "${#tokens}"
}

# Whether a board of `cells` x `cells` holds four tokens of one player in a
# row, in any direction.
has_line() { # board cells
    awk -v b="$1" -v n="$2" 'BEGIN {
        split("0 1 1 1", dr, " ")
        split("1 0 1 -1", dc, " ")
        for (r = 0; r < n; r++) {
            for (c = 0; c < n; c++) {
                p = substr(b, r * n + c + 1, 1)
                if (p == ".") continue
                for (d = 1; d <= 4; d++) {
                    for (k = 1; k < 4; k++) {
                        rr = r + dr[d] * k
                        cc = c + dc[d] * k
                        if (rr < 0 || rr >= n || cc < 0 || cc >= n || substr(b, rr * n + cc + 1, 1) != p) break
                    }
                    if (k == 4) exit 0
                }
            }
        }
        exit 1
    }'
}

# The number of cells a side of the board in the main window (its client
# area holds the grid, a cell's margin and the character's picture).
cells_of_window() { # window
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $(((WIDTH - 53) / 30 - 1))
}
