#!/usr/bin/env bash
# End-to-end test of sorvane on the SDL backend: under a virtual X server, with
# a fresh data folder, the start-up dialogs are answered from the keyboard, a
# whole game is played with the digit keys, "&Quitter" ends the run, and the
# save file's bytes are checked; a second run opens at the saved board size.
# Skipped (exit 77) when Xvfb, xdotool or ImageMagick are missing. Every wait
# is for what the screen shows (or the program's end), and bounded.
# With SORVANE_SCREENSHOT set, a shot of the game under way is kept there.
set -euo pipefail

program=${1:?usage: sorvane_end_to_end.sh path/to/sorvane}

# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" -- perl od

work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
save_file="$XDG_DATA_HOME/sorvane/Fichier de sauvegarde"
pid=""
cleanup() { clean_up_after sorvane_end_to_end; }
trap cleanup EXIT

# A command that fails outside a check ends the test: say where.
trap 'echo "FAILED: the command at line $LINENO failed"' ERR

# In a sanitizer build, leaks are not checked here: the system libraries that
# SDL loads keep allocations for the life of the process. The program's own
# leaks are checked by its headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Finds the bounding box of every pixel of a colour ("r,g,b") inside an area
# of the shot, as "x y width height" relative to the area; empty when none.
find_colour_in() { # colour x y width height
    convert "$work/screen.png" -crop "$4x$5+$2+$3" +repage -fill black +opaque "rgb($1)" \
        -fill white -opaque "rgb($1)" -trim -format '%X %Y %w %h' info: 2>/dev/null | sed 's/+//g' || true
}
# Reads the save file with its line breaks translated back: unsigned numbers
# of `size` bytes at an offset of the record.
record() { perl -0777 -pe 's/\r\n/\n/g' "$save_file"; }
number_at() { # offset size
    record | od -An -t "u$2" -j "$1" -N "$2" | tr -d ' '
}

# ---- First run: a fresh data folder.
"$program" &
pid=$!

home=$(wait_window "Acceuil")
[ -n "$home" ] || { echo "FAILED: the home dialog did not open"; exit 1; }
main=$(xdotool search --name "Sorvane 4" 2>/dev/null | head -n 1 || true)
# The focus starts on the checked "1 Joueur"; the next tab stops are the two
# buttons, the checked level, then "Cases": its text replaced by six cells a
# side. The keys are typed ahead, all waiting in the program's queue at once:
# End and BackSpace, which type nothing, must leave the digit its character.
keys_ahead_to "$home" Tab Tab Tab Tab End BackSpace BackSpace BackSpace 6 Return
expect_gone "Acceuil" "the home dialog did not close with OK"

characters=$(wait_window "Personnages")
if [ -z "$characters" ]; then
    [ -n "$(xdotool search --onlyvisible --name "ception" 2>/dev/null || true)" ] &&
        echo "FAILED: keys typed ahead left \"Cases\" empty (\"Trop la deception\")"
    echo "FAILED: the character dialog did not open"
    exit 1
fi
# The list (the first stop after OK): the second character; then the name.
keys_to "$characters" Tab Down Tab
xdotool type --delay 80 "Zoe"
xdotool key Return
expect_gone "Personnages" "the character dialog did not close with OK"

eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X
client_top=$((Y + 19))
cells=6
grid_left=$((left + 30))
grid_top=$((client_top + 30))
grid_size=$((30 * cells))

# A finished game highlights its line: sky blue under the human's tokens, gold
# under the computer's. Gives the colour found in the last screenshot.
line_colour_shown() {
    local colour box w h
    for colour in 0,160,255 255,210,0; do
        box=$(find_colour_in "$colour" "$grid_left" "$grid_top" "$grid_size" "$grid_size")
        if [ -n "$box" ]; then
            read -r _ _ w h <<<"$box"
            [ "$w" -ge 25 ] && [ "$h" -ge 25 ] && echo "$colour" && return
        fi
    done
    return 0
}

# A whole game with the digit keys. After each key, what must come is known
# from the board before it: the human's token and the reply (two more
# tokens), or the human's token alone when it ends the game (a line of four,
# or the board full); a game ended by a line shows that line marked. A key
# is never pressed before that, so none reaches a finished game (which would
# start another).
focus "$main"
grid=("$grid_left" "$grid_top" "$cells")
empty_board=$(printf '%*s' $((cells * cells)) '' | tr ' ' .)
board=""
board_is_empty() {
    board=$(board_shown "${grid[@]}")
    [ "$board" = "$empty_board" ]
}
shot_until 60 board_is_empty || { echo "FAILED: the empty grid was not shown (\"$board\")"; exit 1; }
move_answered() {
    board=$(board_shown "${grid[@]}")
    local now
    now=$(tokens_on "$board")
    [ "$now" = $((tokens + 2)) ] && return 0
    [ "$now" = $((tokens + 1)) ] && { has_line "$board" "$cells" || [ "$now" = $((cells * cells)) ]; }
}
line_marked() { [ -n "$(line_colour_shown)" ]; }
ended=""
moves=0
while [ -z "$ended" ] && [ "$moves" -lt 40 ]; do
    for column in 3 4 2 5 1 6; do
        # A full column takes no token.
        [ "${board:$((column - 1)):1}" = . ] || continue
        tokens=$(tokens_on "$board")
        xdotool key "$column"
        moves=$((moves + 1))
        if ! shot_until 60 move_answered; then
            fail "move $moves (column $column): the board shows \"$board\" after $tokens tokens"
            break 2
        fi
        if [ "$moves" = 3 ] && [ -n "${SORVANE_SCREENSHOT:-}" ]; then
            convert "$work/screen.png" -crop "$((30 * 7 + 53))x$((30 * 7 + 33 + 19))+$left+$((client_top - 19))" \
                +repage "$SORVANE_SCREENSHOT"
        fi
        if has_line "$board" "$cells"; then
            shot_until 60 line_marked || fail "the line of the finished game is not marked"
            ended=$(line_colour_shown)
            break
        fi
        if [ "$(tokens_on "$board")" = $((cells * cells)) ]; then
            ended=full
            break
        fi
    done
