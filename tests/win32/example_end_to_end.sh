#!/usr/bin/env bash
# End-to-end test of the layer's SDL backend: runs the example program under a
# virtual X server, clicks and types with xdotool, and reads the screen's
# pixels. Skipped (exit 77) when Xvfb, xdotool, ImageMagick or xprop are missing.
# Every wait is for what the screen shows, and bounded.
set -euo pipefail

program=${1:?usage: example_end_to_end.sh path/to/win32_example}

# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" -- xprop

work=$(mktemp -d)
pid=""
cleanup() { clean_up_after example_end_to_end; }
trap cleanup EXIT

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

# The colour at a screen point as "r,g,b".
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
# Waits up to 60 s for a screen point to show a colour, with the screen shot
# again at each try.
expect_pixel() { # x y colour what
    local got
    for _ in $(seq 1 300); do
        shot
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] && return 0
        sleep 0.2
    done
    fail "$4: pixel ($1, $2) is $got, expected $3"
}
# Waits up to 60 s for a window of the example to show its first picture (red
# at the top left of the client area): the program then waits in its loop.
wait_drawn() { # window what
    for _ in $(seq 1 300); do
        eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || true
        shot
        [ "$(pixel $((X + 30)) $((Y + 19 + 30)) 2>/dev/null)" = "255,0,0" ] && return 0
        sleep 0.2
    done
    fail "$2"
}

shot
[ "$WIDTH" = 200 ] && [ "$HEIGHT" = 219 ] || fail "window size ${WIDTH}x${HEIGHT}, expected 200x219"
expect_pixel $((left + 30)) $((client_top + 30)) "255,0,0" "first picture"
expect_pixel $((left + 50)) $((client_top + 30)) "255,255,255" "grid line"
expect_pixel $((left + 150)) $((top + 9)) "212,208,200" "menu bar"

# The title in both X properties: WM_NAME in Latin-1, _NET_WM_NAME in UTF-8
# (xprop shows both in the UTF-8 locale).
expect_names() { # title what
    local names=""
    for _ in $(seq 1 300); do
        names=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype WM_NAME _NET_WM_NAME 2>/dev/null || true)
        [ "$names" = "$(printf 'WM_NAME = "%s"\n_NET_WM_NAME = "%s"' "$1" "$1")" ] && return 0
        sleep 0.2
    done
    fail "$2: the X properties of the title are: $names"
}
expect_names "Exemple de fenêtre" "accented title"

# An accelerator key.
xdotool key c
expect_pixel $((left + 30)) $((client_top + 30)) "0,160,0" "accelerator C"

# The menu: a click on the bar opens the drop-down; a click on its first item.
xdotool mousemove $((left + 20)) $((top + 9)) click 1
expect_pixel $((left + 6)) $((client_top + 12)) "212,208,200" "drop-down open"
xdotool mousemove $((left + 30)) $((client_top + 11)) click 1
expect_pixel $((left + 30)) $((client_top + 30)) "0,0,255" "menu command"
expect_pixel $((left + 6)) $((client_top + 12)) "0,0,255" "drop-down closed"

# A click marks a cell; a typed character draws the band.
xdotool mousemove $((left + 12)) $((client_top + 12)) click 1
expect_pixel $((left + 12)) $((client_top + 12)) "255,255,0" "clicked cell"
xdotool type x
expect_pixel $((left + 70)) $((client_top + 30)) "0,0,255" "other cell"
expect_pixel $((left + 100)) $((client_top + 195)) "0,0,0" "typed x"

# Keyboard menu: Alt+C, then the sub-menu "Taille" and "Grande".
# The keys are typed at once: those after Alt+C go to the drop-down it opens.
xdotool key alt+c t g
for _ in $(seq 1 300); do
    eval "$(geometry)"
    [ "$WIDTH" = 400 ] && [ "$HEIGHT" = 419 ] && break
    sleep 0.2
done
[ "$WIDTH" = 400 ] && [ "$HEIGHT" = 419 ] || fail "after Grande: window ${WIDTH}x${HEIGHT}, expected 400x419"
shot
expect_pixel $((left + 330)) $((client_top + 130)) "0,0,255" "stretched picture"
expect_pixel $((left + 24)) $((client_top + 24)) "255,255,0" "stretched cell"

