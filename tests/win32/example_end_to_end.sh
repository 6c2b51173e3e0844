#!/usr/bin/env bash
# End-to-end test of the layer's SDL backend: runs the example program under a
# virtual X server, clicks and types with xdotool, and reads the screen's
# pixels. Skipped (exit 77) when Xvfb, xdotool or ImageMagick are missing.
set -euo pipefail

program=${1:?usage: example_end_to_end.sh path/to/win32_example}

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    for tool in xvfb-run Xvfb xauth xdotool import convert; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    # A free display, searched from a random number so that tests run at the
    # same time on one machine do not race for the same one.
    INSIDE_XVFB=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    [ "$failures" -eq 0 ] || cp "$work/screen.png" "${TMPDIR:-/tmp}/example_end_to_end_failure.png" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# In a sanitizer build, leaks are not checked here: the system libraries that
# SDL loads (D-Bus among them, opened and closed at run time) keep allocations
# for the life of the process. The layer's own leaks are checked by its
# headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" &
pid=$!

# The SDL window shows the menu bar (19 pixels) and the client area.
window=""
geometry() { xdotool getwindowgeometry --shell "$window" 2>/dev/null; }
for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "Exemple de fen" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ] && geometry >/dev/null; then
        break
    fi
    window=""
    sleep 0.1
done
[ -n "$window" ] || { echo "FAILED: the window did not appear"; exit 1; }
eval "$(geometry)" || true
[ -n "${X:-}" ] || { echo "FAILED: the window went away"; exit 1; }
left=$X
top=$Y
client_top=$((top + 19))

settle() { sleep 0.4; }
shot() { import -window root "$work/screen.png"; }
# The colour at a screen point as "r,g,b".
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
# Waits up to 5 s for a screen point to show a colour (slow builds take time
# to draw), with the screen shot again at each try.
expect_pixel() { # x y colour what
    local got
    for _ in $(seq 1 25); do
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] && return 0
        sleep 0.2
        shot
    done
    fail "$4: pixel ($1, $2) is $got, expected $3"
}

settle
shot
[ "$WIDTH" = 200 ] && [ "$HEIGHT" = 219 ] || fail "window size ${WIDTH}x${HEIGHT}, expected 200x219"
expect_pixel $((left + 30)) $((client_top + 30)) "255,0,0" "first picture"
expect_pixel $((left + 50)) $((client_top + 30)) "255,255,255" "grid line"
expect_pixel $((left + 150)) $((top + 9)) "212,208,200" "menu bar"

# An accelerator key.
xdotool key c
settle
shot
expect_pixel $((left + 30)) $((client_top + 30)) "0,160,0" "accelerator C"

# The menu: a click on the bar opens the drop-down; a click on its first item.
xdotool mousemove $((left + 20)) $((top + 9)) click 1
settle
shot
expect_pixel $((left + 6)) $((client_top + 12)) "212,208,200" "drop-down open"
xdotool mousemove $((left + 30)) $((client_top + 11)) click 1
settle
shot
expect_pixel $((left + 30)) $((client_top + 30)) "0,0,255" "menu command"
expect_pixel $((left + 6)) $((client_top + 12)) "0,0,255" "drop-down closed"

# A click marks a cell; a typed character draws the band.
xdotool mousemove $((left + 12)) $((client_top + 12)) click 1
settle
xdotool type x
settle
shot
expect_pixel $((left + 12)) $((client_top + 12)) "255,255,0" "clicked cell"
expect_pixel $((left + 70)) $((client_top + 30)) "0,0,255" "other cell"
expect_pixel $((left + 100)) $((client_top + 195)) "0,0,0" "typed x"

# Keyboard menu: Alt+C, then the sub-menu "Taille" and "Grande".
# The keys are typed at once: those after Alt+C go to the drop-down it opens.
xdotool key alt+c t g
for _ in $(seq 1 25); do
    eval "$(geometry)"
    [ "$WIDTH" = 400 ] && [ "$HEIGHT" = 419 ] && break
    sleep 0.2
done
[ "$WIDTH" = 400 ] && [ "$HEIGHT" = 419 ] || fail "after Grande: window ${WIDTH}x${HEIGHT}, expected 400x419"
shot
expect_pixel $((left + 330)) $((client_top + 130)) "0,0,255" "stretched picture"
expect_pixel $((left + 24)) $((client_top + 24)) "255,255,0" "stretched cell"

# The quit accelerator ends the program with status 0.
xdotool key q
status=0
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not quit"
else
    wait "$pid" || status=$?
    pid=""
    [ "$status" = 0 ] || fail "exit status $status"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