done
[ -n "$ended" ] || fail "the game did not end after $moves moves (\"$board\")"

# "&Quitter": a finished game ends the run at once.
keys_to "$main" q
wait_exit
[ "$exit_status" = 0 ] || fail "first run: exit status $exit_status"

# ---- The save file.
if [ ! -f "$save_file" ]; then
    fail "no save file was written"
else
    size=$(stat -c %s "$save_file")
    [ "$size" -ge 1142 ] || fail "the save file has $size bytes"
    [ "$(number_at 0 4)" = 7 ] || fail "saved board size $(number_at 0 4), expected 7"
    [ "$(number_at 24 4)" = 1 ] || fail "saved AI number $(number_at 24 4), expected 1"
    [ "$(number_at 32 4)" = 1 ] || fail "saved character $(number_at 32 4), expected 1"
    # The game of the start-up is counted, played and its result, in the
    # slot of the settings the dialogs chose, those it was played with: one
    # player, AI number 1, "Facile", slot 4; slot 0, of the settings it was
    # set up under before the dialogs, counts nothing.
    played=$(number_at 396 2)
    [ "$played" = 0 ] || fail "slot 0 counts $played games played"
    slot=$((396 + 12 * 4))
    played=$(number_at "$slot" 2)
    [ "$played" = 1 ] || fail "slot 4 counts $played games played"
    won=$(number_at $((slot + 2)) 2)
    lost=$(number_at $((slot + 4)) 2)
    if [ -n "$ended" ] && [ "$ended" != full ]; then
        [ $((won + lost)) = 1 ] || fail "the finished game is not counted (won $won, lost $lost)"
        [ "$ended" = 0,160,255 ] && [ "$won" != 1 ] && fail "the human's win is not counted"
        [ "$ended" = 255,210,0 ] && [ "$lost" != 1 ] && fail "the computer's win is not counted"
    fi
    # The name up to its terminator (the bytes after it carry no meaning).
    name=$(record | dd bs=1 skip=1116 count=26 2>/dev/null | tr '\0' '\n' | head -n 1 || true)
    [ "$name" = Zoe ] || fail "saved name \"$name\""
fi

# ---- Second run: it opens at the saved board size, behind its home dialog.
"$program" &
pid=$!
home=$(wait_window "Acceuil")
if [ -z "$home" ]; then
    fail "second run: the home dialog did not open"
else
    main=$(xdotool search --name "Sorvane 4" 2>/dev/null | head -n 1 || true)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    # The client area of a 6 by 6 board, with the menu bar above it.
    [ "$WIDTH" = 263 ] && [ "$HEIGHT" = $((243 + 19)) ] ||
        fail "second run: window ${WIDTH}x${HEIGHT}, expected 263x262"
    before=$(md5sum <"$save_file")
    # Sizes from outside beyond what SDL can make: each window comes back to
    # the largest size it allows (the screen plus 12 each way, less the frame)
    # and the program goes on.
    for window in "$main" "$home"; do
        xdotool windowsize "$window" 32767 32767 2>/dev/null || true
        held=""
        for _ in $(seq 1 600); do
            eval "$(xdotool getwindowgeometry --shell "$window")"
            if [ "$WIDTH" -le 1036 ] && [ "$HEIGHT" -le 780 ]; then
                held=yes
                break
            fi
            sleep 0.1
        done
        [ -n "$held" ] || fail "second run: a window stays ${WIDTH}x${HEIGHT} after a size of 32767x32767"
        kill -0 "$pid" 2>/dev/null || fail "second run: the program ended after a size of 32767x32767"
    done
    keys_to "$home" Escape
    wait_exit
    [ "$exit_status" = 0 ] || fail "second run: exit status $exit_status after Pas Ok"
    [ "$(md5sum <"$save_file")" = "$before" ] || fail "second run: Pas Ok changed the save file"
fi

# ---- Third run: the session ends (SIGTERM) during a game, which is saved
# as given up.
if [ -f "$save_file" ]; then
    slot=$((396 + 12 * 4))
    lost_before=$(number_at $((slot + 4)) 2)
    "$program" &
    pid=$!
    home=$(wait_window "Acceuil")
    [ -n "$home" ] && keys_to "$home" Return
    characters=$(wait_window "Personnages")
    [ -n "$characters" ] && keys_to "$characters" Return
    expect_gone "Personnages" "third run: the character dialog did not close"
    main=$(xdotool search --name "Sorvane 4" 2>/dev/null | head -n 1 || true)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    grid=($((X + 30)) $((Y + 19 + 30)) "$cells")
    shot_until 60 board_is_empty || fail "third run: the empty grid was not shown"
    keys_to "$main" 3
    # The move and its reply drawn: the game is under way.
    two_tokens() {
        board=$(board_shown "${grid[@]}")
        [ "$(tokens_on "$board")" = 2 ]
    }
    shot_until 60 two_tokens || fail "third run: the board shows \"$board\" after the first move"
    kill -TERM "$pid"
    wait_exit
    # Ended by the signal, as a program without its own handling would be.
    [ "$exit_status" = 143 ] || fail "third run: exit status $exit_status after SIGTERM"
    lost_after=$(number_at $((slot + 4)) 2)
    [ "$lost_after" = $((lost_before + 1)) ] ||
        fail "third run: the game under way is not saved as lost ($lost_before, then $lost_after)"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
