#!/usr/bin/env bash
# End-to-end test of the player's help on the SDL backend under a virtual X
# server: on a 6 by 6 board, "A&nalyse" (Ctrl+A) writes a value in the cell
# where each column's next token would land, "&Conseil" (Ctrl+H) marks a
# column above the grid and takes the status line, and the analysis switched
# off leaves the board as it was. Skipped (exit 77) when Xvfb, xdotool or
# ImageMagick are missing. With SORVANE_SCREENSHOT set, a shot of the board
# with the analysis and the hint is kept there.
set -euo pipefail

program=${1:?usage: player_help_end_to_end.sh path/to/sorvane}

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    for tool in xvfb-run Xvfb xauth xdotool import convert; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    INSIDE_XVFB=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
pid=""
# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
cleanup() { clean_up_after player_help_end_to_end; }
trap cleanup EXIT
trap 'echo "FAILED: the command at line $LINENO failed"' ERR
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

shot() { import -window root "$work/screen.png"; }
wait_window() {
    local found=""
    for _ in $(seq 1 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}
focus() {
    for _ in $(seq 1 25); do
        xdotool windowfocus "$1" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && break
        sleep 0.2
    done
    sleep 0.4
}
keys_to() { # window keys...
    local window=$1
    shift
    focus "$window"
    xdotool key --delay 80 "$@"
}
# Pixels of a colour ("r,g,b") inside an area of the last shot.
count_colour_in() { # colour x y width height
    convert "$work/screen.png" -crop "$4x$5+$2+$3" +repage -fill black +opaque "rgb($1)" \
        -fill white -opaque "rgb($1)" -format '%[fx:round(mean*w*h)]' info:
}

"$program" &
pid=$!
home=$(wait_window "Acceuil")
[ -n "$home" ] || { echo "FAILED: the home dialog did not open"; exit 1; }
main=$(xdotool search --name "Sorvane 4" 2>/dev/null | head -n 1 || true)
keys_to "$home" Tab Tab 6 Return
characters=$(wait_window "Personnages")
[ -n "$characters" ] || { echo "FAILED: the character dialog did not open"; exit 1; }
keys_to "$characters" Return
sleep 1

eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X
client_top=$((Y + 19))
cells=6
board=$((cells + 1))
grid_left=$((left + 30))
grid_top=$((client_top + 30))
grid_size=$((30 * cells))
white=255,255,255

# Four moves and their answers: the solver proves positions this far into a
# game on this board within the analysis's bound.
focus "$main"
for column in 3 4 3 4; do
    xdotool key "$column"
    sleep 1
done
shot
white_before=$(count_colour_in $white "$grid_left" "$grid_top" "$grid_size" "$grid_size")
cp "$work/screen.png" "$work/before.png"

xdotool key ctrl+a
sleep 4
shot
white_analysed=$(count_colour_in $white "$grid_left" "$grid_top" "$grid_size" "$grid_size")
[ "$white_analysed" -gt $((white_before + 20)) ] ||
    fail "the analysis wrote nothing under the columns ($white_before, then $white_analysed white pixels)"

xdotool key ctrl+h
sleep 2
shot
mark=$(count_colour_in $white "$grid_left" $((client_top + 20)) "$grid_size" 9)
[ "$mark" -gt 5 ] || fail "no hint mark above the grid ($mark white pixels)"
status_area="$((30 * board + 53))x20+$left+$((client_top + 30 * board + 8))"
status_changed=$(compare -metric AE <(convert "$work/before.png" -crop "$status_area" png:-) \
    <(convert "$work/screen.png" -crop "$status_area" png:-) null: 2>&1 || true)
[ "${status_changed%% *}" != 0 ] || fail "the hint did not take the status line"
if [ -n "${SORVANE_SCREENSHOT:-}" ]; then
    convert "$work/screen.png" -crop "$((30 * board + 53))x$((30 * board + 33 + 19))+$left+$((client_top - 19))" \
        +repage "$SORVANE_SCREENSHOT"
fi

# The analysis off again: the grid shows what it showed before it.
xdotool key ctrl+a
sleep 1
shot
white_after=$(count_colour_in $white "$grid_left" "$grid_top" "$grid_size" "$grid_size")
[ "$white_after" = "$white_before" ] ||
    fail "the analysis switched off left marks ($white_before, then $white_after white pixels)"

stop_program
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