# Finds the top-left corner and size of the bounding box of every pixel of a
# colour ("r,g,b") in the shot, as "x y width height"; empty when none.
find_colour() {
    convert "$work/screen.png" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
        -trim -format '%X %Y %w %h' info: 2>/dev/null | sed 's/+//g'
}
# Like find_colour, shooting the screen again until the colour shows (up to 60 s).
wait_colour() {
    local found=""
    for _ in $(seq 1 300); do
        shot
        found=$(find_colour "$1")
        [ -n "$found" ] && break
        sleep 0.2
    done
    echo "$found"
}
# The screen point of a point of the 100 x 100 picture, stretched over the
# client area whatever its size.
picture_x() { eval "$(geometry)"; echo $((X + WIDTH * $1 / 100)); }
picture_y() { eval "$(geometry)"; echo $((Y + 19 + (HEIGHT - 19) * $1 / 100)); }
# Waits up to 60 s for the main window's title to be a text.
expect_title() { # title what
    local name=""
    for _ in $(seq 1 300); do
        name=$(xdotool getwindowname "$window")
        [ "$name" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2: title is \"$name\""
}
# Waits up to 60 s for every window whose title holds a text to go away.
expect_gone() { # text what
    for _ in $(seq 1 300); do
        [ -z "$(xdotool search --name "$1" 2>/dev/null || true)" ] && return 0
        sleep 0.2
    done
    fail "$2"
}
# Waits for a top-level window whose title holds a text; prints its id.
wait_window() {
    local found=""
    for _ in $(seq 1 600); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# The settings dialog (key R): a coloured background, an owner-drawn OK button,
# a list, a radio group, a check box and an edit box, all worked from the keyboard.
xdotool key r
dialog=$(wait_window "glages")
if [ -z "$dialog" ]; then
    fail "the settings dialog did not open"
else
    shot
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    expect_pixel $((X + 2)) $((Y + 2)) "255,255,220" "dialog background"
    [ -n "$(wait_colour 255,128,128)" ] || fail "the owner-drawn OK button is not drawn"
    xdotool key Home Down   # the list: "Vert"
    xdotool key Tab Down    # the radio group: "Lissé"
    xdotool key Tab space   # the check box: no band
    xdotool key Tab         # the edit box, its text selected
    # "é" typed as a key of a French keyboard: xdotool's own way for a letter
    # missing from the keyboard map (remapping a key for a moment) races with
    # the program reading the key. The server sends the program each change
    # of map in its stream of events, before the keys typed after it and
    # after those typed before it, so the keys are read with the map they
    # were typed under whenever the program reads them.
    if command -v setxkbmap >/dev/null 2>&1; then
        setxkbmap fr
    fi
    xdotool type --delay 50 "été"
    if command -v setxkbmap >/dev/null 2>&1; then
        setxkbmap us
    fi
    # OK with the mouse: the middle of the red button.
    read -r bx by bw bh <<<"$(wait_colour 255,128,128)"
    xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
    expect_gone "glages" "the dialog did not close with OK"
    shot
    expect_pixel "$(picture_x 37)" "$(picture_y 37)" "0,160,0" "colour chosen in the dialog"
    expect_pixel "$(picture_x 37)" "$(picture_y 96)" "0,160,0" "band removed in the dialog"
    expect_title "Exemple de fenêtre - été" "text typed in the dialog"
    expect_names "Exemple de fenêtre - été" "accented title set by the program"
fi

# A question (key N): Yes and No with the exclamation icon; No keeps the marks,
# Enter (Yes) starts again.
xdotool key n
box=$(wait_window "Attention")
if [ -z "$box" ]; then
    fail "the message box did not open"
else
    shot
    [ -n "$(wait_colour 255,216,0)" ] || fail "the message box has no exclamation icon"
    xdotool key n
    expect_gone "Attention" "No did not close the message box"
    expect_pixel "$(picture_x 12)" "$(picture_y 21)" "255,255,0" "No keeps the marks"
    xdotool key n
    [ -n "$(wait_window "Attention")" ] || fail "the message box did not open again"
    xdotool key Return
    expect_gone "Attention" "Yes did not close the message box"
    expect_pixel "$(picture_x 12)" "$(picture_y 21)" "255,0,0" "Yes starts again"
    expect_title "Exemple de fenêtre" "title after starting again"
fi

# The quit accelerator ends the program with status 0.
xdotool key q
status=0
for _ in $(seq 1 600); do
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

# The end of the session: SIGTERM reaches the program as WM_QUERYENDSESSION
# and WM_ENDSESSION, whose handling writes a line, and the program ends as the
# signal ends it.
"$program" >"$work/session.txt" &
pid=$!
second=""
for _ in $(seq 1 600); do
    second=$(xdotool search --onlyvisible --name "Exemple de fen" 2>/dev/null | head -n 1 || true)
    [ -n "$second" ] && break
    sleep 0.1
done
if [ -z "$second" ]; then
    fail "the program did not start again"
else
    wait_drawn "$second" "the program started again shows no picture"
    kill -TERM "$pid"
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "the program did not end with its session"
    else
        status=0
        wait "$pid" || status=$?
        pid=""
        [ "$status" = 143 ] || fail "exit status $status after SIGTERM, expected 143"
        grep -qx "session ended" "$work/session.txt" || fail "WM_ENDSESSION was not handled before the end"
    fi
fi

# The loss of the display ends the session too: an X server of its own is
# ended under the running program.
Xvfb -displayfd 5 -noreset -screen 0 640x480x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
server=$!
lost=""
for _ in $(seq 1 600); do
    lost=$(cat "$work/display" 2>/dev/null || true)
    [ -n "$lost" ] && break
    sleep 0.1
done
if [ -z "$lost" ]; then
    fail "no second X server"
else
    DISPLAY=":$lost" "$program" >"$work/lost.txt" 2>/dev/null &
    pid=$!
    third=""
    for _ in $(seq 1 600); do
        third=$(DISPLAY=":$lost" xdotool search --onlyvisible --name "Exemple de fen" 2>/dev/null | head -n 1 || true)
        [ -n "$third" ] && break
        sleep 0.1
    done
    if [ -z "$third" ]; then
        fail "the program did not start on the second X server"
    else
        DISPLAY=":$lost" wait_drawn "$third" "the program on the second X server shows no picture"
        kill "$server"
        for _ in $(seq 1 600); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            fail "the program did not end with its display"
        else
            status=0
            wait "$pid" || status=$?
            pid=""
            [ "$status" = 1 ] || fail "exit status $status after the display was lost, expected 1"
            grep -qx "session ended" "$work/lost.txt" || fail "WM_ENDSESSION was not handled when the display was lost"
        fi
    fi
fi
kill "$server" 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
