#!/usr/bin/env bash
# End-to-end test of the player's help on the SDL backend under a virtual X
# server: on a 6 by 6 board between two players, "A&nalyse" (Ctrl+A) writes a
# value in the cell where each column's next token would land, "&Conseil"
# (Ctrl+H) marks a column above the grid and says on the status line what the
# solver says of the position (read back by character recognition), and the
# analysis switched off leaves the board as it was. Skipped (exit 77) when
# Xvfb, xdotool, ImageMagick or tesseract are missing. With SORVANE_SCREENSHOT
# set, a shot of the board with the analysis and the hint is kept there.
set -euo pipefail

program=${1:?usage: player_help_end_to_end.sh path/to/sorvane}

# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" -- tesseract

work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
pid=""
cleanup() { clean_up_after player_help_end_to_end; }
trap cleanup EXIT
trap 'echo "FAILED: the command at line $LINENO failed"' ERR
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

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
# The focus starts on the checked "1 Joueur": "2 Joueurs", then the two
# buttons, the checked slot, then "Cases": six cells a side.
keys_to "$home" Down Tab Tab Tab Tab 6 Return
expect_gone "Acceuil" "the home dialog did not close with OK"

eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X
client_top=$((Y + 19))
cells=6
board=$((cells + 1))
grid_left=$((left + 30))
grid_top=$((client_top + 30))
grid_size=$((30 * cells))
grid_area=("$grid_left" "$grid_top" "$grid_size" "$grid_size")
white=255,255,255
white_in_grid() { count_colour_in $white "${grid_area[@]}"; }

# Seven moves: the solver proves positions this far into a game on this board
# within the analysis's and the hint's bounds. Each move waits for the grid
# to show one more token.
focus "$main"
shown=""
tokens_shown() { # count
    shown=$(board_shown "$grid_left" "$grid_top" "$cells")
    [ "$(tokens_on "$shown")" = "$1" ]
}
shot_until 60 tokens_shown 0 || { echo "FAILED: the empty grid was not shown (\"$shown\")"; exit 1; }
moves=0
for column in 2 3 4 4 3 3 4; do
    xdotool key "$column"
    moves=$((moves + 1))
    shot_until 60 tokens_shown "$moves" || fail "the board shows \"$shown\" after $moves moves"
done
white_before=$(white_in_grid)

xdotool key ctrl+a
analysed() { [ "$(white_in_grid)" -gt $((white_before + 20)) ]; }
shot_until 60 analysed ||
    fail "the analysis wrote nothing under the columns ($white_before, then $(white_in_grid) white pixels)"

xdotool key ctrl+h
# The keyboard's cursor goes to the hinted column: the mark is dark on its
# green bar, in the band above the grid.
black=0,0,0
hint_mark() { count_colour_in $black "$grid_left" $((client_top + 20)) "$grid_size" 9; }
hint_shown() { [ "$(hint_mark)" -gt 5 ]; }
shot_until 60 hint_shown || fail "no hint mark above the grid ($(hint_mark) dark pixels)"
# The status line read back: its orange text has a strong red, the blue
# background none.
status_area="$((30 * board + 53))x22+$left+$((client_top + 30 * board + 4))"
status_text() {
    convert "$work/screen.png" -crop "$status_area" +repage -channel R -separate +channel -threshold 45% \
        -negate -resize 300% -bordercolor white -border 20 "$work/status.png"
    tesseract "$work/status.png" - -l fra --psm 7 2>/dev/null | tr -d '[:space:]'
}
# Player 2, to move after 2 3 4 4 3 3 4, wins from column 3 (as from 4 and
# 5: the leftmost of the middle ones is advised) with the 34th token:
# tokens 8, 10, ..., 34 are theirs.
expected_hint="Conseil : colonne 3 (gagne en 14 coups)"
hint_read() { [ "$(status_text)" = "${expected_hint// /}" ]; }
shot_until 60 hint_read || fail "the status line reads \"$(status_text)\", not \"$expected_hint\""
if [ -n "${SORVANE_SCREENSHOT:-}" ]; then
    convert "$work/screen.png" -crop "$((30 * board + 53))x$((30 * board + 33 + 19))+$left+$((client_top - 19))" \
        +repage "$SORVANE_SCREENSHOT"
fi

# The analysis off again: the grid shows what it showed before it.
xdotool key ctrl+a
as_before() { [ "$(white_in_grid)" = "$white_before" ]; }
shot_until 60 as_before ||
    fail "the analysis switched off left marks ($white_before, then $(white_in_grid) white pixels)"

stop_program
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
